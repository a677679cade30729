/*
 * Connects the element designer's label and exchange commands to the program's editors and
 * dialogs. Install has to run before those commands, which do nothing until then; afterwards their
 * calls are forwarded through one ProgramEditors object that holds no data.
 */
#include "designers/element/LabelEditorWindows.h"

#include "cataloguewidgets/frmStripLayout.h"
#include "designers/element/LabelCommands.h"
#include "layouteditors/frmDrillings.h"
#include "layouteditors/frmTagLayout.h"
#include "platform/dialogs/OwnerWindow.h"
#include "projectfiles/FileAccessExchange.h"

namespace {

using ElementDesigner::EditorLabel;

class ProgramEditors : public ElementDesigner::LabelEditorCalls {
public:
    void TagLayout(const EditorLabel& label) override {
        LayoutEditors::OpenTagLayout(label.labelName, label.frameType, label.width, label.height,
                                     label.radius);
    }
    void Drillings(const EditorLabel& label, int32_t outline) override {
        // The braces fill the argument by position, so this order has to match what OpenDrillings
        // expects.
        LayoutEditors::OpenDrillings(
            {label.labelName, label.frameType, label.width, label.height, label.radius, outline});
    }
    void StripLayout(const std::string& stripeLabelName, int32_t labelWidth, int32_t labelHeight) override {
        ShowStripLayout(stripeLabelName, labelWidth, labelHeight, Dialogs::OwnerWindow());
    }
    void ExportByDialog(const std::string& elementName, bool userElement) override {
        FileAccess::ExportByDialog(elementName, userElement);
    }
    std::string ImportByDialog() override { return FileAccess::ImportByDialog(); }
};

} // namespace

namespace LabelEditorWindows {

void Install() {
    // The designer's shared pointer is the sole owner, so the object lives until another is
    // installed or the program ends; a second Install replaces the first.
    ElementDesigner::SetLabelEditorCalls(std::make_shared<ProgramEditors>());
}

} // namespace LabelEditorWindows
