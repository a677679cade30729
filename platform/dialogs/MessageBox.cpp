/*
 * Derives a box's buttons, and the answers to Enter and Escape, from the style number alone.
 */
#include "platform/dialogs/MessageBox.h"

#include <algorithm>

namespace Dialogs {

namespace {

constexpr int32_t kOk = 1, kCancel = 2, kAbort = 3, kRetry = 4, kIgnore = 5, kYes = 6, kNo = 7;
constexpr int32_t kButtonMask = 0x0F;
constexpr int32_t kDefaultButton2 = 256;

} // namespace

// The list is never empty, which DefaultButtonOf relies on when it takes the front.
std::vector<int32_t> ButtonsOf(int32_t style) {
    switch (style & kButtonMask) {
    case 1:
        return {kOk, kCancel};
    case 2:
        return {kAbort, kRetry, kIgnore};
    case 3:
        return {kYes, kNo, kCancel};
    case 4:
        return {kYes, kNo};
    case 5:
        return {kRetry, kCancel};
    default:
        return {kOk};
    }
}

int32_t DefaultButtonOf(int32_t style) {
    const auto buttons = ButtonsOf(style);
    // Style 260 is 256 + 4: Yes and No with No (7) as default. Style 256 has OK alone, so OK stays
    // the default.
    if ((style & kDefaultButton2) != 0 && buttons.size() >= 2) {
        return buttons[1];
    }
    return buttons.front();
}

int32_t EscapeButtonOf(int32_t style) {
    const auto buttons = ButtonsOf(style);
    if (std::find(buttons.begin(), buttons.end(), kCancel) != buttons.end()) {
        return kCancel;
    }
    return DefaultButtonOf(style);
}

} // namespace Dialogs
