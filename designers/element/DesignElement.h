#pragma once
// The element being designed, held in the ordinary records of the design project (the current
// project while a designer is open): base plate 0 from the catalogue's designer base plates, and its
// segment 0 filled with a stored user element, so that the designer canvas draws it like any element.

#include <cstdint>
#include <string>

namespace TagDesigning {

// Builds base plate 0 of the design project for the base plate type. fullSizeWidth (micrometres, the
// device type's work-area width, or 0) is the width of a base plate whose one segment has none. No
// designer base plate of that type: the design project keeps its base plate. An error (a failing
// query, a segment number outside the rows) shows the error box under "Designer.AddDesignBasePlate";
// the segments filled so far stay.
void AddDesignBasePlate(const std::string& basePlateType, int32_t fullSizeWidth);

// Fills segment 0 of base plate 0 with the user element's labels, ordered by left edge, then top
// edge, with their tags and components. isStrip becomes whether the first label is a strip; an
// element without labels changes nothing. An error (a failing query or builder, an endless label
// without a pitch) shows the error box under "Designer.AddDesignElement"; the labels built so far
// stay.
void AddDesignElement(const std::string& elementName, bool& isStrip);

} // namespace TagDesigning
