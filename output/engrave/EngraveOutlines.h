#pragma once
// The outline pass of the engrave run: for strip elements one rectangle around each block of strips
// produced together; for elements of tags first a label's drillings, then its tag outlines, as one
// grid of lines where the tags touch, else one frame per flagged tag (rectangle, rounded rectangle,
// ellipse, or a tag with an arched top). Every frame, strip block and drilling the library takes is
// counted in hooks.Sent, a grid as the tags of its label.

#include "output/plot/OutputCoordinates.h"
#include "output/plot/OutputPass.h"

#include <string>

namespace EngraveProject {

// The dialog's choices the outline pass reads.
struct OutlineOptions {
    bool AllSegments = true;
    bool AllTags = true;
    bool Outlines = false;     // chkOutlines: outlines of the tags holding text
    bool AllOutlines = false;  // chkAllOutlines
    bool Drillings = false;    // chkDrillings
    bool AllDrillings = false; // chkAllDrillings
    bool Round = false;        // chkRound: every rectangular frame with the radius of RadiusText
    std::string RadiusText;    // cmbRadius, millimetres in the user's number format
    bool UniformFrames = true; // every label a plain tag label of one radius: chkRound alone decides
};

// Neighbouring tags at most this far apart are cut as one grid.
inline constexpr int32_t GridGapLimit = 1000;

// True when every segment was worked through; false after a refused call (the job aborted), a stop
// (not aborted) or a run-time error (reported under "EngraveProject.EngraveOutlines"). A path of
// several calls makes every call and fails with its first refusal.
bool EngraveOutlines(OutputCoordinates::DeviceOffset calibration, const OutlineOptions& options,
                     const OutputPass::Hooks& hooks,
                     OutputCoordinates::CalibrationSource& source = OutputCoordinates::UserFileCalibration());

} // namespace EngraveProject
