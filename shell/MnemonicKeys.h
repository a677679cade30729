#pragma once
// Alt with a letter or digit is a mnemonic, never a character. When no button, label or menu of the
// window takes it, the key goes on to the focused widget, and a text box or an editable list would
// type the letter into the operator's text; this filter stops it there. Keys with Ctrl (AltGr on some
// keyboards) type as they always do.

class QCoreApplication;

namespace MnemonicKeys {

// Installs the filter on every widget of the application.
void KeepOutOfTextBoxes(QCoreApplication& application);

} // namespace MnemonicKeys
