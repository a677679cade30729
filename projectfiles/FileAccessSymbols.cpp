/*
 * Fills the two symbol font globals from the program folder. The settings file decides when it
 * exists; the font file is looked for only without it, and with neither the font stays empty.
 */
#include "projectfiles/FileAccessSymbols.h"

#include "data/DataState.h"
#include "platform/error/AppError.h"
#include "projectfiles/SymbolFontSettingsText.h"
#include "shell/ErrorBoundary.h"
#include "shell/Global.h"
#include "shell/TextLines.h"

namespace FileAccess {

SymbolFontSettings ReadSymbolFontSettings(const std::filesystem::path& folder, const std::string& baseName) {
    const std::filesystem::path ini = folder / (baseName + ".ini");
    if (!std::filesystem::exists(ini)) {
        if (!std::filesystem::exists(folder / (baseName + ".bin")))
            return {};
        return {true, baseName, 1, 80, 80};
    }
    // A value that is no number makes no font; a file that cannot be read is told of by the caller.
    const std::vector<std::string> lines = ReadTextLines(ini);
    // The reading stands before the try, so its AppError reaches the caller, while one from the
    // values ends here.
    try {
        return SymbolFontSettingsOfLines(lines, baseName);
    } catch (const AppError&) {
        return {};
    }
}

void GetOemSymbols() {
    // Emptied first, so that a failure inside Guard does not leave the font of an earlier call.
    OemSymbolFont = {};
    Messages::Guard("FileAccess.GetOemSymbols",
                    [] { OemSymbolFont = ReadSymbolFontSettings(Global::ProgramFolder(), "Oem_Symbols"); });
}

void GetUserSymbols() {
    UserSymbolFont = {};
    Messages::Guard("FileAccess.GetUserSymbols",
                    [] { UserSymbolFont = ReadSymbolFontSettings(Global::ProgramFolder(), "User_Symbols"); });
}

} // namespace FileAccess
