#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Glyphs of a Hershey font file (.jhf): one glyph a line, five characters of number, three of vertex
// count, then pairs of coordinate characters ('R' is 0, y grows downward); the first pair holds the
// left and right bearing, " R" lifts the pen.

struct Point {
    double x;
    double y;
};

using Stroke = std::vector<Point>;

struct Outline {
    double left = 0;  // x of the glyph's start (the left bearing line)
    double right = 0; // x of its end: the advance is right - left
    std::vector<Stroke> strokes;

    bool HasInk() const { return !strokes.empty(); }
    double MinX() const;
    double MaxX() const;
    double MinY() const; // top (y grows downward)
    double MaxY() const;
};

// The glyphs of the file in order; the files of hershey-fonts-data hold the codes 32..126 in order.
std::vector<Outline> ReadHersheyFont(const std::filesystem::path& path);
