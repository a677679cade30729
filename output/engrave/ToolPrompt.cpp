/*
 * Tells the operator which tool to insert and holds the run until a button is pressed.
 * ComposeToolPrompt builds the texts from catalogue data, InstallEngravingTool shows them before a
 * pass, and WaitForOperator offers the choices after one. Both waits poll shared request flags
 * while events are served. They clear the continue request they act on but leave
 * OutputStopRequested set, so the caller can still see a stop.
 */
#include "output/engrave/ToolPrompt.h"

#include "data/CatalogueValues.h"
#include "data/DataState.h"
#include "data/FontRows.h"
#include "data/LookupLists.h"
#include "model/ProjectState.h"
#include "output/engrave/EngraveListNumbers.h"
#include "platform/error/AppError.h"
#include "platform/pump/Pump.h"
#include "plotbinding/NVPlotLibrary.h"
#include "plotbinding/OutputState.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

namespace EngraveProject {

namespace {

constexpr const char* LineBreak = "\r\n";
constexpr const char* FirstMaterialKey = "material00";
constexpr const char* SecondMaterial = "material01";
// Tools from this index on fit only their main tool type.
constexpr int32_t FirstToolWithoutAlternative = 6;

std::string CaptionWith(const std::string& key, const std::string& insert) {
    return Messages::ReplaceStars(Captions.Text(key), insert);
}

// The translated name of a tool type; an empty key or one without a text is an error.
std::string TypeName(const std::string& key) {
    std::string text;
    if (key.empty() || !Others.Lookup(key, text))
        throw AppError(ErrInvalidProcedureCall, "No tool type text for \"" + key + "\"");
    return text;
}

const std::string& ToolName(int32_t tool) {
    if (tool < 0 || static_cast<std::size_t>(tool) >= EngravingToolList.size())
        throw AppError(ErrSubscriptOutOfRange, "Subscript out of range: tool " + std::to_string(tool));
    return EngravingToolList[static_cast<std::size_t>(tool)];
}

// A tool's name or an immersion depth as the catalogue holds it ("0.5 mm", "0.3"), in the prompt's
// number format.
std::string CaptionWithNumber(const std::string& key, const std::string& stored) {
    return CaptionWith(key, NumberText::Shown(stored));
}

// Reads only the first row and assigns its columns by position, so the query's column order must
// match this list. A null or absent column leaves an empty key, which TypeName rejects if the
// prompt needs it.
ToolTypes TypesOf(const Db::Rowset& rows) {
    ToolTypes types;
    if (rows.Empty())
        return types;
    std::string* fields[] = {&types.ToolType, &types.AlternativeToolType, &types.AlternativeToolTypeMetal,
                             &types.AlternativeToolTypeFrame};
    for (std::size_t i = 0; i < 4 && i < rows.FieldCount(); ++i) {
        const Db::Value& value = rows.At(0, i);
        *fields[i] = value.IsNull() ? "" : Db::ToText(value);
    }
    return types;
}

// Sleeps and serves events before the first test, so even a request that is already set gets one
// round. Done is a plain function pointer, so the conditions passed in can read only globals.
void Poll(bool (*done)()) {
    do {
        Pump::Sleep(PollInterval);
        Pump::DoEvents(Pump::Purpose::ServeStop);
    } while (!done());
}

} // namespace

ToolTypes ToolCatalogue::FontHeightTypes(const std::string& toolName) {
    return TypesOf(FontRows::ToolTypesOfTool(toolName));
}

ToolTypes ToolCatalogue::MaterialTypes(const std::string& material) {
    return TypesOf(FontRows::ToolTypesOfMaterial(material));
}

std::string ToolCatalogue::ImmersionDepth(const std::string& material) {
    return CatalogueValues::MaterialImmersionDepth(material);
}

// One shared catalogue, created at the first call and kept until the program ends.
ToolCatalogue& CatalogueTools() {
    static ToolCatalogue catalogue;
    return catalogue;
}

ToolPromptTexts ComposeToolPrompt(int32_t tool, bool forOutlines, const ToolPromptValues& values,
                                  ToolCatalogue& catalogue) {
    ToolPromptTexts texts;
    ToolTypes types;
    // For outlines the tool types depend on the material, otherwise on the tool. With no material
    // chosen, the first material's types are used.
    if (forOutlines) {
        texts.Instruction = CaptionWithNumber("lblEngraveMsg09", ToolName(tool));
        types = catalogue.MaterialTypes(values.EngravingMaterial.empty() ? FirstMaterialKey
                                                                         : values.EngravingMaterial);
    } else if (tool == -1) {
        texts.Instruction = Captions.Text("lblEngraveMsg01");
        // Tool -1 names no tool in the instruction, so the types of the first tool in the list are
        // shown.
        types = catalogue.FontHeightTypes(ToolName(0));
    } else {
        texts.Instruction = CaptionWithNumber("lblEngraveMsg02", ToolName(tool));
        types = catalogue.FontHeightTypes(ToolName(tool));
    }

    // The outline depth is that of the current pass in tenths of a millimetre, so 16 means 1.6 mm.
    // For texts and graphics the depth comes from the catalogue, and with no material chosen those
    // of the first two materials are both shown.
    if (forOutlines)
        texts.Depth = CaptionWith("lblEngraveMsg03", FormatScaled(values.OutlinePassDepth, 10));
    else if (values.EngravingMaterial.empty())
        texts.Depth = Captions.Text("lblEngraveMsg04") + " " +
                      CaptionWithNumber("lblEngraveMsg05", catalogue.ImmersionDepth(FirstMaterialKey)) +
                      ", " + CaptionWithNumber("lblEngraveMsg06", catalogue.ImmersionDepth(SecondMaterial));
    else
        texts.Depth =
            CaptionWithNumber("lblEngraveMsg03", catalogue.ImmersionDepth(values.EngravingMaterial));

    const std::string alternative = Captions.Text("lblEngraveMsg08");
    texts.Types = Captions.Text("lblEngraveMsg07") + LineBreak + LineBreak + TypeName(types.ToolType);
    if (forOutlines) {
        texts.Types += LineBreak + alternative + LineBreak + TypeName(types.AlternativeToolTypeFrame);
    } else if (tool < FirstToolWithoutAlternative) {
        // Tools up to index 5, and also -1, get an alternative type; from index 6 on only the main
        // type is listed.
        texts.Types += LineBreak + alternative + LineBreak + TypeName(types.AlternativeToolType);
        // A text comparison: "material01" sorts after "material00" and adds the metal alternative,
        // while an empty material or "material00" itself does not.
        if (values.EngravingMaterial.compare(FirstMaterialKey) > 0)
            texts.Types += LineBreak + alternative + LineBreak + TypeName(types.AlternativeToolTypeMetal);
    }
    return texts;
}

void InstallEngravingTool(int32_t tool, bool forOutlines, const ToolPromptValues& values, RunPage& page,
                          ToolCatalogue& catalogue) {
    page.SetMessage(0, "");
    // All texts are composed before the first is shown, so an error in the catalogue lookup leaves
    // messages 1 to 3 as they were. The buttons and the wait below lie outside the guard and still
    // follow.
    Messages::Guard("EngraveProject.InstallEngravingTool", [&] {
        const ToolPromptTexts texts = ComposeToolPrompt(tool, forOutlines, values, catalogue);
        page.SetMessage(1, texts.Instruction);
        page.SetMessage(2, texts.Depth);
        page.SetMessage(3, texts.Types);
    });
    page.ShowButton(RunButton::Run, true);
    page.FocusButton(RunButton::Run);
    page.ShowButton(RunButton::Restart, false);
    page.ShowButton(RunButton::Stop, false);
    page.ShowButton(RunButton::Continue, false);
    // The plot is paused before the wait, so the device does not go on while the operator changes
    // the tool.
    NVPlotLibrary::PausePlot();
    Poll([] { return EngraveContinueRequested || OutputStopRequested; });
    // Run has been pressed: a second press during the pass would end the wait after it unasked.
    page.ShowButton(RunButton::Run, false);
    // Cleared here, or the next wait would end at once on this same press.
    EngraveContinueRequested = false;
    // After a stop the plot stays paused and the flag stays set; what happens to the job is left
    // to the caller.
    if (!OutputStopRequested)
        NVPlotLibrary::ResumePlot();
}

// Returns true only when the operator asked to repeat the pass. Continue, Done and a stop all
// return false, so the caller has to check OutputStopRequested to tell a stop from the others.
bool WaitForOperator(bool moreFollows, RunPage& page, const std::optional<NotWhole>& notWhole) {
    if (notWhole) {
        page.SetMessage(
            0, CaptionWith(notWhole->PauseLost ? "lblEngraveMsg14" : "lblEngraveMsg12", notWhole->Took));
        page.SetMessage(1, Captions.Text("lblEngraveMsg13"));
        // After a pass that did not go out whole, the way on is Done and not Continue, even if
        // more passes were planned.
        moreFollows = false;
    } else {
        page.SetMessage(0, Captions.Text("lblEngraveMsg00"));
        page.SetMessage(1, Captions.Text(moreFollows ? "lblEngraveMsg10" : "lblEngraveMsg11"));
    }
    // Continue and Done exclude each other: the one not offered is hidden, so that none is left
    // over from an earlier wait.
    const RunButton next = moreFollows ? RunButton::Continue : RunButton::Done;
    page.ShowButton(moreFollows ? RunButton::Done : RunButton::Continue, false);
    page.ShowButton(next, true);
    page.FocusButton(next);
    page.ShowButton(RunButton::Restart, true);
    page.ShowButton(RunButton::Stop, true);
    page.ShowButton(RunButton::Run, false);
    Poll([] { return EngraveContinueRequested || EngraveRestartRequested || OutputStopRequested; });
    // Read before the branches below clear the flag, otherwise a repeat would be returned as
    // false.
    const bool restart = EngraveRestartRequested;
    // Resumes only for a request to go on or to repeat. A stop alone matches neither branch and
    // leaves the plot as it is.
    if (EngraveContinueRequested) {
        NVPlotLibrary::ResumePlot();
        EngraveContinueRequested = false;
    } else if (EngraveRestartRequested) {
        NVPlotLibrary::ResumePlot();
        EngraveRestartRequested = false;
    }
    return restart;
}

} // namespace EngraveProject
