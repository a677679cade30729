#pragma once
// Range selections: from the current marking to the end of its group (Lines), over its run of empty
// markings (LinesFilled) or of filled markings in its format (LinesMatching), the Shift-click
// rectangle from the anchor (MouseDown), the drag rectangle (MouseUp), and a strip's markings of the
// current one's size for a paste. Three families differ in the labels that form one group:
//   endless  labels without their own layout, of one name, over the following segments of one element;
//   strip    "Strip" labels of one name and separators, over those segments, linear markings only;
//   tag      labels with their own layout (containers), of one name, in the current segment only.
// None reports an error itself: an index outside an array is raised to the calling handler.

namespace Highlighting {

enum class Family { Endless, Strip, Tag };
// The family of the current label: "Strip", else a label with its own layout, else endless.
Family FamilyOfCurrentLabel();

enum class Run {
    Lines,         // every entry
    LinesFilled,   // up to the first filled one
    LinesMatching, // up to the first empty one or one of another format
};
void HighlightRun(Family family, Run run);
void HighlightMouseDown(Family family);
void HighlightMouseUp(Family family);

inline void HighlightEndlessLines() {
    HighlightRun(Family::Endless, Run::Lines);
}
inline void HighlightEndlessLinesFilled() {
    HighlightRun(Family::Endless, Run::LinesFilled);
}
inline void HighlightEndlessLinesMatching() {
    HighlightRun(Family::Endless, Run::LinesMatching);
}
inline void HighlightEndlessMouseDown() {
    HighlightMouseDown(Family::Endless);
}
inline void HighlightEndlessMouseUp() {
    HighlightMouseUp(Family::Endless);
}
inline void HighlightStripLines() {
    HighlightRun(Family::Strip, Run::Lines);
}
inline void HighlightStripLinesFilled() {
    HighlightRun(Family::Strip, Run::LinesFilled);
}
inline void HighlightStripLinesMatching() {
    HighlightRun(Family::Strip, Run::LinesMatching);
}
inline void HighlightStripMouseDown() {
    HighlightMouseDown(Family::Strip);
}
inline void HighlightStripMouseUp() {
    HighlightMouseUp(Family::Strip);
}
inline void HighlightTagLines() {
    HighlightRun(Family::Tag, Run::Lines);
}
inline void HighlightTagLinesFilled() {
    HighlightRun(Family::Tag, Run::LinesFilled);
}
inline void HighlightTagLinesMatching() {
    HighlightRun(Family::Tag, Run::LinesMatching);
}
inline void HighlightTagMouseDown() {
    HighlightMouseDown(Family::Tag);
}
inline void HighlightTagMouseUp() {
    HighlightMouseUp(Family::Tag);
}

// Selects the linear entries of the strips of the current label's name, from the current marking on,
// whose size is the current marking's.
void HighlightStripLinesForPaste();

} // namespace Highlighting
