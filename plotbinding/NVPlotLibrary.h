#pragma once
// NVPlotLibrary: the program's binding of the plotter library libnvplot.so. The library is loaded
// from the program folder on the first call of any export and stays loaded; each export is looked up
// by name on its own first call. Adding an export is one declaration below.

#include "plotlib/exports/TextCalls.h"

#include <bit>
#include <cstddef>
#include <cstdint>

namespace NVPlotLibrary {

inline constexpr const char* LibraryFileName = "libnvplot.so";
// The longest text the library draws or measures, in characters (bytes of the plotter font's code
// page); a longer one is refused with -1.
inline constexpr std::size_t TextLengthLimit = TextCalls::TextLengthLimit;
// Raised when the library has no export of the name.
inline constexpr int32_t ErrEntryPointNotFound = 453;
// The library's result for a device that was not found, could not be opened or did not answer.
inline constexpr int32_t DeviceFailure = -4;

// The address of the export. Throws AppError: ErrFileNotFound when the library cannot be loaded,
// ErrEntryPointNotFound when it lacks the export.
void* ExportAddress(const char* name);

// A result that the program reads as a 16-bit value: its low 16 bits, sign-extended.
constexpr int32_t Result16(int32_t result) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(result) & 0xFFFFu));
}

template <class Signature> class Export;

// One export of the library, called like the function it names.
template <class Result, class... Args> class Export<Result(Args...)> {
public:
    constexpr explicit Export(const char* name) : name_(name) {}
    Result operator()(Args... args) const {
        if (function_ == nullptr)
            function_ = std::bit_cast<Result (*)(Args...)>(ExportAddress(name_));
        return function_(args...);
    }

private:
    const char* name_;
    mutable Result (*function_)(Args...) = nullptr;
};

// The length of the text in the plotter font at the height (1/10 mm) and width (per cent of the
// normal width), in micrometres: 0 for an empty text, -1 for a missing font name, a height or width
// below 1 or a text over TextLengthLimit characters, -2 when the font or the text cannot be measured.
inline constinit const Export<int32_t(const char* const* text, const char* const* fontName,
                                      const int32_t* height, const int32_t* widthPercent)>
    Plotter_Textlaenge{"Plotter_Textlaenge"};

// The other calls the program declares, with the arguments of the library's exports (every argument by
// reference); results: zero or a positive count or length on success, a negative code on failure.
inline constinit const Export<int32_t(int32_t* deviceType, int32_t* portKind, int32_t* portNumber)>
    Plotter_initialisieren{"Plotter_initialisieren"};
inline constinit const Export<int32_t()> Plotterliste_aktualisieren{"Plotterliste_aktualisieren"};
inline constinit const Export<int32_t(const int16_t* typeFilter, const int16_t* kindFilter,
                                      const int16_t* flagMask, char* buffer, const int32_t* size)>
    PlotterListe_anzeigen{"PlotterListe_anzeigen"};
inline constinit const Export<int32_t(char* buffer)> GetPlotterId{"GetPlotterId"};
inline constinit const Export<int32_t(char* buffer)> GetPlotterFirmwareVersion{"GetPlotterFirmwareVersion"};
inline constinit const Export<int32_t(char* buffer)> GetPlotterFixtures{"GetPlotterFixtures"};
inline constinit const Export<int32_t(char* buffer)> GetToolinfo{"GetToolinfo"};
inline constinit const Export<int32_t(const char* const* imagePath, const int32_t* unused1,
                                      const int32_t* unused2)>
    UploadFirmware{"UploadFirmware"};
inline constinit const Export<int32_t(const int32_t* x1, const int32_t* y1, const int32_t* x2,
                                      const int32_t* y2)>
    Linie_plotten{"Linie_plotten"};
inline constinit const Export<int32_t(const int32_t* x, const int32_t* y)> Plotter_positionieren{
    "Plotter_positionieren"};
inline constinit const Export<int32_t(const int32_t* dx, const int32_t* dy)> Plotter_Strecke_ausgeben{
    "Plotter_Strecke_ausgeben"};
inline constinit const Export<int32_t(const int32_t* x, const int32_t* y, const int32_t* penUp)>
    Streckenabschnitt_plotten{"Streckenabschnitt_plotten"};
inline constinit const Export<int32_t(const int32_t* x, const int32_t* y, const int32_t* width,
                                      const int32_t* height, const int32_t* cornerRadius)>
    Rahmen_plotten{"Rahmen_plotten"};
inline constinit const Export<int32_t(const int32_t* x1, const int32_t* y1, const int32_t* x2,
                                      const int32_t* y2)>
    Rechteck_plotten{"Rechteck_plotten"};
inline constinit const Export<int32_t(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2)> Ellipse_plotten{
    "Ellipse_plotten"};
inline constinit const Export<int32_t(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2,
                                      const int32_t* startX, const int32_t* startY, const int32_t* endX,
                                      const int32_t* endY, const int32_t* direction, const int32_t* penUp)>
    Ellipsenbogen_plotten{"Ellipsenbogen_plotten"};
inline constinit const Export<int32_t(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2, const int32_t* endX,
                                      const int32_t* endY, const int32_t* direction, const int32_t* penUp)>
    Ellipsenbogen_fortsetzen{"Ellipsenbogen_fortsetzen"};
// An HP-GL file in steps of at most 50 ms: step 0 starts it, any other continues it; 1 while more of it
// remains.
inline constinit const Export<int32_t(const char* const* path, const int32_t* scale, const int32_t* offsetX,
                                      const int32_t* offsetY, const int32_t* angle, const int32_t* step)>
    PlotHpglFileStep{"PlotHpglFileStep"};
inline constinit const Export<int32_t(const char* const* text, const char* const* fontName,
                                      const int32_t* height, const int32_t* width, const int32_t* x,
                                      const int32_t* y, const int32_t* angle)>
    Plotter_Text_ausgeben{"Plotter_Text_ausgeben"};
inline constinit const Export<int32_t(const char* const* text, const char* const* fontName,
                                      const int32_t* height, const int32_t* width, const int32_t* x,
                                      const int32_t* y, const int32_t* angle)>
    Plotter_Text_ausgeben_invers{"Plotter_Text_ausgeben_invers"};
inline constinit const Export<int32_t(const uint8_t* on)> SetUnderline{"SetUnderline"};
inline constinit const Export<int32_t(const char* const* text, const char* const* fontName,
                                      const int32_t* height, const int32_t* width)>
    Plotter_Zeichenlaenge{"Plotter_Zeichenlaenge"};
inline constinit const Export<int32_t(const int32_t* speed)> Plotter_Geschwindigkeit{
    "Plotter_Geschwindigkeit"};
inline constinit const Export<int32_t(const int32_t* pen)> Plotter_Stift_waehlen{"Plotter_Stift_waehlen"};
inline constinit const Export<int32_t(const int32_t* speed)> SetRotationSpeed{"SetRotationSpeed"};
inline constinit const Export<int32_t(const int32_t* speed)> SetImmersionSpeed{"SetImmersionSpeed"};
inline constinit const Export<int32_t(int32_t* option)> PreparePenOption{"PreparePenOption"};
inline constinit const Export<int32_t()> PenUp{"PenUp"};
inline constinit const Export<int32_t()> PenDown{"PenDown"};
inline constinit const Export<int32_t()> NewPage{"NewPage"};
inline constinit const Export<int32_t()> PausePlot{"PausePlot"};
inline constinit const Export<int32_t()> ResumePlot{"ResumePlot"};
inline constinit const Export<int32_t()> Plot_Job_beenden{"Plot_Job_beenden"};
inline constinit const Export<int32_t()> Plot_abbrechen{"Plot_abbrechen"};
inline constinit const Export<int32_t()> GetUnsentBytes{"GetUnsentBytes"};
inline constinit const Export<int32_t(int64_t* bytes)> GetTakenBytes{"GetTakenBytes"};
inline constinit const Export<int32_t(const int32_t* directOutput)> Ausgabemodus{"Ausgabemodus"};

} // namespace NVPlotLibrary
