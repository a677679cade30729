#pragma once
// The positions of the two format toolbars, the main window's (30) and the marking editor's (27), in
// one table: they agree up to the reading-direction buttons and part after them. A button's key names
// its command; its image is the command's picture (ToolbarPictures.h) or, for a command without one,
// its sign ("B", "90", an arrow), so that one command looks alike on both toolbars.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace FormatToolbarPositions {

enum class Style { Placeholder, Separator, Check, Group, Plain };

struct Position {
    std::string_view key; // empty for a separator and for a placeholder that only spaces the buttons
    Style style = Style::Separator;
    std::string_view sign; // the sign of a button without a picture of its own
};

namespace Table {

enum On : unsigned { MainWindow = 1, MarkingEditor = 2, Both = MainWindow | MarkingEditor };

struct Row {
    Position position;
    unsigned on;
};

// Both toolbars in order; a group of buttons runs between separators or placeholders.
inline constexpr Row kRows[] = {
    {{"btnFont", Style::Placeholder, ""}, Both},
    {{"", Style::Separator, ""}, Both},
    {{"btnBold", Style::Check, "B"}, Both},
    {{"btnItalic", Style::Check, "I"}, Both},
    {{"btnUnderline", Style::Check, "U"}, Both},
    {{"", Style::Separator, ""}, Both},
    {{"btnAlignLeft", Style::Group, ""}, Both},
    {{"btnAlignCenter", Style::Group, ""}, Both},
    {{"btnAlignRight", Style::Group, ""}, Both},
    {{"", Style::Separator, ""}, Both},
    {{"btnMargin", Style::Placeholder, ""}, Both},
    {{"", Style::Separator, ""}, Both},
    {{"btnAngle000", Style::Group, "0"}, Both},
    {{"btnAngle090", Style::Group, "90"}, Both},
    {{"btnAngle180", Style::Group, "180"}, Both},
    {{"btnAngle270", Style::Group, "270"}, Both},
    {{"", Style::Separator, ""}, Both},
    {{"btnClockwise", Style::Group, "\u21bb"}, Both},
    {{"btnAnticlockwise", Style::Group, "\u21ba"}, Both},
    {{"", Style::Separator, ""}, MainWindow},
    {{"", Style::Placeholder, ""}, MarkingEditor},
    {{"btnLines", Style::Placeholder, ""}, Both},
    {{"", Style::Separator, ""}, Both},
    {{"btnColors", Style::Plain, ""}, MainWindow},
    {{"", Style::Separator, ""}, MainWindow},
    {{"btnSaveAsDefault", Style::Plain, ""}, Both},
    {{"", Style::Separator, ""}, MainWindow},
    {{"", Style::Placeholder, ""}, MarkingEditor},
    {{"btnReset", Style::Plain, ""}, Both},
    {{"", Style::Separator, ""}, MainWindow},
    {{"", Style::Separator, ""}, MainWindow},
    {{"", Style::Placeholder, ""}, MainWindow},
    {{"", Style::Placeholder, ""}, MarkingEditor},
    {{"", Style::Placeholder, ""}, MarkingEditor},
};

template <unsigned toolbar> consteval auto PositionsOn() {
    constexpr auto count = static_cast<std::size_t>(std::count_if(
        std::begin(kRows), std::end(kRows), [](const Row& row) { return (row.on & toolbar) != 0; }));
    std::array<Position, count> positions{};
    std::size_t next = 0;
    for (const Row& row : kRows)
        if ((row.on & toolbar) != 0)
            positions[next++] = row.position;
    return positions;
}

} // namespace Table

// The positions of each toolbar, index 0 its first.
inline constexpr auto kMainWindow = Table::PositionsOn<Table::MainWindow>();
inline constexpr auto kMarkingEditor = Table::PositionsOn<Table::MarkingEditor>();
static_assert(kMainWindow.size() == 30 && kMarkingEditor.size() == 27);

// The face of each position's sign (GlyphIcons::SignFaces): at most pixels high and room pixels across.
std::vector<QFont> SignFaces(std::span<const Position> positions, const QFont& base, int pixels, int room);
// The button's image on a square of size pixels: its command's picture, or its sign in its face and ink.
QPixmap ButtonImage(const Position& position, const QFont& face, int size, const QColor& ink);
// As ButtonImage, the picture at every size a toolbar asks for.
QIcon ButtonIcon(const Position& position, const QFont& face, int size, const QColor& ink);

} // namespace FormatToolbarPositions
