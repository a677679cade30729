#pragma once
// Alt with a letter or digit is a mnemonic, never a character. When no button, label or menu of the
// window takes it, the key goes on to the focused widget, and a text box or an editable list would
// type the letter into the operator's text; this filter stops it there. Keys with Ctrl (AltGr on some
// keyboards) type as they always do.
//
// A mnemonic that two controls of a window take at once does neither: Qt only moves the focus
// between them, so the operator's Alt+O presses no OK. SharedMnemonics finds such pairs.

#include <QString>
#include <QStringList>

#include <vector>

class QCoreApplication;
class QWidget;

namespace MnemonicKeys {

// Installs the filter on every widget of the application.
void KeepOutOfTextBoxes(QCoreApplication& application);

// One key that several controls of a window take at the same time: the key as Qt names it ("Alt+O")
// and the controls' texts.
struct SharedMnemonic {
    QString key;
    QStringList texts;
    bool operator==(const SharedMnemonic&) const = default;
};

// The mnemonics of the window's buttons, check and option boxes, frames, labels with a buddy and
// tabs that two or more of them share. Controls on different pages of one tab control never stand
// together and do not clash; a control or a tab hidden on purpose takes no key. A disabled control
// counts: it takes its key as soon as it is enabled. Copies of one caption (the same button on every
// row of a list) count as one control: the key moves from one to the next, as the operator expects.
std::vector<SharedMnemonic> SharedMnemonics(const QWidget& window);

} // namespace MnemonicKeys
