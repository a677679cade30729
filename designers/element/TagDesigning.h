#pragma once
// The frame the four designers share: opening the designer that DesignerKind names, the design project
// they hold the element being designed in, and the design area of the chosen support plate. Plain
// code; the designer windows are installed from above (start-up) and reached through SetDesignerWindow.

#include <cstdint>
#include <functional>
#include <string>

namespace TagDesigning {

// A designer window shown modally: projectNo is the project that was current (-1 when none), to be
// made current again at unload; userElementName the stored element to select first, or empty. The
// window's load runs AddDesignProject, its unload RemoveDesignProject(projectNo) and clears
// DesignerOpen.
using DesignerWindow = std::function<void(int32_t projectNo, const std::string& userElementName)>;

// Installs the window of a designer kind (1, 2, 4 or 8); an empty function removes it.
void SetDesignerWindow(int32_t kind, DesignerWindow window);

// Marks a designer open, quietens the main window and shows the window DesignerKind names; returns
// when it has closed. A kind without a window is an error, raised before anything changes. Whatever
// way the window ends, the main window is left out of its designer state.
void OpenDesigner(const std::string& userElementName);

// Appends the design project to Projects and makes it current; the project tree is hidden and the
// undo history emptied.
void AddDesignProject();
// Removes the design project (the current and last entry) and makes previousProject current again
// with its base plate 0; with no other project the main window goes back to its state without one.
void RemoveDesignProject(int32_t previousProject);

// Sets CurrentDesignRect for the support plate of that fixture code (decimal text). "0" or a code the
// catalogue does not list: the whole segment 0 of the design base plate. A text that is no number or a
// failing query shows the error box under "Designer.GetDesignRect"; the fields set so far stay.
void GetDesignRect(const std::string& fixtureId);

} // namespace TagDesigning
