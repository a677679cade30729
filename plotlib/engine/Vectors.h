#pragma once

#include <cstdint>

// Plain value types of the geometry engine: vectors and points in internal units (1/25600 mm) or in
// user millimetres, segments and boxes.

struct IntVector {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const IntVector&, const IntVector&) = default;
};

struct UserVector {
    double x = 0.0;
    double y = 0.0;
};

struct Segment {
    IntVector Start;
    IntVector End;
};

// left, bottom, right, top; inclusive
struct Box {
    int32_t Left = 0;
    int32_t Bottom = 0;
    int32_t Right = 0;
    int32_t Top = 0;
    friend bool operator==(const Box&, const Box&) = default;
};
