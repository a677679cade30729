#include "model/MarkingLineCuts.h"

#include "shell/Messages.h"

namespace project {

void MarkingLineCuts::Tell(const CutPlacePart& source) const {
    if (count_ == 0)
        return;
    CutPlace parts = {source,
                      {"msgImportCutLength", std::to_string(MaxMarkingLineBytes)},
                      {"msgImportCutCount", std::to_string(count_)}};
    parts.insert(parts.end(), first_.begin(), first_.end());
    std::string text;
    for (const CutPlacePart& part : parts)
        text += (text.empty() ? "" : " ") + Messages::TextWith(part.key, part.insert);
    Messages::ShowProblem(text, {});
}

} // namespace project
