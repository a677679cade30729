#pragma once
// The format blocks embedded in every straight and radial marking. Their rules (defaults, text origin,
// radial layout) belong to the marking editor; the records live here, below the model's project tree
// that holds them, because the data access stores marking defaults. Assignment copies everything (font name
// and value arrays included).

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// A growable two-dimensional array indexed (line, character), zero-based. The elements are kept with
// the first (line) index varying fastest, the order in which the project file stores them.
template <class T> class DynamicArray2D {
public:
    int32_t Lines() const { return lines_; }
    int32_t Characters() const { return characters_; }
    bool Empty() const { return values_.empty(); }
    // Redimensions the array, keeping the elements that stay inside the new bounds.
    void Resize(int32_t lines, int32_t characters) {
        std::vector<T> resized(static_cast<size_t>(lines) * static_cast<size_t>(characters));
        for (int32_t c = 0; c < std::min(characters, characters_); ++c)
            for (int32_t l = 0; l < std::min(lines, lines_); ++l)
                resized[static_cast<size_t>(l) + static_cast<size_t>(lines) * static_cast<size_t>(c)] =
                    (*this)(l, c);
        values_ = std::move(resized);
        lines_ = lines;
        characters_ = characters;
    }
    void Erase() { *this = DynamicArray2D(); }
    T& operator()(int32_t line, int32_t character) { return values_.at(Index(line, character)); }
    const T& operator()(int32_t line, int32_t character) const { return values_.at(Index(line, character)); }
    // The elements in storage order (line fastest).
    const std::vector<T>& Values() const { return values_; }
    bool operator==(const DynamicArray2D&) const = default;

private:
    size_t Index(int32_t line, int32_t character) const {
        if (line < 0 || line >= lines_ || character < 0 || character >= characters_)
            return values_.size(); // out of range: at() throws
        return static_cast<size_t>(line) + static_cast<size_t>(lines_) * static_cast<size_t>(character);
    }
    int32_t lines_ = 0;
    int32_t characters_ = 0;
    std::vector<T> values_;
};

// The fields the straight and the radial format share: the lines, the font and the device settings.
// The project file stores them from LineCount on, with the format's Rotation (radial: Direction)
// between LinePitch and Margin; the readers and writers name each field, so the order here is free.
struct MarkingFormatCore {
    int16_t LineCount = 0;
    int32_t LinePitch = 0;
    int32_t Margin = 0;
    int32_t Alignment = 0; // 0 left, 2 right, 6 centred
    std::string FontName;
    int32_t FontHeight = 0; // 1/10 mm
    int32_t CellHeight = 0;
    int32_t CharWidth = 0;
    int32_t FontWidth = 0; // percent
    int32_t CharSet = 0;
    int32_t Bold = 0;
    int32_t Italic = 0;
    int32_t Underline = 0;
    int16_t Inverse = 0;
    int32_t PlotterPen = 0;
    int32_t PlotterSpeed = 0;
    int32_t EngravingTool = 0;
    int32_t EngravingSpeed = 0;
    int32_t RotationSpeed = 0;
    int32_t ImmersionSpeed = 0;
    bool operator==(const MarkingFormatCore&) const = default;
};

// The format of a straight marking. Positions are micrometres in the marking's own frame (from its
// lower-left corner, y upward).
struct MarkingFormat : MarkingFormatCore {
    int32_t TextX = 0;
    int32_t TextY = 0;
    int32_t OriginX = 0;
    int32_t OriginY = 0;
    int32_t Rotation = 0; // tenths of a degree: 0, 900, 1800, 2700
    bool operator==(const MarkingFormat&) const = default;
};

// The format of a marking on a ring segment: per-character layout arrays in place of the reference
// points, and Direction in place of Rotation.
struct RadialMarkingFormat : MarkingFormatCore {
    DynamicArray2D<int32_t> ValueList1;
    DynamicArray2D<int32_t> ValueList2;
    DynamicArray2D<int32_t> ValueList3;
    DynamicArray2D<int32_t> ValueList4;
    DynamicArray2D<int32_t> ValueList5;
    int32_t Direction = 0; // 0 clockwise, 1 anticlockwise
    bool operator==(const RadialMarkingFormat&) const = default;
};
