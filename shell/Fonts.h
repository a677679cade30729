#pragma once
// Fonts: the eight user-interface font objects every window shares, in a face and character set
// that suit the user's locale.

#include <QFont>

#include <cstdint>
#include <functional>
#include <string>

// A shared font object and the GDI character set its face was chosen for (1 = default).
struct UserInterfaceFont {
    QFont font;
    int32_t charSet = 1;
};

namespace Fonts {

struct LocaleFace {
    std::string face;
    int32_t charSet;
};

// The face and character set of the user-interface fonts for a Windows locale identifier: the
// Chinese, Japanese and Korean locales have their own, every other one "ARIAL" with set 1.
LocaleFace FaceForLocale(int32_t localeId);

// Creates the eight objects for the user's default locale. The machine setting "StandardFont"
// replaces the face (not the character set) when it names an installed font exactly. Every step that
// fails is skipped.
void LoadStandardFonts();

// What the window layer does after a shared font object changed: every live control that holds the
// object takes its font again. The window layer installs it when a control first takes a shared
// font (Fonts::ApplySharedFont); until then no control holds one and a change reaches none.
using FontChangeHandler = std::function<void(const UserInterfaceFont& font)>;
void InstallFontChangeHandler(FontChangeHandler handler);
// Tells the installed handler that the object changed; nothing when none is installed.
void FontChanged(const UserInterfaceFont& font);

} // namespace Fonts
