/*
 * Puts the cause of a failed file read into the program's language: the cause picks a message key,
 * and that message is filled in with the error number. Install hands Words to the file readers as
 * their source of wording.
 */
#include "shell/FileCauses.h"

#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"

namespace FileCauses {

namespace {

const char* Key(OutsideFile::Cause cause) {
    using OutsideFile::Cause;
    switch (cause) {
    case Cause::NotFound:
        return "msgCauseNotFound";
    case Cause::NoPermission:
        return "msgCauseNoPermission";
    case Cause::Folder:
        return "msgCauseFolder";
    case Cause::NotRegular:
        return "msgCauseNotRegular";
    case Cause::TooLarge:
        return "msgCauseTooLarge";
    case Cause::Other:
        // Leaves the switch for the return below, which also serves a value outside the
        // enumeration.
        break;
    }
    return "msgCauseOther";
}

} // namespace

std::string Words(OutsideFile::Cause cause, int error) {
    const char* key = Key(cause);
    if (!MessageTexts.Contains(key))
        return {};
    return Messages::TextWith(key, std::to_string(error));
}

void Install() {
    OutsideFile::SpeakCauses(Words);
}

} // namespace FileCauses
