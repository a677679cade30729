/*
 * Turns the counts and refused texts of a run report into the words the operator reads.
 * ProducedText phrases the counts and TextPlace names one refused text; the status lines and the
 * end box are put together from these two, the refused paragraph and message texts looked up by
 * key. Nothing is kept between calls, so a report can be worded more than once.
 */
#include "output/plot/ProducedReport.h"

#include "model/MarkingPlace.h"
#include "shell/Messages.h"

#include <utility>
#include <vector>

namespace ProducedReport {

namespace {

// The refused texts an end box names one by one; the rest are counted.
constexpr std::size_t NamedRefusals = 5;

std::string Counted(const char* key, int32_t count) {
    return Messages::TextWith(key, std::to_string(count));
}

// The end box's words for the refused texts: their places and the library's reason.
std::string RefusedParagraph(const std::vector<OutputPass::RefusedText>& refused) {
    // With seven refusals, five places are joined by commas and the two others appear as a count
    // behind them.
    std::string places;
    for (std::size_t i = 0; i < refused.size() && i < NamedRefusals; ++i)
        places += (i == 0 ? "" : ", ") + TextPlace(refused[i]);
    if (refused.size() > NamedRefusals)
        places += " " + Counted("msgRefusedMore", static_cast<int32_t>(refused.size() - NamedRefusals));
    // The reason is looked up once, for RefusedValue, and stands for the whole list.
    return Messages::TextWith("msgTextsRefused", places) + " " +
           OutputPass::PlotterErrorText(OutputPass::RefusedValue);
}

// Where the last text that went out stands, so that the rest can be chosen by its tags; empty
// without one.
std::string LastTextSentence(const OutputPass::SentItems& items) {
    // The sentence brings its own leading space, so the caller can append it without a test and
    // gets no stray blank when it is empty.
    return items.LastText ? " " + Messages::TextWith("msgLastTextSent", TextPlace(*items.LastText)) : "";
}

// A run that ended part-way: its first sentence, what went out, the refused texts, and how to go on.
std::string PartWayStatus(const char* key, const OutputPass::RunReport& report) {
    std::string text = Messages::TextWith(key, ProducedText(report.Sent)) + LastTextSentence(report.Sent);
    if (!report.Sent.Refused.empty())
        text += " " + RefusedParagraph(report.Sent.Refused);
    return text + " " + Messages::TextWith("msgOutputAgain", "");
}

} // namespace

std::string ProducedText(const OutputPass::SentItems& items) {
    std::string texts;
    // The unfit count stands in brackets behind the texts, so it shows only when texts were sent.
    if (items.Texts > 0) {
        texts = Counted("msgProducedTexts", items.Texts);
        if (items.UnfitTexts > 0)
            texts += " (" + Counted("msgProducedUnfitTexts", items.UnfitTexts) + ")";
    }
    const std::string shallow =
        items.Shallow ? " (" + Messages::TextWith("msgProducedShallow", "") + ")" : std::string();
    // Each pair holds a counted phrase, empty for a count of zero, and its note. The shallow note
    // goes with outlines and drillings but not with graphics.
    const std::vector<std::pair<std::string, std::string>> others = {
        {items.Graphics > 0 ? Counted("msgProducedGraphics", items.Graphics) : "", ""},
        {items.Outlines > 0 ? Counted("msgProducedOutlines", items.Outlines) : "", shallow},
        {items.Drillings > 0 ? Counted("msgProducedDrillings", items.Drillings) : "", shallow}};
    std::string text = texts;
    for (const auto& [counted, note] : others) {
        if (counted.empty())
            continue;
        // The comma depends on what is already there, not on the position: without texts and
        // graphics, the outlines open the line.
        if (!text.empty())
            text += ", ";
        text += counted + note;
    }
    return text.empty() ? Messages::TextWith("msgOutputNothing", "") : text;
}

std::string TextPlace(const OutputPass::RefusedText& place) {
    return project::MarkingPlaceText({place.Segment, place.Label, place.Marking});
}

std::string RefusalText(const OutputPass::RefusedText& place, int32_t code) {
    return Messages::TextWith("msgTextRefused", TextPlace(place)) + " " + OutputPass::PlotterErrorText(code);
}

void ShowEnd(const OutputPass::RunReport& report) {
    const char* key = report.Stopped ? "msgOutputStopped" : "msgOutputDone";
    const std::string produced = ProducedText(report.Sent);
    if (report.Sent.Refused.empty()) {
        Messages::ShowMessageWith(key, produced);
        return;
    }
    // The stop or done sentence stays on top even with refusals; the second argument carries the
    // plotter error label with the number of RefusedValue.
    Messages::ShowProblem(Messages::TextWith(key, produced) + "\n\n" + RefusedParagraph(report.Sent.Refused),
                          Messages::TextWith("errPlotter", "") + " " +
                              std::to_string(OutputPass::RefusedValue));
}

std::string StoppedStatus(const OutputPass::RunReport& report) {
    return PartWayStatus("msgOutputStopped", report);
}

std::string FailedStatus(const OutputPass::RunReport& report) {
    return PartWayStatus("msgOutputFailed", report);
}

// Unlike PartWayStatus, this names no last text and no way to go on: all items went out, so there
// is no rest to choose.
std::string EndNotTakenStatus(const OutputPass::RunReport& report) {
    std::string text = Messages::TextWith("msgOutputEndNotTaken", ProducedText(report.Sent));
    if (!report.Sent.Refused.empty())
        text += " " + RefusedParagraph(report.Sent.Refused);
    return text;
}

} // namespace ProducedReport
