/*
 * Produces the faces and images of toolbar buttons from their table positions. SignFaces is called
 * first for a whole toolbar, and each face is then passed with its position to ButtonImage or
 * ButtonIcon, where a picture takes precedence over the sign.
 */
#include "shell/FormatToolbarPositions.h"

#include "shell/GlyphIcons.h"
#include "shell/ToolbarPictures.h"

namespace FormatToolbarPositions {

namespace {

QString SignOf(const Position& position) {
    return QString::fromUtf8(position.sign.data(), static_cast<qsizetype>(position.sign.size()));
}

} // namespace

std::vector<QFont> SignFaces(std::span<const Position> positions, const QFont& base, int pixels, int room) {
    std::vector<GlyphIcons::Sign> signs;
    // Separators and placeholders are passed on too: they keep result index and position index
    // equal, and being ungrouped they end a run of grouped signs.
    for (const Position& position : positions)
        signs.push_back({SignOf(position), position.style == Style::Group});
    return GlyphIcons::SignFaces(base, signs, pixels, room);
}

QPixmap ButtonImage(const Position& position, const QFont& face, int size, const QColor& ink) {
    return ToolbarPictures::Has(position.key) ? ToolbarPictures::Draw(position.key, size)
                                              : GlyphIcons::SignImage(SignOf(position), face, size, ink);
}

QIcon ButtonIcon(const Position& position, const QFont& face, int size, const QColor& ink) {
    return ToolbarPictures::Has(position.key) ? ToolbarPictures::Icon(position.key)
                                              : QIcon(ButtonImage(position, face, size, ink));
}

} // namespace FormatToolbarPositions
