#pragma once
// Why a file was not read, told in the program's language: the words for the causes the readers of
// outside files report (platform/files), from the language data's messages.

#include "platform/files/RegularFile.h"

#include <string>

namespace FileCauses {

// The message of the cause ("msgCause..."); a cause of the system's own names its error number.
// Until the messages are loaded, nothing: the reader tells its own refusal or the system's text.
std::string Words(OutsideFile::Cause cause, int error);

// Every reader's failures are told in these words from now on. Start-up calls it once.
void Install();

} // namespace FileCauses
