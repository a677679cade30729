// The writer of the 5.2 layout, field by field in the order the reader takes them.

#include "platform/error/QuotedText.h"
#include "projectfiles/ProjectFileBytes.h"
#include "projectfiles/ProjectFileFormat.h"

#include <algorithm>
#include <type_traits>

namespace ProjectFile {

namespace {

// Project drives one walk through the records, and Array hands each item of a vector to the method
// for its type, down to the single marking. The calls to out_ are the layout itself: moving,
// adding or dropping one shifts whatever is taken after it. The at_ member follows the walk so
// that MarkingLinePlace can name an over-long line. One writer serves one project, because Project
// gives its buffer away.
class RecordWriter {
public:
    explicit RecordWriter(int32_t codePage) : out_(codePage) {}

    std::string Project(const ProjectRecord& project) {
        // Room for 65536 bytes at the start saves a small project repeated regrowth; a larger one
        // still grows as needed.
        out_.Buffer().reserve(1 << 16);
        out_.Raw(Header52);
        out_.I16(project.Modified);
        out_.Text(project.FileName, "FileName");
        out_.Text(project.DeviceType, "DeviceType");
        out_.I32(project.LastBasePlate);
        out_.I32(project.LastPicture);
        Array(project.BasePlates, "base plates", &RecordWriter::BasePlate);
        Array(project.Pictures, "pictures", &RecordWriter::Picture);
        // Without the move the return would copy the bytes, as the buffer is part of out_ and no
        // local. The writer is used up afterwards.
        return std::move(out_.Buffer());
    }

private:
    template <class T>
    void Array(const std::vector<T>& items, std::string_view what, void (RecordWriter::*element)(const T&)) {
        out_.ArrayHeader(items.size(), what);
        for (const T& item : items)
            (this->*element)(item);
    }

    void Picture(const std::string& path) { out_.Text(path, "picture path"); }

    // The marking line as the operator finds it: its tag, label, element and base plate, each counted
    // from 1 (entry k of a label's markings belongs to tag k mod tags, as its k div tags-th marking).
    std::string MarkingLinePlace(std::size_t line, bool radial) const {
        // At least 1, since a label without tags would otherwise divide by zero. With 3 tags,
        // index 7 gives marking 7 / 3 + 1 = 3 of tag 7 % 3 + 1 = 2; with no tags it gives marking
        // 8 of tag 1.
        const std::size_t tags = std::max<std::size_t>(at_.label->TagPositions.size(), 1);
        const std::string& plate =
            at_.basePlate->Caption.empty() ? at_.basePlate->BasePlateName : at_.basePlate->Caption;
        // The line index and the marking index start at 0 and get 1 added here; at_.segment does
        // not, because Segment has counted it from 1.
        return std::string(radial ? "radial " : "") + "marking line " + std::to_string(line + 1) +
               " of marking " + std::to_string(at_.marking / tags + 1) + " of tag " +
               std::to_string(at_.marking % tags + 1) + " of the label " + Quoted(at_.label->LabelName) +
               " (element " + Quoted(at_.element->ElementName) + " in slot " + std::to_string(at_.segment) +
               " of the base plate " + Quoted(plate) + ")";
    }

    void BasePlate(const BasePlateRecord& plate) {
        at_.basePlate = &plate;
        // Each base plate counts its slots afresh; Segment raises the count before it writes, so
        // the first one is slot 1.
        at_.segment = 0;
        out_.Text(plate.BasePlateName, "BasePlateName");
        out_.Text(plate.Caption, "base plate Caption");
        out_.I32(plate.ViewX);
        out_.I32(plate.ViewY);
        out_.F32(plate.Zoom);
        Array(plate.Segments, "segments", &RecordWriter::Segment);
    }

    void Segment(const SegmentRecord& segment) {
        at_.element = &segment;
        ++at_.segment;
        out_.Text(segment.ElementName, "ElementName");
        out_.I16(segment.Selected);
        out_.I16(segment.Matching);
        out_.I32(segment.FixtureID);
        out_.I16(segment.UserDefined);
        out_.Text(segment.ManufacturerName, "ManufacturerName");
        // A braced list needs one common type, so 32-bit and 16-bit fields stand in separate
        // loops, and the order inside the braces is the order in the file.
        for (int32_t value : {segment.Left, segment.Top, segment.Right, segment.Bottom, segment.VisibleLeft,
                              segment.VisibleTop, segment.VisibleRight, segment.VisibleBottom})
            out_.I32(value);
        Array(segment.Labels, "labels", &RecordWriter::Label);
        out_.Text(segment.Engraving.EngravingMaterial, "EngravingMaterial");
        out_.Text(segment.Engraving.ReservedText, "engraving tool type");
        out_.I32(segment.Engraving.ReservedValue);
        out_.I32(segment.Engraving.FrameImmersionDepth);
    }

    void Label(const LabelRecord& label) {
        out_.Text(label.LabelName, "LabelName");
        out_.Text(label.LabelType, "LabelType");
        out_.I32(label.Left);
        out_.I32(label.Top);
        for (int16_t value : {label.HasLayout, label.DesignerHighlight, label.FrameType, label.Orientation})
            out_.I16(value);
        out_.I32(label.Radius);
        for (int16_t value : {label.HasMarkings, label.HasRadialMarkings, label.HasShapes,
                              label.HasSeparators, label.HasDrillings, label.VCount, label.HCount})
            out_.I16(value);
        out_.I32(label.VPitch);
        out_.I32(label.HPitch);
        out_.I16(label.LastTagInUse);
        Array(label.TagPositions, "tags", &RecordWriter::Tag);
        // Set before the markings, since MarkingLinePlace reads the label's tags and name through
        // it.
        at_.label = &label;
        at_.marking = 0;
        Array(label.Markings, "markings", &RecordWriter::Marking);
        // Radial markings are an array of their own, so their index starts at 0 again instead of
        // running on from the markings.
        at_.marking = 0;
        Array(label.RadialMarkings, "radial markings", &RecordWriter::RadialMarking);
        Array(label.Shapes, "shapes", &RecordWriter::Shape);
        Array(label.Separators, "separators", &RecordWriter::Separator);
        Array(label.Drillings, "drillings", &RecordWriter::Drilling);
        out_.Text(label.ReservedText, "label reserved text");
    }

    void Tag(const TagPosition& tag) {
        out_.I16(tag.Selected);
        out_.I16(tag.Filled);
        for (int32_t value : {tag.Left, tag.Top, tag.Right, tag.Bottom})
            out_.I32(value);
    }

    // Serves both kinds of marking with the part of the format they share. What comes before
    // LineCount differs, so Marking and RadialMarking write that themselves: text and origin
    // coordinates in one, five value arrays in the other.
    template <class Format> void FormatFromLineCount(const Format& format) {
        out_.I16(format.LineCount);
        out_.I32(format.LinePitch);
        // One 32-bit place in the layout holds Rotation for a marking and Direction for a radial
        // one. The branch not taken is discarded at compile time, so a format type needs just one
        // of the two members.
        if constexpr (std::is_same_v<Format, MarkingFormat>)
            out_.I32(format.Rotation);
        else
            out_.I32(format.Direction);
        out_.I32(format.Margin);
        out_.I32(format.Alignment);
        out_.Text(format.FontName, "FontName");
        for (int32_t value : {format.FontHeight, format.CellHeight, format.CharWidth, format.FontWidth,
                              format.CharSet, format.Bold, format.Italic, format.Underline})
            out_.I32(value);
        out_.I16(format.Inverse);
        for (int32_t value : {format.PlotterPen, format.PlotterSpeed, format.EngravingTool,
                              format.EngravingSpeed, format.RotationSpeed, format.ImmersionSpeed})
            out_.I32(value);
    }

    // Writes the lines without a count ahead of them, unlike Array. The full place is put together
    // just for a line above MaxMarkingLineBytes, which saves building that text for the ordinary
    // ones.
    void Lines(const MarkingLines& lines, bool radial) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            out_.Bytes(lines[i],
                       lines[i].size() > MaxMarkingLineBytes ? MarkingLinePlace(i, radial) : "marking line");
        // Raised after the last line, so that the index names the current marking while its lines
        // are written.
        ++at_.marking;
    }

    void Marking(const MarkingRecord& marking) {
        for (int16_t value :
             {marking.MarkingNo, marking.Selected, marking.Filled, marking.Matching, marking.HasPicture})
            out_.I16(value);
        for (int32_t value : {marking.Left, marking.Top, marking.Right, marking.Bottom, marking.Format.TextX,
                              marking.Format.TextY, marking.Format.OriginX, marking.Format.OriginY})
            out_.I32(value);
        FormatFromLineCount(marking.Format);
        const MarkingPicture& picture = marking.Picture;
        for (int32_t value : {picture.PictureIndex, picture.PictureFitsHeight, picture.PictureAlignment})
            out_.I32(value);
        out_.I16(picture.PictureMirrorX);
        out_.I16(picture.PictureMirrorY);
        for (int32_t value :
             {picture.PictureLeft, picture.PictureTop, picture.PictureWidth, picture.PictureHeight})
            out_.I32(value);
        Lines(marking.Lines, false);
    }

    // The header carries both dimensions, and the values follow as one flat run in the order
    // Values() holds them.
    void Values(const DynamicArray2D<int32_t>& values) {
        out_.ValueArrayHeader(values.Lines(), values.Characters());
        for (int32_t value : values.Values())
            out_.I32(value);
    }

    void RadialMarking(const RadialMarkingRecord& marking) {
        for (int16_t value : {marking.MarkingNo, marking.Selected, marking.Filled, marking.Matching})
            out_.I16(value);
        for (int32_t value : {marking.CenterX, marking.CenterY, marking.DegreesBegin, marking.DegreesEnd,
                              marking.InnerLeft, marking.InnerTop, marking.InnerRight, marking.InnerBottom,
                              marking.OuterLeft, marking.OuterTop, marking.OuterRight, marking.OuterBottom,
                              marking.StartX, marking.StartY, marking.EndX, marking.EndY})
            out_.I32(value);
        // Pointers keep the five arrays from being copied into the braced list.
        for (const auto* values :
             {&marking.Format.ValueList1, &marking.Format.ValueList2, &marking.Format.ValueList3,
              &marking.Format.ValueList4, &marking.Format.ValueList5})
            Values(*values);
        FormatFromLineCount(marking.Format);
        Lines(marking.Lines, true);
    }

    void Shape(const ShapeRecord& shape) {
        for (int32_t value : {shape.Left, shape.Top, shape.Right, shape.Bottom})
            out_.I32(value);
        out_.I16(shape.FrameType);
    }

    void Separator(const SeparatorRecord& separator) {
        for (int32_t value : {separator.Left, separator.Top, separator.Right, separator.Bottom})
            out_.I32(value);
    }

    void Drilling(const DrillingRecord& drilling) {
        for (int32_t value : {drilling.Left, drilling.Top, drilling.Right, drilling.Bottom})
            out_.I32(value);
        out_.I16(drilling.FrameType);
    }

    ByteWriter out_;
    // Where the writer stands: the base plate, the element and its slot (from 1), the label and the
    // index of the marking in its label's array.
    struct Place {
        // The pointers borrow from the caller's project and own nothing. They are set as the walk
        // enters each record, so MarkingLinePlace may be called just while a label's markings are
        // written.
        const BasePlateRecord* basePlate = nullptr;
        const SegmentRecord* element = nullptr;
        std::size_t segment = 0;
        const LabelRecord* label = nullptr;
        std::size_t marking = 0;
    } at_;
};

} // namespace

// Gives the bytes, or no value with the cause in reason; on success reason keeps what it held.
// Exceptions other than ProjectFileUnwritable, such as a failed allocation, go on to the caller.
std::optional<std::string> Write(const ProjectRecord& project, int32_t codePage, std::string& reason) {
    try {
        return RecordWriter(codePage).Project(project);
    } catch (const ProjectFileUnwritable& failure) {
        reason = failure.what();
        return std::nullopt;
    }
}

} // namespace ProjectFile
