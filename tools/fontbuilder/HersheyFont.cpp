/*
 * Reads stroke glyphs from a text file and answers questions about their extent. ReadHersheyFont
 * gathers lines until a record holds as many characters as its count field calls for, then
 * ParseGlyph splits the coordinate pairs into strokes. The extents are computed anew from the
 * strokes at each call through Extreme, so they follow later changes to an outline.
 */
#include "tools/fontbuilder/HersheyFont.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <stdexcept>

namespace {

template <typename Pick> double Extreme(const Outline& outline, Pick pick, bool lowest) {
    double value = lowest ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
    for (const Stroke& stroke : outline.strokes) {
        for (const Point& p : stroke) {
            value = lowest ? std::min(value, pick(p)) : std::max(value, pick(p));
        }
    }
    // An outline without ink reports 0 rather than the start value of the search.
    return outline.HasInk() ? value : 0;
}

Outline ParseGlyph(const std::string& record) {
    const int pairs = std::stoi(record.substr(5, 3));
    const std::string data = record.substr(8);
    if (pairs < 1 || data.size() < static_cast<size_t>(pairs) * 2) {
        throw std::runtime_error("short Hershey record: " + record);
    }
    Outline outline;
    // Letters are offsets from 'R': the pair "MW" gives left -5, right 5 and so an advance of 10.
    outline.left = data[0] - 'R';
    outline.right = data[1] - 'R';
    Stroke stroke;
    for (int i = 1; i < pairs; ++i) {
        const char x = data[static_cast<size_t>(2 * i)];
        const char y = data[static_cast<size_t>(2 * i + 1)];
        if (x == ' ' && y == 'R') {
            // Two pen lifts in a row must not store an empty stroke, as GlyphProgram takes front()
            // of each one.
            if (!stroke.empty()) {
                outline.strokes.push_back(std::move(stroke));
            }
            // clear() gives the moved-from vector a definite empty state.
            stroke.clear();
            continue;
        }
        stroke.push_back({static_cast<double>(x - 'R'), static_cast<double>(y - 'R')});
    }
    if (!stroke.empty()) {
        outline.strokes.push_back(std::move(stroke));
    }
    return outline;
}

} // namespace

double Outline::MinX() const {
    return Extreme(
        *this, [](const Point& p) { return p.x; }, true);
}
double Outline::MaxX() const {
    return Extreme(
        *this, [](const Point& p) { return p.x; }, false);
}
double Outline::MinY() const {
    return Extreme(
        *this, [](const Point& p) { return p.y; }, true);
}
double Outline::MaxY() const {
    return Extreme(
        *this, [](const Point& p) { return p.y; }, false);
}

std::vector<Outline> ReadHersheyFont(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    std::vector<Outline> glyphs;
    std::string record;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        record += line;
        if (record.size() < 8) {
            continue;
        }
        // A count of 3 needs 8 + 6 = 14 characters; a shorter record goes on with the next line.
        const size_t needed = 8 + 2 * static_cast<size_t>(std::stoi(record.substr(5, 3)));
        if (record.size() >= needed) {
            glyphs.push_back(ParseGlyph(record));
            record.clear();
        }
    }
    return glyphs;
}
