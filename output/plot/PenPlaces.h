#pragma once
// The pens of a plot: which pens stand in the plotter's depot, which pens the markings in scope use,
// the graphic pen, and which pen each of the four pen places must hold. Pen numbers count from 1 in
// the order of PenList; 0 is no pen.

#include "output/plot/OutputPass.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace PenPlaces {

using Places = std::array<int32_t, OutputPass::PenPlaceCount>;

// The most pens one run can use.
inline constexpr int32_t MaxPensInUse = OutputPass::PenPlaceCount;

struct PenState {
    std::vector<bool> PenInDepot; // per pen of PenList
    Places DepotPens{};           // the depot's pens in ascending order; DepotPens[i] stands in place i + 1
    std::vector<bool> PenUsed;    // per pen: a marking in scope uses it (and the extra graphic pen)
    int32_t UsedPenCount = 0;     // pens the markings use; 1 in plotter-pen mode
    bool UsedPensInDepot = true;
    Places PlacePens{}; // the pen each place must hold
    int32_t TextPlace = 0;
    int32_t GraphicPlace = 0;
    int32_t GraphicPenIndex = 0; // the extra graphic pen's position in PenList
    bool GraphicPenOnly = false; // the graphic pen draws no text
};

// The scope of the markings that count.
struct Scope {
    bool AllSegments = true;
    bool AllTags = true;
    bool AllTexts = true;
};

// The depot from the mask of Option13 (bit i: pen i + 1); 0 means pens 1 to 4. With more than four
// depot pens the four lowest are kept.
void GetDepotPens(PenState& state, int32_t mask, std::size_t penCount);

// Counts the pens of the filled markings in scope on the current base plate; with five or more the
// information "msg089" (with 4) is shown.
void CountUsedPens(PenState& state, const Scope& scope, std::size_t penCount);

// The graphic pen list: empty when there are no graphics or too many pens; else every pen (only
// those in use when four are), with its default: the plotter pen with plotterPen > 0, else the
// fourth with four pens in use, else the highest pen in use, else the first.
struct GraphicPenList {
    std::vector<int32_t> Pens;
    int32_t Default = 0; // the chosen pen number, 0 when the list is empty
};
GraphicPenList ListGraphicPens(const PenState& state, bool graphicsToPlot, int32_t plotterPen,
                               std::size_t penCount);

// The mode of the pen boxes.
struct Mode {
    bool UseCurrentPen = false;  // chkUseCurrentPen
    bool PlotterPenMode = false; // chkPlotterPen
    int32_t PlotterPen = 0;      // cmbPlotterPen's pen
    int32_t GraphicPen = 0;      // cmbGraphicPen's pen, 0 = none
};

// The graphic pen was chosen: the extra pen of before leaves PenUsed, the new one enters it (own-pen
// mode), and GraphicPenOnly follows.
void ChooseGraphicPen(PenState& state, const Mode& mode);

// Assigns the pen places; "msg111" when pens in use are missing from the depot. Returns the status
// line: "msg090" with the arrow after an assignment, else the empty text.
struct Status {
    std::string Text;
    bool WithArrow = false;
};
Status AssignPenPlaces(PenState& state, const Mode& mode, bool graphicsToPlot);

} // namespace PenPlaces
