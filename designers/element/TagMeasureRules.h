#pragma once
// The rules of the tag measuring dialog: the operator drives the pen onto the upper-left and the
// lower-right corner of the first label and onto the upper-left corner of the last one; the three
// points give the label size, the first position and the pitch, which Apply writes into the
// designer's boxes. Positions are design-area micrometres, Y pointing down; the device gets
// (x + ox, BedHeight - y - oy). Jog codes are PenJog's. Plain code over ElementDesignerForm and the
// plotter library.

#include "data/DesignerState.h"
#include "designers/element/ElementDesignerState.h"
#include "plotbinding/OutputState.h"

#include <cstdint>
#include <string>

namespace TagMeasure {

inline constexpr int32_t SmallestSize = 1600;
inline constexpr int32_t OffsetMinimum = 1000;

// The device's work-area width for the measuring limits: by type code and designer kind (the pen
// plotter's in the plotter designer), 0 for a type code the table does not know.
int32_t WorkAreaWidth(int32_t typeCode, int32_t designerKind);

struct Values {
    int32_t labelSizeX = 0, labelSizeY = 0;
    int32_t labelCountX = 0, labelCountY = 0;
    int32_t pitchX = 0, pitchY = 0;
    int32_t firstLeft = 0, firstTop = 0;
    int32_t firstRight = 0, firstBottom = 0;
    int32_t lastLeft = 0, lastTop = 0;
    int32_t loadedSize1 = 0, loadedSize2 = 0;
    int32_t stepSize = 0;
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool CancelMeasure = true;
};

// Which commands are usable. Jog buttons per point (first upper-left, first lower-right, last
// upper-left) and direction (left, right, up, down).
struct Controls {
    bool goTo[3] = {};
    bool jog[3][4] = {};
    bool apply = false;
    bool pen = true;
    int32_t step = 0; // the preselected step option, 0 for 10 mm, 2 for 0.1 mm
};

// Where the dialog meets the device and the designer; the window and the tests supply it.
struct Environment {
    ElementDesigner::ElementDesignerForm& form;
    PlotterInfo plotter;
    DesignRect area;
    int32_t designerKind = 0;
    int32_t originX = 0; // the design area's origin on the device: segment position plus offsets
    int32_t originY = 0;
};

// The design area's origin on the device for the current design project.
void DesignOrigin(int32_t& originX, int32_t& originY);

class Session {
public:
    // Reads the limits and the designer's boxes; a box that holds no number raises AppError.
    explicit Session(const Environment& environment);

    const Values& values() const { return values_; }
    const Controls& controls() const { return controls_; }

    void SelectStep(int32_t option); // 0 to 3: 10, 1, 0.1, 0.025 mm
    // The go-to commands, point 0 to 2. The first point asks "msg130"/"msg135" when it lies below
    // the minimum in both axes.
    void GoTo(int32_t point);
    // A jog button's code (PenJog::Bit); nothing happens past its limit, a failed move changes nothing.
    void Jog(int16_t code);
    // The pen buttons.
    void Pen(bool down);
    // Writes the measured values into the designer's boxes and clears CancelMeasure.
    void Apply();
    // The coordinate box of the point (0 to 2) and axis, "0.000".
    std::string Shown(int32_t point, bool x) const;

private:
    bool MayJog(int16_t code) const;
    void MovePen(int16_t code);
    void MoveTo(int32_t x, int32_t y);
    void UpdateApply();

    Environment env_;
    Values values_;
    Controls controls_;
};

// What the caller reads after the dialog closed: whether the size boxes now differ from the sizes
// read at load (exact comparison of box times 1000 with the stored value).
bool ResetLayout(const ElementDesigner::ElementDesignerForm& form, const Values& values);
bool ResetLayouts(const ElementDesigner::ElementDesignerForm& form, const Values& values);
bool ResetSections(const ElementDesigner::ElementDesignerForm& form, const Values& values);

} // namespace TagMeasure
