#pragma once
// Typing into the selected tag: every character typed while the drawing surface has the keyboard
// focus goes into the current line (CurrentLine) of the one selected marking, Backspace deletes and a
// line break (code 13, from Alt+Enter) moves to the marking's next line. The first character gives an
// empty marking the working format, every key measures the marking and leaves the project modified,
// and a character too tall for the marking is refused with msg066. Typing records no undo step.
// Character codes are bytes of the working font's code page.

#include "mainwindow/SurfaceMouse.h"

#include <cstdint>
#include <string>

namespace MainWindow {

// A line of a marking, by its position.
struct TypedLine {
    int32_t project = -1;
    int32_t basePlate = -1;
    int32_t segment = -1;
    int32_t label = -1;
    int32_t marking = -1;
    int32_t line = -1;
    bool radial = false;
    bool operator==(const TypedLine&) const = default;
};

// Where the last character typed went (Hebrew letters go in front): Backspace removes from that end
// of the line while the line is still current.
struct SurfaceTypingState {
    TypedLine last;
    bool lastInFront = false;
};

// The key-press step: text (UTF-8) is converted into the working font's code page and each byte is
// typed, when the surface has the focus, no designer is open, the zoom tool is off and exactly one
// tag is selected. A character the code page lacks is not typed; line breaks are not typed here.
void SurfaceKeyPress(SurfaceWindow& window, SurfaceTypingState& state, const std::string& text);
// One character code into the current marking, straight or radial by RadialMarkingMode.
void TypeIntoSelectedTag(SurfaceWindow& window, SurfaceTypingState& state, int16_t code);
void TypeIntoMarking(SurfaceWindow& window, SurfaceTypingState& state, int16_t code);
void TypeIntoRadialMarking(SurfaceWindow& window, SurfaceTypingState& state, int16_t code);

} // namespace MainWindow
