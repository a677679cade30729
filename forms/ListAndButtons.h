#pragma once
// The layout of a window that chooses from one list: the list, and under it on the right the OK
// (cmdOK) and Cancel (cmdCancel) buttons, named as the translation and the keys find them.

class QPushButton;
class QWidget;

namespace Forms {

struct OkCancel {
    QPushButton* ok;
    QPushButton* cancel;
};

// Lays out the window with the list above its two buttons and returns the buttons.
OkCancel LayOutListAndButtons(QWidget& window, QWidget& list);

} // namespace Forms
