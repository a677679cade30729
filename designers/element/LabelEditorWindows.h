#pragma once
// The windows behind the element designer's label and exchange commands as the program shows them:
// the label layout editor, the drillings editor, the strip layout dialog and the exchange file dialogs.

namespace LabelEditorWindows {

// Installs them for the element designer (ElementDesigner::SetLabelEditorCalls).
void Install();

} // namespace LabelEditorWindows
