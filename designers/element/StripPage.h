#pragma once
// The strip page of the element designer: a strip element is N identical strips on one line of the
// support plate, each made of one to five sections, every section one "Strip" label. Boxes 8 to 18
// hold width, length, count, first position, gap and the section lengths; direction entry 0 lays
// the strips along Y (Orientation 1, Rotation 0), entry 1 along X (6, 90). Plain code over the
// window's StripPageForm; the stored sections are read through StripStore.

#include "data/DesignerState.h"
#include "designers/element/StripPageForm.h"

namespace StripPage {

// Fills the page from the stored sections of the selected element; lstUserLabels must hold its
// placements. An element without sections changes nothing; an error shows the error box under
// "Designer.LoadStripParameter" and keeps what was filled.
void LoadStripParameter(ElementDesigner::StripPageForm& form);
// The page of a new strip element.
void ResetStripParameters(ElementDesigner::StripPageForm& form);
// The section frame only for a strip longer than 1.6 mm, a section box only with a length, the
// partition buttons only on stored, unchanged strips.
void UpdateStripControls(ElementDesigner::StripPageForm& form);
// The partition buttons alone, as a box of the page changes under the operator's typing: the
// section boxes follow an accepted entry only.
void UpdatePartitionButtons(ElementDesigner::StripPageForm& form);
// True when the sizes in the boxes differ from the design element's stored sections (the count of
// sections included); count, first position and gap are not compared.
bool StripGeometryChanged(ElementDesigner::StripPageForm& form);
// cmbDirection's click: the strips are changed, and the controls follow.
void DirectionChanged(ElementDesigner::StripPageForm& form);

// The rest of the strip record whose name, type, Left and Top are set: sizes, counts, pitch
// (length plus gap, each rounded first), orientation, bounding box and the sectionCount section
// lengths, from the boxes and the direction. A box that holds no number raises AppError.
void FillStripRecord(ElementDesigner::StripPageForm& form, LabelGroupParameter& strip);

// A whole number as the lists show positions and fixture numbers; anything else raises AppError.
int32_t ListNumber(const std::string& text);

} // namespace StripPage
