#pragma once
// The element designer's commands that hand the current label to an editor or exchange the selected
// user element with a file: Label layout, Drillings and frames, the five partition buttons of the
// strip page, Export and Import. They check nothing (the window decides when the buttons are usable)
// and report nothing (the editors and the file dialogs report their own failures).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ElementDesigner {

// What an editor opens with: the label's name, frame type and corner radius, and the size of its
// first tag (micrometres).
struct EditorLabel {
    std::string labelName;
    int16_t frameType = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t radius = 0;
    bool operator==(const EditorLabel&) const = default;
};

// The current label of the current segment (in the designer a label of the design element); none
// when that label does not exist or has no tag.
std::optional<EditorLabel> CurrentEditorLabel();

// The editors and the exchange file dialogs, shown modally; start-up installs the program's.
class LabelEditorCalls {
public:
    virtual ~LabelEditorCalls() = default;
    virtual void TagLayout(const EditorLabel& label) = 0;
    // outline: where the tag outline control stands (0 the rectangle).
    virtual void Drillings(const EditorLabel& label, int32_t outline) = 0;
    virtual void StripLayout(const std::string& stripeLabelName, int32_t labelWidth, int32_t labelHeight) = 0;
    virtual void ExportByDialog(const std::string& elementName, bool userElement) = 0;
    // The name of the imported element, "" when nothing was imported.
    virtual std::string ImportByDialog() = 0;
};
// Without calls installed the commands do nothing.
void SetLabelEditorCalls(std::shared_ptr<LabelEditorCalls> calls);

// The designer window as the import reaches it.
class ImportForm {
public:
    virtual ~ImportForm() = default;
    // Lists the user elements of the designer's device class again.
    virtual void RefillUserElements() = 0;
    virtual int32_t UserElementCount() const = 0;
    virtual std::string UserElementName(int32_t index) const = 0;
    // Selects the entry without the list's own reaction.
    virtual void SelectUserElement(int32_t index) = 0;
    // Loads the selected element; nothing when no entry is selected.
    virtual void LoadElement() = 0;
};

void cmdLabelLayout();
void cmdDrillingsAndFrames(int32_t outline);
// The strip layout of section index, which becomes the current label and stays so.
void cmdPartition(int32_t index);
void cmdExport(const std::string& selectedElementName);
// Imports a file; the imported element, matched by its exact name, is selected and loaded.
void cmdImport(ImportForm& form);

} // namespace ElementDesigner
