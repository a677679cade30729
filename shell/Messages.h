#pragma once
// Messages: the only place that shows message boxes. The words come from the language tables
// (MessageTexts and Others); every box but the two error boxes carries AppTitle.

#include "platform/error/AppError.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Messages {

// Standard message-box values.
enum BoxStyle : int32_t {
    MbOk = 0,
    MbOkCancel = 1,
    MbAbortRetryIgnore = 2,
    MbYesNoCancel = 3,
    MbYesNo = 4,
    MbRetryCancel = 5,
    MbIconCritical = 16,
    MbIconQuestion = 32,
    MbIconExclamation = 48,
    MbIconInformation = 64,
    MbDefaultButton2 = 256,
};
enum BoxResult : int32_t {
    IdOk = 1,
    IdCancel = 2,
    IdAbort = 3,
    IdRetry = 4,
    IdIgnore = 5,
    IdYes = 6,
    IdNo = 7
};

// The common error box: "<errNumber> <number>: <description>" under "<errFunction> <location>",
// or the plain form "<number>: <description>" under AppTitle while those texts cannot be read.
void ShowErrFunction(std::string_view location, int32_t number, std::string_view description);
// The same for a database error passed as values, titled by the text "errAdo".
void ShowErrAdo(int32_t number, std::string_view description);
// The error caught at a procedure's boundary: the common error box, or, when the error tells the
// operator in words of a message text (AppError::Tell), that text as a problem whose details hold
// the error box's lines.
void ShowAppError(std::string_view location, const AppError& error);
// Shows the text of the plotter error in LastPlotterResult and clears it; the device in use
// (SetDeviceInUse) is named before it and the code is in the details.
void ShowErrPlotter();
// The device that plotter errors name: set when a device is opened, empty when it is forgotten.
void SetDeviceInUse(std::string_view name);

// A problem the operator can act on: text (which names the file or device, says what is wrong and
// what to do) under AppTitle with an exclamation mark; the technical detail goes into the box's
// details.
void ShowProblem(const std::string& text, const std::string& details);
// The message text of key with insert for every "*".
std::string TextWith(std::string_view key, std::string_view insert);

void ShowMessage(std::string_view key);
void ShowMessageWith(std::string_view key, std::string_view insert);
bool ShowOkCancelWith(std::string_view key, std::string_view insert);
bool ShowQuestion(std::string_view key, int32_t style = 0);
// The same with insert for every "*" of the text.
bool ShowQuestionWith(std::string_view key, std::string_view insert, int32_t style = 0);
int32_t ShowQuestionCancel(std::string_view key, int32_t style = 0);
int32_t ShowQuestionCancelWith(std::string_view key, std::string_view insert, int32_t style = 0);
bool ShowExtendedQuestion(std::string_view firstKey, std::string_view secondKey, std::string_view insert,
                          int32_t style = 0);
bool ShowRetryCancel(std::string_view key);
bool ShowWarning(std::string_view key, int32_t style = 0);
bool ShowWarningWith(std::string_view key, std::string_view insert);
bool ShowWarningWithStyle(std::string_view key, std::string_view insert, int32_t style);
int32_t ShowFailureWith(std::string_view key, std::string_view insert);

// Every "*" of text replaced by insert; a text without "*" comes back unchanged.
std::string ReplaceStars(std::string_view text, std::string_view insert);

} // namespace Messages
