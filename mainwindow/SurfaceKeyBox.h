#pragma once
// txtDummy, the invisible control that holds the keyboard focus for the drawing surface. It keeps Tab
// and Backtab as keys (no focus move) and hands every key on as the virtual-key code and shift state
// of the key-down step, then, unless Alt is held, as the text of the key-press step. It takes no
// shortcut for itself, so the menus' shortcuts keep working while it has the focus.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class QKeyEvent;

namespace MainWindow {

// The virtual-key code of a key: 13 Return and Enter, 9 Tab and Backtab, 8 Backspace, 33 to 40 the
// paging and arrow keys, 107 and 109 the keypad's + and -; 0 for every other key.
int16_t KeyCodeOf(int key, Qt::KeyboardModifiers modifiers);
// The text a key types: Backspace, Return and Enter as their control codes, else the key's printable
// characters (UTF-8); empty for keys that type nothing.
std::string KeyTextOf(const QKeyEvent& event);

class SurfaceKeyBox : public QWidget {
public:
    struct Handlers {
        std::function<void(int16_t keyCode, int16_t shift)> keyDown;
        std::function<void(const std::string& text)> keyPress;
    };
    SurfaceKeyBox(QWidget* parent, Handlers handlers);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Handlers handlers_;
};

} // namespace MainWindow
