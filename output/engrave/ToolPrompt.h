#pragma once
// The engraver's dialogue with the operator around every pass of an engrave run. Before a pass the
// tool prompt names the tool to install, its immersion depth and the tool types that fit, pauses the
// device job and waits for Run (or a stop); after a pass the wait state offers Continue or Done,
// Restart and Stop, with the job paused. Both poll the request flags every 20 ms; only the run
// page's buttons and the dialog's Cancel set them. The wait's Stop sets none: it aborts the
// library's current job and the wait goes on.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace EngraveProject {

inline constexpr std::chrono::milliseconds PollInterval{20};

enum class RunButton { Run, Continue, Done, Restart, Stop };

// The run page as the prompt and the wait write it: message labels 0 (headline) to 3 (tool types).
class RunPage {
public:
    virtual ~RunPage() = default;
    virtual void SetMessage(int32_t label, const std::string& text) = 0;
    virtual void ShowButton(RunButton button, bool visible) = 0;
    virtual void FocusButton(RunButton button) = 0;
};

// The tool-type keys of one catalogue row (keys of Others); an empty text for a Null or no row.
struct ToolTypes {
    std::string ToolType;
    std::string AlternativeToolType;
    std::string AlternativeToolTypeMetal;
    std::string AlternativeToolTypeFrame;
};

// What the prompt reads of the catalogue; the catalogue file unless a test gives its own.
class ToolCatalogue {
public:
    virtual ~ToolCatalogue() = default;
    // The first FontHeights row of the tool.
    virtual ToolTypes FontHeightTypes(const std::string& toolName);
    // The EngravingMaterials row of the material.
    virtual ToolTypes MaterialTypes(const std::string& material);
    // The material's stored ImmersionDepth as text, unformatted; empty without a row.
    virtual std::string ImmersionDepth(const std::string& material);
};
ToolCatalogue& CatalogueTools();

struct ToolPromptValues {
    std::string EngravingMaterial; // empty when no element to engrave sets one
    int32_t OutlinePassDepth = 0;  // tenths of a millimetre
};

struct ToolPromptTexts {
    std::string Instruction; // label 1
    std::string Depth;       // label 2
    std::string Types;       // label 3
};

// The texts of the prompt for tool (an index into EngravingToolList; -1 = one tool for all texts).
// Throws AppError for a tool beyond the list or a tool-type key without a text.
ToolPromptTexts ComposeToolPrompt(int32_t tool, bool forOutlines, const ToolPromptValues& values,
                                  ToolCatalogue& catalogue);

// The prompt before a pass. A failure while composing its texts is reported under
// "EngraveProject.InstallEngravingTool"; the prompt still pauses and waits, so that no pass cuts
// without the operator's word. Run is hidden again when the wait ends.
void InstallEngravingTool(int32_t tool, bool forOutlines, const ToolPromptValues& values, RunPage& page,
                          ToolCatalogue& catalogue = CatalogueTools());

// What the device took of a pass that did not go out whole.
struct NotWhole {
    std::string Took;       // the items, as the run's end names them
    bool PauseLost = false; // every item of the pass, but not the pause after it
};

// The wait after a pass, with the job paused by the run (the pause sends the rest of the pass): true
// when the operator chose to repeat it. A stop leaves the job paused. After a pass that did not go
// out whole, notWhole says what the device took of it, and the wait offers Repeat and Done, as no
// further pass follows a failed one.
bool WaitForOperator(bool moreFollows, RunPage& page, const std::optional<NotWhole>& notWhole = std::nullopt);

} // namespace EngraveProject
