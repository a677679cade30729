/*
 * Builds an old project file as one string by joining small pieces front to back, so the order of
 * the operands is the order of the fields in the file. Number and text writers form the bottom,
 * element writers for tags, markings, labels and segments join their results, and an array writer
 * puts a descriptor before the elements. The segment and base plate writers take the label writer
 * as an argument, which lets both versions share them while their labels differ. Nothing is
 * checked and no state is kept between calls.
 */
#include "tests/projectfiles/OldLayoutWriter.h"

#include <cstring>

namespace OldLayout {

namespace {

// Copies the bits of the float unchanged instead of converting its value: 1.0 has the bits
// 0x3F800000 and is written as 00 00 80 3F.
std::string F32(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return I32(bits);
}

// An array starts with its 16-bit number of dimensions. An empty one is just that number, 0, in 2
// bytes; otherwise 1, the 32-bit count and the lower bound 0 take 10 bytes before the elements.
// Two tags thus begin 01 00, 02 00 00 00, 00 00 00 00.
template <class T, class F> std::string Array(const std::vector<T>& items, F element) {
    if (items.empty())
        return I16(0);
    std::string out = I16(1) + I32(static_cast<int64_t>(items.size())) + I32(0);
    for (const auto& item : items)
        out += element(item);
    return out;
}

std::string Rect(int32_t a, int32_t b, int32_t c, int32_t d) {
    return I32(a) + I32(b) + I32(c) + I32(d);
}

std::string Tag(const TagPosition& t) {
    return I16(t.Selected) + I16(t.Filled) + Rect(t.Left, t.Top, t.Right, t.Bottom);
}
std::string Shape(const ShapeRecord& s) {
    return Rect(s.Left, s.Top, s.Right, s.Bottom) + I16(s.FrameType);
}
std::string Separator(const SeparatorRecord& s) {
    return Rect(s.Left, s.Top, s.Right, s.Bottom);
}
std::string Drilling(const DrillingRecord& d) {
    return Rect(d.Left, d.Top, d.Right, d.Bottom) + I16(d.FrameType);
}

// No count goes before the lines, because a marking has a fixed number of them. An empty line
// still takes the 2 bytes of its length.
std::string Lines(const MarkingLines& lines) {
    std::string out;
    for (const auto& line : lines)
        out += Str(line);
    return out;
}

// The head is whatever the caller's record stores before LineCount: four numbers for a plain
// marking, far more for a radial one. With inverse false the 16-bit field between Underline and
// PlotterPen is left out, which moves the six fields after it forward by 2 bytes.
std::string FormatTail(const std::string& head, const MarkingFormat& f, bool inverse) {
    std::string out = head + I16(f.LineCount) + I32(f.LinePitch) + I32(f.Rotation) + I32(f.Margin) +
                      I32(f.Alignment) + Str(f.FontName) + I32(f.FontHeight) + I32(f.CellHeight) +
                      I32(f.CharWidth) + I32(f.FontWidth) + I32(f.CharSet) + I32(f.Bold) + I32(f.Italic) +
                      I32(f.Underline);
    if (inverse)
        out += I16(f.Inverse);
    return out + I32(f.PlotterPen) + I32(f.PlotterSpeed) + I32(f.EngravingTool) + I32(f.EngravingSpeed) +
           I32(f.RotationSpeed) + I32(f.ImmersionSpeed);
}

// With an empty font name and empty lines a marking takes 162 bytes: 10 for the five 16-bit
// fields, 16 for the rectangle, 94 for the format, 32 for the picture and 10 for the line lengths.
std::string Marking(const MarkingRecord& m) {
    const auto& p = m.Picture;
    return I16(m.MarkingNo) + I16(m.Selected) + I16(m.Filled) + I16(m.Matching) + I16(m.HasPicture) +
           Rect(m.Left, m.Top, m.Right, m.Bottom) +
           FormatTail(Rect(m.Format.TextX, m.Format.TextY, m.Format.OriginX, m.Format.OriginY), m.Format,
                      true) +
           I32(p.PictureIndex) + I32(p.PictureFitsHeight) + I32(p.PictureAlignment) + I16(p.PictureMirrorX) +
           I16(p.PictureMirrorY) + Rect(p.PictureLeft, p.PictureTop, p.PictureWidth, p.PictureHeight) +
           Lines(m.Lines);
}

// Without HasPicture, the picture block and Inverse, the record is 2 + 32 + 2 = 36 bytes shorter
// than a 5.1 marking with the same texts.
std::string Marking50(const MarkingRecord& m) {
    return I16(m.MarkingNo) + I16(m.Selected) + I16(m.Filled) + I16(m.Matching) +
           Rect(m.Left, m.Top, m.Right, m.Bottom) +
           FormatTail(Rect(m.Format.TextX, m.Format.TextY, m.Format.OriginX, m.Format.OriginY), m.Format,
                      false) +
           Lines(m.Lines);
}

// Just 0 x 0 counts as empty here. A 3 x 0 array keeps its full 18-byte descriptor with no values
// after it, so its line count is not lost. The line index runs fastest: a 2 x 3 array is stored as
// (0,0), (1,0), (0,1), (1,1), (0,2), (1,2).
std::string Values(const DynamicArray2D<int32_t>& v) {
    if (v.Lines() == 0 && v.Characters() == 0)
        return I16(0);
    std::string out = I16(2) + I32(v.Lines()) + I32(0) + I32(v.Characters()) + I32(0);
    for (int32_t c = 0; c < v.Characters(); ++c)
        for (int32_t l = 0; l < v.Lines(); ++l)
            out += I32(v(l, c));
    return out;
}

std::string Radial(const RadialMarkingRecord& m) {
    const auto& f = m.Format;
    // The radial format is copied into a plain one so that FormatTail can write both. Direction
    // goes into Rotation, whose place in the file it shares. TextX, TextY and the origin stay
    // unset because the tail does not write them.
    MarkingFormat tail;
    tail.LineCount = f.LineCount;
    tail.LinePitch = f.LinePitch;
    tail.Rotation = f.Direction;
    tail.Margin = f.Margin;
    tail.Alignment = f.Alignment;
    tail.FontName = f.FontName;
    tail.FontHeight = f.FontHeight;
    tail.CellHeight = f.CellHeight;
    tail.CharWidth = f.CharWidth;
    tail.FontWidth = f.FontWidth;
    tail.CharSet = f.CharSet;
    tail.Bold = f.Bold;
    tail.Italic = f.Italic;
    tail.Underline = f.Underline;
    tail.Inverse = f.Inverse;
    tail.PlotterPen = f.PlotterPen;
    tail.PlotterSpeed = f.PlotterSpeed;
    tail.EngravingTool = f.EngravingTool;
    tail.EngravingSpeed = f.EngravingSpeed;
    tail.RotationSpeed = f.RotationSpeed;
    tail.ImmersionSpeed = f.ImmersionSpeed;
    // The five value arrays belong to the head: they stand before LineCount, not after the format.
    const std::string head = I16(m.MarkingNo) + I16(m.Selected) + I16(m.Filled) + I16(m.Matching) +
                             I32(m.CenterX) + I32(m.CenterY) + I32(m.DegreesBegin) + I32(m.DegreesEnd) +
                             Rect(m.InnerLeft, m.InnerTop, m.InnerRight, m.InnerBottom) +
                             Rect(m.OuterLeft, m.OuterTop, m.OuterRight, m.OuterBottom) + I32(m.StartX) +
                             I32(m.StartY) + I32(m.EndX) + I32(m.EndY) + Values(f.ValueList1) +
                             Values(f.ValueList2) + Values(f.ValueList3) + Values(f.ValueList4) +
                             Values(f.ValueList5);
    return FormatTail(head, tail, true) + Lines(m.Lines);
}

// Stops before the Has flags, because the two versions store different sets of them.
std::string LabelHead(const LabelRecord& l) {
    return Str(l.LabelName) + Str(l.LabelType) + I32(l.Left) + I32(l.Top) + I16(l.HasLayout) +
           I16(l.DesignerHighlight) + I16(l.FrameType) + I16(l.Orientation) + I32(l.Radius);
}

std::string LabelGrid(const LabelRecord& l) {
    return I16(l.VCount) + I16(l.HCount) + I32(l.VPitch) + I32(l.HPitch) + I16(l.LastTagInUse);
}

std::string LabelComponents(const LabelRecord& l) {
    return Array(l.Shapes, Shape) + Array(l.Separators, Separator) + Array(l.Drillings, Drilling);
}

std::string Label(const LabelRecord& l) {
    return LabelHead(l) + I16(l.HasMarkings) + I16(l.HasRadialMarkings) + I16(l.HasShapes) +
           I16(l.HasSeparators) + I16(l.HasDrillings) + LabelGrid(l) + Array(l.TagPositions, Tag) +
           Array(l.Markings, Marking) + Array(l.RadialMarkings, Radial) + LabelComponents(l) +
           Str(l.ReservedText);
}

// The two closing texts are fixed and do not come from the record, so a reader that took them over
// would show it in the converted label.
std::string Label50(const LabelRecord& l) {
    return LabelHead(l) + I16(l.HasMarkings) + I16(l.HasShapes) + I16(l.HasSeparators) + I16(l.HasDrillings) +
           LabelGrid(l) + Array(l.TagPositions, Tag) + Array(l.Markings, Marking50) + LabelComponents(l) +
           Str("unused 1") + Str("unused 2");
}

// Selected is followed directly by FixtureID; the current layout has the 16-bit Matching between
// them.
template <class L> std::string Segment51(const SegmentRecord& s, L label) {
    return Str(s.ElementName) + I16(s.Selected) + I32(s.FixtureID) + I16(s.UserDefined) +
           Str(s.ManufacturerName) + Rect(s.Left, s.Top, s.Right, s.Bottom) +
           Rect(s.VisibleLeft, s.VisibleTop, s.VisibleRight, s.VisibleBottom) + Array(s.Labels, label) +
           Str(s.Engraving.EngravingMaterial) + Str(s.Engraving.ReservedText) +
           I32(s.Engraving.ReservedValue) + I32(s.Engraving.FrameImmersionDepth);
}

template <class L> std::string BasePlate(const BasePlateRecord& b, L label) {
    return Str(b.BasePlateName) + Str(b.Caption) + I32(b.ViewX) + I32(b.ViewY) + F32(b.Zoom) +
           Array(b.Segments, [&](const SegmentRecord& s) { return Segment51(s, label); });
}

} // namespace

// Keeps the low 16 bits, so signed and unsigned values both fit: -1 and 65535 both give FF FF.
std::string I16(int v) {
    const auto bits = static_cast<uint16_t>(v);
    return std::string{static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
}

// Takes 64 bits so that sizes and raw float bits pass without a sign problem, then keeps the low
// 32: -1 gives FF FF FF FF.
std::string I32(int64_t v) {
    const auto bits = static_cast<uint32_t>(v);
    return std::string{static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
                       static_cast<char>((bits >> 16) & 0xFF), static_cast<char>(bits >> 24)};
}

// The length counts bytes, not characters, and has 16 bits, so a text may hold at most 65535
// bytes.
std::string Str(const std::string& s) {
    return I16(static_cast<int>(s.size())) + s;
}

std::string Write51(const ProjectRecord& p) {
    return "Quillenstrand 5.1 DataFormat" + I16(p.Modified) + Str(p.FileName) + Str(p.DeviceType) +
           I32(p.LastBasePlate) + I32(p.LastPicture) +
           Array(p.BasePlates, [](const BasePlateRecord& b) { return BasePlate(b, Label); }) +
           Array(p.Pictures, Str);
}

// LastBasePlate has 16 bits here and is followed directly by the base plates; LastPicture has no
// place in this layout.
std::string Write50(const ProjectRecord& p) {
    return "Quillenstrand 5.0 DataFormat" + I16(p.Modified) + Str(p.FileName) + Str(p.DeviceType) +
           Str("reserved") + I16(p.LastBasePlate) +
           Array(p.BasePlates, [](const BasePlateRecord& b) { return BasePlate(b, Label50); });
}

} // namespace OldLayout
