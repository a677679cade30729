#pragma once
// The four print routines of the print dialog: sheets, strips, endless labels and endless
// containers. Each prints the current base plate on the current printer (platform/printer) as the
// output flags and, for strips, the output rows mark it, every marking as a picture of frmHardcopy.
//
// They share one skeleton: after each unit of work the pump runs and OutputStopRequested is read;
// the end finishes the document, unloads frmHardcopy and answers true; a stop aborts the document,
// unloads and answers false; an error shows the box located "PrintProject." + the routine's name,
// is kept in LastPrintEnd and then takes the stop path.

#include "model/MarkingPlace.h"

#include <cstdint>
#include <string>

namespace PrintProject {

// Twips per micrometre (567 per centimetre), and the picture factors of frmHardcopy.
inline constexpr double kTwipsPerMicrometre = 0.0567;
inline constexpr double kPicturePixelsPerMicrometre = 0.01701;
inline constexpr double kPicturePixelsPerTenthMillimetre = 1.701;

// What the routines read of the dialog.
struct PrintOptions {
    bool allSegments = true;
    bool allTags = true;
    bool allTexts = true;
    bool drawFrames = false;              // sheets
    bool drawFramesOnly = false;          // sheets
    std::string leftDistanceText = "0.0"; // millimetres, the user's locale
    std::string scaleFactorText = "1.000";
    bool separatorsAsLines = true; // optLine, else dots
    bool lastBold = false;
    int32_t marginLeft = 0; // micrometres, sheets
    int32_t marginTop = 0;
};

// The first and last tag column of the first label of the first segment that hold a marking to
// print (filled with allTags, else highlighted); false when none does.
bool GetMarkedRange(bool allTags, int32_t& firstColumn, int32_t& lastColumn);
// The left distance in whole micrometres: the text's millimetres rounded half to even, x 1000.
// AppError(ErrTypeMismatch) for a text that is no number.
int32_t LeftDistanceOf(const std::string& text);

// How the last routine ended: the documents it handed to the printer, the text of the error that
// ended it short (empty after a print to the end or a stop), and the texts produced anyway that the
// page cut at its edges, with the place of the first.
struct PrintEnd {
    int32_t documents = 0;
    std::string failure;
    int32_t cutTexts = 0;
    project::MarkingPlace firstCut;
};
const PrintEnd& LastPrintEnd();

bool PrintSheet(const PrintOptions& options);
bool PrintStrip(const PrintOptions& options);
bool PrintEndless(const PrintOptions& options);
bool PrintEndlessContainer(const PrintOptions& options);

} // namespace PrintProject
