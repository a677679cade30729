/*
 * Draws one glyph's HP-GL text as a chain of relative moves through the glyph transform. The scan
 * looks for two adjacent letters, lets the known P mnemonics set the pen or the coordinate mode,
 * and plots the pairs that follow. The pen position is tracked here in unscaled glyph units, so
 * that absolute targets can be turned into differences.
 */
#include "plotlib/engine/HpglGlyphs.h"

#include "plotlib/engine/CharacterClasses.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/Transform.h"
#include "plotlib/engine/Underline.h"

#include <charconv>
#include <string_view>

namespace Engine {

namespace {

bool IsSeparator(char c) {
    return c == ',' || c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

// Reads the next number of the statement's parameter list; false at its end.
bool NextNumber(std::string_view text, size_t& at, double& value) {
    while (at < text.size() && IsSeparator(text[at])) {
        ++at;
    }
    if (at >= text.size() || IsLetter(text[at]) || text[at] == ';') {
        return false;
    }
    const char* first = text.data() + at;
    // std::from_chars accepts a minus sign but no leading plus.
    if (*first == '+') {
        ++first;
    }
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc()) {
        return false;
    }
    at = static_cast<size_t>(end - text.data());
    return true;
}

} // namespace

int16_t RenderHpglGlyph(const char* text, size_t length, double scale, UserVector offset) {
    const std::string_view glyph(text, length);
    const auto move = [&](UserVector v) {
        Underline::DrawPendingUnderlineIfOn();
        return Geometry::MoveByUserVector({v.x * scale, v.y * scale}, &Transforms::Glyph());
    };
    // The offset is not counted in pen, so the glyph's own origin lies at the offset.
    int16_t result = move(offset);
    UserVector pen = {};
    bool relative = false;
    size_t at = 0;
    while (at + 1 < glyph.size()) {
        if (!IsLetter(glyph[at]) || !IsLetter(glyph[at + 1])) {
            ++at;
            continue;
        }
        const char first = ToCapital(glyph[at]);
        const char second = ToCapital(glyph[at + 1]);
        at += 2;
        if (first != 'P') {
            continue;
        }
        if (second == 'U' || second == 'D') {
            Geometry::SetPenState(second == 'D' ? 3 : 0);
        } else if (second == 'A' || second == 'R') {
            relative = second == 'R';
        } else {
            continue;
        }
        double x = 0;
        double y = 0;
        // A last x without a y is read and dropped.
        while (NextNumber(glyph, at, x) && NextNumber(glyph, at, y)) {
            // With the pen at (10,5), the pair 30,5 moves by (20,0) in absolute mode and by (30,5)
            // in relative mode.
            const UserVector target = relative ? UserVector{pen.x + x, pen.y + y} : UserVector{x, y};
            result = move({target.x - pen.x, target.y - pen.y});
            pen = target;
        }
    }
    Geometry::SetPenState(0);
    return result;
}

} // namespace Engine
