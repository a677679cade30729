/*
 * Builds the words of message boxes from the language tables and shows them all through ShowBox.
 * Functions that take a key fetch the text, put the insert in for its stars, add the caller's
 * style to a base of buttons and icon, and compare the button pressed. A box that cannot be shown
 * counts as 0, which is no button, so yes/no, OK and retry questions then answer false. Plotter
 * errors also depend on two values kept between calls: LastPlotterResult and the device name.
 */
#include "shell/Messages.h"

#include "platform/dialogs/Dialogs.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <QLoggingCategory>

#include <limits>
#include <string>

// Every box shown, title and text; off by default (QT_LOGGING_RULES="norvane.messages.info=true").
Q_LOGGING_CATEGORY(lcMessages, "norvane.messages", QtWarningMsg)

namespace Messages {

namespace {

// Takes its strings by value to move them into the box. The logging has to come before that move,
// which gives their contents away.
int32_t ShowBox(std::string title, std::string text, int32_t style, std::string details = {}) {
    if (details.empty())
        qCInfo(lcMessages, "box \"%s\": %s", title.c_str(), text.c_str());
    else
        qCInfo(lcMessages, "box \"%s\": %s (details: %s)", title.c_str(), text.c_str(), details.c_str());
    return Dialogs::MessageBox().Show({std::move(title), std::move(text), style, std::move(details)});
}

// Written by SetDeviceInUse and read by ShowErrPlotter; empty until a device is named.
std::string& DeviceInUse() {
    static std::string name;
    return name;
}

std::string ErrorText(int32_t number, std::string_view description) {
    return std::to_string(number) + ": " + std::string(description);
}

// The error box titled by the Others text of titleKey (followed by the location when there is one),
// or the plain form under AppTitle while the texts cannot be read.
void ShowErrorBox(std::string_view titleKey, std::string_view location, int32_t number,
                  std::string_view description) {
    std::string errNumber;
    std::string title;
    // Both texts must be found, or the box falls back to the plain form, which leaves out the
    // location.
    if (Others.Lookup("errNumber", errNumber) && Others.Lookup(titleKey, title)) {
        if (!location.empty()) {
            title += " " + std::string(location);
        }
        ShowBox(title, errNumber + " " + ErrorText(number, description), MbOk + MbIconCritical);
    } else {
        ShowBox(AppTitle, ErrorText(number, description), MbOk + MbIconCritical);
    }
}

// At least two digits, a minus sign before them: 5 "05", 123 "123", -5 "-05".
std::string TwoDigits(int64_t value) {
    // The 64-bit parameter lets even the lowest 32-bit number be negated without overflow.
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 2) {
        digits.insert(0, 1, '0');
    }
    return value < 0 ? "-" + digits : digits;
}

std::string TextOf(std::string_view key) {
    std::string text;
    // The result is ignored, so a missing key is no error here and the box is still shown.
    MessageTexts.Lookup(key, text);
    return text;
}

// A box by key under AppTitle. A style that overflows a 16-bit value, or any error on the way, shows
// nothing and gives 0.
int32_t ShowKeyBox(const std::string& text, int32_t base, int32_t style) {
    // Added in 64 bits so that the sum cannot wrap before the range check. A yes/no question is 4
    // + 32 = 36, and 292 with MbDefaultButton2; a style of 32767 would make 32803 and is refused.
    const int64_t total = int64_t{base} + style;
    if (total < std::numeric_limits<int16_t>::min() || total > std::numeric_limits<int16_t>::max()) {
        return 0;
    }
    try {
        return ShowBox(AppTitle, text, static_cast<int32_t>(total));
    } catch (...) {
        return 0;
    }
}

int32_t ShowKeyBoxWith(std::string_view key, std::string_view insert, int32_t base, int32_t style) {
    return ShowKeyBox(TextWith(key, insert), base, style);
}

} // namespace

// Swallows its own exceptions, so that reporting one error does not raise another in the caller's
// handler.
void ShowErrFunction(std::string_view location, int32_t number, std::string_view description) {
    try {
        ShowErrorBox("errFunction", location, number, description);
    } catch (...) {
    }
}

void ShowErrAdo(int32_t number, std::string_view description) {
    try {
        // The empty location leaves the title as the bare text of "errAdo".
        ShowErrorBox("errAdo", {}, number, description);
    } catch (...) {
    }
}

void ShowAppError(std::string_view location, const AppError& error) {
    // Without a message key there are no words for the operator, so the common error box is used.
    if (error.messageKey.empty()) {
        ShowErrFunction(location, error.number, error.what());
        return;
    }
    try {
        // Words to start from; the results of both lookups are ignored, so a missing text does not
        // stop the box. Error 5 "x" at "Load" gives the details "Error 5: x" and, on the next
        // line, "in Load".
        std::string errNumber = "Error";
        std::string errFunction = "in";
        Others.Lookup("errNumber", errNumber);
        Others.Lookup("errFunction", errFunction);
        ShowProblem(TextWith(error.messageKey, error.messageInsert),
                    errNumber + " " + ErrorText(error.number, error.what()) + "\n" + errFunction + " " +
                        std::string(location));
    } catch (...) {
    }
}

void ShowErrPlotter() {
    try {
        const int64_t code = LastPlotterResult;
        std::string text;
        // The key is built from the negated code: -5 looks up "errPlotter05" and -123
        // "errPlotter123". A code without its own text gets the general one followed by the
        // number.
        if (!MessageTexts.Lookup("errPlotter" + TwoDigits(-code), text)) {
            text = TextOf("errPlotter") + " " + std::to_string(code);
        }
        if (!DeviceInUse().empty())
            text = DeviceInUse() + ": " + text;
        ShowBox(AppTitle, text, MbOk + MbIconCritical, TextOf("errPlotter") + " " + std::to_string(code));
    } catch (...) {
    }
    // Stands outside the try block, so the code is cleared even when the box fails and is not left
    // for the next call.
    LastPlotterResult = 0;
}

void SetDeviceInUse(std::string_view name) {
    // Keeps a copy, so the caller's text need not outlive the call.
    DeviceInUse() = std::string(name);
}

void ShowProblem(const std::string& text, const std::string& details) {
    try {
        ShowBox(AppTitle, text, MbOk + MbIconExclamation, details);
    } catch (...) {
    }
}

std::string TextWith(std::string_view key, std::string_view insert) {
    return ReplaceStars(TextOf(key), insert);
}

void ShowMessage(std::string_view key) {
    ShowKeyBox(TextOf(key), MbOk + MbIconInformation, 0);
}

void ShowMessageWith(std::string_view key, std::string_view insert) {
    ShowKeyBoxWith(key, insert, MbOk + MbIconInformation, 0);
}

bool ShowOkCancelWith(std::string_view key, std::string_view insert) {
    // Cancel and a box that could not be shown both give false.
    return ShowKeyBoxWith(key, insert, MbOkCancel + MbIconInformation, 0) == IdOk;
}

bool ShowQuestion(std::string_view key, int32_t style) {
    return ShowKeyBox(TextOf(key), MbYesNo + MbIconQuestion, style) == IdYes;
}

bool ShowQuestionWith(std::string_view key, std::string_view insert, int32_t style) {
    return ShowKeyBoxWith(key, insert, MbYesNo + MbIconQuestion, style) == IdYes;
}

// Returns the button itself because yes, no and cancel differ; callers must also expect 0, when no
// box was shown.
int32_t ShowQuestionCancel(std::string_view key, int32_t style) {
    return ShowKeyBox(TextOf(key), MbYesNoCancel + MbIconQuestion, style);
}

int32_t ShowQuestionCancelWith(std::string_view key, std::string_view insert, int32_t style) {
    return ShowKeyBoxWith(key, insert, MbYesNoCancel + MbIconQuestion, style);
}

bool ShowExtendedQuestion(std::string_view firstKey, std::string_view secondKey, std::string_view insert,
                          int32_t style) {
    const std::string text = TextOf(firstKey) + " " + TextOf(secondKey);
    // The stars are replaced after joining, so both texts take the insert: "Delete *?" and "* is
    // used." with "A" give "Delete A? A is used."
    return ShowKeyBox(ReplaceStars(text, insert), MbYesNo + MbIconQuestion, style) == IdYes;
}

bool ShowRetryCancel(std::string_view key) {
    return ShowKeyBox(TextOf(key), MbRetryCancel + MbIconInformation, 0) == IdRetry;
}

bool ShowWarning(std::string_view key, int32_t style) {
    // The style is added to 1 + 48, so MbDefaultButton2 makes 305 and puts the default on Cancel.
    return ShowKeyBox(TextOf(key), MbOkCancel + MbIconExclamation, style) == IdOk;
}

bool ShowWarningWith(std::string_view key, std::string_view insert) {
    return ShowKeyBoxWith(key, insert, MbOkCancel + MbIconExclamation, 0) == IdOk;
}

bool ShowWarningWithStyle(std::string_view key, std::string_view insert, int32_t style) {
    return ShowKeyBoxWith(key, insert, MbOkCancel + MbIconExclamation, style) == IdOk;
}

// Gives IdAbort, IdRetry or IdIgnore, or 0 when no box was shown.
int32_t ShowFailureWith(std::string_view key, std::string_view insert) {
    return ShowKeyBoxWith(key, insert, MbAbortRetryIgnore + MbIconExclamation, 0);
}

// Goes through text once and does not look into what it inserted, so a star in insert stays: "a*b"
// with "*x" gives "a*xb".
std::string ReplaceStars(std::string_view text, std::string_view insert) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c == '*') {
            result.append(insert);
        } else {
            result.push_back(c);
        }
    }
    return result;
}

} // namespace Messages
