/*
 * Chooses one face and character set for the user's locale and builds the shared user-interface
 * fonts from them. A locale table gives the first choice, and a machine setting may then replace
 * the face. A separate handler slot lets other code hear that a shared font has changed;
 * FontChanged calls whatever is installed there at that moment.
 */
#include "shell/Fonts.h"
#include "shell/ProgramGlobals.h"

#include "shell/ErrorBoundary.h"
#include "shell/FontsPlatform.h"
#include "shell/Win32Api.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace Fonts {

namespace {

struct LocaleFaceRow {
    int32_t localeId;
    const char* face; // UTF-8
    int32_t charSet;
};

constexpr std::array<LocaleFaceRow, 4> LocaleFaces{{
    {1028, "\u65B0\u7D30\u660E\u9AD4", 136},
    {1041, "\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF", 128},
    {1042, "\uAD74\uB9BC", 129},
    {2052, "\u5B8B\u4F53", 134},
}};

// Taken for a locale without a row, and also when finding the locale fails.
constexpr LocaleFace OtherLocaleFace{"ARIAL", 1};

struct SizedFont {
    UserInterfaceFont* object;
    int pointSize;
    bool bold;
};

constexpr int RegularWeight = 400;

// The comparison is exact, so a different case or a trailing blank counts as not installed. The
// list is fetched anew on each call.
bool IsInstalled(const std::string& face) {
    const std::vector<std::string> installed = InstalledFontNames();
    return std::find(installed.begin(), installed.end(), face) != installed.end();
}

} // namespace

LocaleFace FaceForLocale(int32_t localeId) {
    // For example 1041 gives its own face with set 128, while 1033 has no row and gets ARIAL with
    // set 1.
    for (const LocaleFaceRow& row : LocaleFaces)
        if (row.localeId == localeId)
            return {row.face, row.charSet};
    return OtherLocaleFace;
}

void LoadStandardFonts() {
    LocaleFace chosen = OtherLocaleFace;
    // An error here leaves the preset ARIAL with set 1, so the steps below have a usable face in
    // any case.
    Messages::IgnoreErrors([&] { chosen = FaceForLocale(UserDefaultLocaleId()); });
    Messages::IgnoreErrors([&] {
        const std::string standard = Win32Api::GetProgramValue("StandardFont");
        // Only the face changes; the character set stays the one of the locale.
        if (!standard.empty() && IsInstalled(standard))
            chosen.face = standard;
    });
    const SizedFont sized[] = {
        {&FontRegular8, 8, false}, {&FontRegular9, 9, false}, {&FontRegular10, 10, false},
        {&FontBold9, 9, true},     {&FontBold11, 11, true},   {&FontBold14, 14, true},
        {&FontBold20, 20, true},
    };
    for (const SizedFont& entry : sized) {
        // Guarded one by one, so that a font that fails does not keep the rest from being set.
        Messages::IgnoreErrors([&] {
            entry.object->charSet = chosen.charSet;
            entry.object->font = QFont(QString::fromStdString(chosen.face), entry.pointSize,
                                       entry.bold ? QFont::Bold : QFont::Normal);
        });
    }
    // Only size and style are set here; the family and the character set stay as they were.
    QFont& marking = MarkingTextFont.font;
    marking.setPointSize(9);
    marking.setItalic(false);
    marking.setStrikeOut(false);
    marking.setUnderline(false);
    marking.setWeight(QFont::Weight(RegularWeight));
}

namespace {

// The handler is a local static, so it exists by the first use, even from another file's static
// initialisation.
FontChangeHandler& InstalledFontChangeHandler() {
    static FontChangeHandler handler;
    return handler;
}

} // namespace

void InstallFontChangeHandler(FontChangeHandler handler) {
    InstalledFontChangeHandler() = std::move(handler);
}

void FontChanged(const UserInterfaceFont& font) {
    if (const FontChangeHandler& handler = InstalledFontChangeHandler())
        handler(font);
}

} // namespace Fonts
