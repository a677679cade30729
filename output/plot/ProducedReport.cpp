#include "output/plot/ProducedReport.h"

#include "shell/Messages.h"

#include <utility>
#include <vector>

namespace ProducedReport {

std::string ProducedText(const OutputFlags::ProducedItems& items) {
    std::string texts;
    if (items.Texts > 0) {
        texts = Messages::TextWith("msgProducedTexts", std::to_string(items.Texts));
        if (items.UnfitTexts > 0)
            texts +=
                " (" + Messages::TextWith("msgProducedUnfitTexts", std::to_string(items.UnfitTexts)) + ")";
    }
    const std::vector<std::pair<const char*, int32_t>> others = {{"msgProducedGraphics", items.Graphics},
                                                                 {"msgProducedOutlines", items.Outlines},
                                                                 {"msgProducedDrillings", items.Drillings}};
    std::string text = texts;
    for (const auto& [key, count] : others) {
        if (count <= 0)
            continue;
        if (!text.empty())
            text += ", ";
        text += Messages::TextWith(key, std::to_string(count));
    }
    return text.empty() ? Messages::TextWith("msgOutputNothing", "") : text;
}

void ShowProduced(bool withGraphics) {
    OutputFlags::ProducedItems items = OutputFlags::CountProduced();
    if (!withGraphics)
        items.Graphics = 0;
    Messages::ShowMessageWith("msgOutputDone", ProducedText(items));
}

} // namespace ProducedReport
