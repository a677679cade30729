/*
 * Builds the one message that ends an import or paste from the counts and first places collected
 * so far. Cuts are told before left-out characters, and a group whose count is zero is omitted.
 */
#include "model/MarkingLineCuts.h"

#include "shell/Messages.h"

namespace project {

void MarkingLineCuts::Tell(const TextSource& source) const {
    if (!Any())
        return;
    CutPlace parts;
    if (count_ > 0) {
        parts = {{source.cutKey, source.insert}};
        if (source.cutAtEnd)
            parts.push_back({"msgImportCutLength", std::to_string(MaxMarkingTextLength)});
        parts.push_back({"msgImportCutCount", std::to_string(count_)});
        // The place stands directly after the count it belongs to; it is empty when no place
        // function was given.
        parts.insert(parts.end(), first_.begin(), first_.end());
    }
    if (leftOut_ > 0) {
        parts.insert(parts.end(), {{source.leftOutKey, source.insert},
                                   {"msgCharsLeftOutCount", std::to_string(leftOut_)}});
        parts.insert(parts.end(), firstLeftOut_.begin(), firstLeftOut_.end());
    }
    std::string text;
    for (const CutPlacePart& part : parts)
        text += (text.empty() ? "" : " ") + Messages::TextWith(part.key, part.insert);
    Messages::ShowProblem(text, {});
}

} // namespace project
