/*
 * Exposes the text calls to programs that pass every argument by pointer, strings as pointers to
 * pointers. Two local helpers unpack the arguments for the drawing and measuring pairs, whose
 * members differ in a single flag; the other exports call TextCalls or TextConversion directly.
 */
#include "plotlib/exports/Exports.h"

#include "plotlib/device/TextConversion.h"
#include "plotlib/exports/ExportGuard.h"
#include "plotlib/exports/TextCalls.h"

namespace {

// The numbers are dereferenced inside the lambda and their pointers listed for Guarded. The text
// and font name are not listed but go through TextOf; TextCalls then treats a null text as empty
// and refuses a null font name.
int32_t PlotText(const char* const* text, const char* const* fontName, const int32_t* height,
                 const int32_t* width, const int32_t* x, const int32_t* y, const int32_t* angle,
                 bool inverse) {
    return Guarded(
        OutputFailure,
        [&] {
            return TextCalls::PlotText(TextOf(text), TextOf(fontName), *height, *width, *x, *y, *angle,
                                       inverse);
        },
        height, width, x, y, angle);
}

int32_t MeasureText(const char* const* text, const char* const* fontName, const int32_t* height,
                    const int32_t* width, bool characterMode) {
    // Measuring passes MeasureFailure instead of OutputFailure, because its results are lengths
    // and not plain status codes.
    return Guarded(
        MeasureFailure,
        [&] {
            return TextCalls::MeasureText(TextOf(text), TextOf(fontName), *height, *width, characterMode);
        },
        height, width);
}

} // namespace

NVPLOT_EXPORT int32_t Plotter_Text_ausgeben(const char* const* text, const char* const* fontName,
                                            const int32_t* height, const int32_t* width, const int32_t* x,
                                            const int32_t* y, const int32_t* angle) {
    return PlotText(text, fontName, height, width, x, y, angle, false);
}

NVPLOT_EXPORT int32_t Plotter_Text_ausgeben_invers(const char* const* text, const char* const* fontName,
                                                   const int32_t* height, const int32_t* width,
                                                   const int32_t* x, const int32_t* y, const int32_t* angle) {
    return PlotText(text, fontName, height, width, x, y, angle, true);
}

// Sends nothing by itself: the flag is remembered and applied to each text drawn afterwards, until
// it is set again.
NVPLOT_EXPORT int32_t SetUnderline(const uint8_t* on) {
    return Guarded(
        OutputFailure,
        [&] {
            TextCalls::SetUnderline(*on);
            return 0;
        },
        on);
}

NVPLOT_EXPORT int32_t Plotter_Textlaenge(const char* const* text, const char* const* fontName,
                                         const int32_t* height, const int32_t* width) {
    return MeasureText(text, fontName, height, width, false);
}

// Same path as Plotter_Textlaenge, but in character mode, so the outer side bearings are left out
// of the length.
NVPLOT_EXPORT int32_t Plotter_Zeichenlaenge(const char* const* text, const char* const* fontName,
                                            const int32_t* height, const int32_t* width) {
    return MeasureText(text, fontName, height, width, true);
}

NVPLOT_EXPORT int32_t Convert_to_PlotterCharSet(const uint8_t* bytes, const int32_t* length,
                                                const char* const* fontName, const uint32_t* codePage,
                                                char* output, uint32_t* outputLength) {
    // The first argument is 0 here, not a failure code as in the other exports. The output length
    // is written through the caller's pointer, which ConvertText takes by reference.
    return Guarded(
        0,
        [&] {
            return TextCalls::ConvertText(bytes, *length, TextOf(fontName), *codePage, output, *outputLength);
        },
        bytes, length, codePage, output, outputLength);
}

// Only size is listed for Guarded; buffer goes on to TextConversion as it came.
NVPLOT_EXPORT int32_t GetClipboardUNIText(uint16_t* buffer, uint32_t* size) {
    return Guarded(
        OutputFailure, [&] { return TextConversion::GetClipboardUNIText(buffer, *size); }, size);
}
