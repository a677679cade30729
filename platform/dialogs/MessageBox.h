#pragma once
// Message boxes with the standard style codes: buttons (style & 15) 0 OK, 1 OK and Cancel,
// 2 Abort, Retry and Ignore, 3 Yes, No and Cancel, 4 Yes and No, 5 Retry and Cancel; icon
// (style & 0x70) 16 critical, 32 question, 48 exclamation, 64 information; 256 makes the second button
// the default. Show() returns the pressed button: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes,
// 7 No. Closing a box without a button (Escape, the title bar) gives Cancel where the box has one,
// else its only or default button. A box opens centred on the window it belongs to and stays above
// it: the modal window on top, else the active one, else the program's visible main window; its
// details, when there are any, are folded away below the text.

#include <cstdint>
#include <string>
#include <vector>

namespace Dialogs {

struct MessageBoxRequest {
    std::string title;
    std::string text;
    int32_t style = 0;
    // The technical detail behind the text (offsets, counts, the system's error); empty: none.
    std::string details;
};

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Shows an application-modal box and blocks until a button is pressed. No time-out.
    virtual int32_t Show(const MessageBoxRequest& request) = 0;
};

// The button codes of a style, left to right; an unknown button set gives OK alone.
std::vector<int32_t> ButtonsOf(int32_t style);
// The button that Enter presses: the second one with 256 when the box has two or more, else the first.
int32_t DefaultButtonOf(int32_t style);
// The button that Escape presses: Cancel when the box has it, else the default one.
int32_t EscapeButtonOf(int32_t style);

} // namespace Dialogs
