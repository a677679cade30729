#pragma once
// The pictures of the toolbar buttons that show a command rather than a sign, by the button's key
// ("btnCut", "btnAlignLeft", ...): each drawn as vectors on a 24-unit square, so that it reads as its
// command at every size a toolbar asks for and looks alike on every desktop. The application toolbar
// and both format toolbars take their pictures from here, so one command shows one picture.

#include <QIcon>
#include <QPixmap>

#include <string_view>

namespace ToolbarPictures {

// Whether the key has a picture.
bool Has(std::string_view key);
// The picture of the key on a transparent square of size pixels; a null pixmap for a key without one.
QPixmap Draw(std::string_view key, int size);
// The picture of the key at the sizes toolbars use; a null icon for a key without one.
QIcon Icon(std::string_view key);

} // namespace ToolbarPictures
