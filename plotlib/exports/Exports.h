#pragma once
// The exported calls of libnvplot.so. Every argument crosses by reference: a number as a pointer to
// it, a text as a pointer to a pointer to zero-terminated bytes, an output buffer as a plain pointer
// the caller allocates. Every result is a signed 32-bit value: zero or a positive count or length on
// success, a negative code of plotlib/device/ResultCodes.h on failure. A null argument pointer is a
// bad argument (-1). No export throws.
//
// Coordinates and lengths are micrometres with y upwards, text heights 1/10 mm, text widths percent.

#include <stdint.h>

#ifdef __cplusplus
#define NVPLOT_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define NVPLOT_EXPORT __attribute__((visibility("default")))
#endif

// Opening the plotter and the device list.

// deviceType -1 takes the device-list entry at position portNumber; the chosen type, port kind and
// port number are written back. Writes the job header of the first job.
NVPLOT_EXPORT int32_t Plotter_initialisieren(int32_t* deviceType, int32_t* portKind, int32_t* portNumber);
// Rebuilds the device list: the number of devices.
NVPLOT_EXPORT int32_t Plotterliste_aktualisieren(void);
// The device list as text lines (plotlib/device/DeviceList.h FormatDeviceList).
NVPLOT_EXPORT int32_t PlotterListe_anzeigen(const int16_t* typeFilter, const int16_t* kindFilter,
                                            const int16_t* flagMask, char* buffer, const int32_t* size);
// Copies the version text into buffer and returns its length. Needs no initialisation.
NVPLOT_EXPORT int32_t GetNvplotVersion(char* buffer);

// Device queries: the answer, zero-terminated, in a buffer of at least 100 bytes; its length.
NVPLOT_EXPORT int32_t GetPlotterId(char* buffer);
NVPLOT_EXPORT int32_t GetPlotterFirmwareVersion(char* buffer);
NVPLOT_EXPORT int32_t GetPlotterBootProgramVersion(char* buffer);
NVPLOT_EXPORT int32_t GetPlotterHardwareVersion(char* buffer);
NVPLOT_EXPORT int32_t GetPlotterFixtures(char* buffer);
NVPLOT_EXPORT int32_t GetToolinfo(char* buffer);
NVPLOT_EXPORT int32_t SetSerialNumber(const char* const* serialNumber);
NVPLOT_EXPORT int32_t UploadFirmware(const char* const* imagePath, const int32_t* unused1,
                                     const int32_t* unused2);

// Drawing.
NVPLOT_EXPORT int32_t Linie_plotten(const int32_t* x1, const int32_t* y1, const int32_t* x2,
                                    const int32_t* y2);
NVPLOT_EXPORT int32_t Plotter_positionieren(const int32_t* x, const int32_t* y);
NVPLOT_EXPORT int32_t Plotter_Strecke_ausgeben(const int32_t* dx, const int32_t* dy);
NVPLOT_EXPORT int32_t Streckenabschnitt_plotten(const int32_t* x, const int32_t* y, const int32_t* penUp);
// x, y is the upper-left corner.
NVPLOT_EXPORT int32_t Rahmen_plotten(const int32_t* x, const int32_t* y, const int32_t* width,
                                     const int32_t* height, const int32_t* cornerRadius);
NVPLOT_EXPORT int32_t Rechteck_plotten(const int32_t* x1, const int32_t* y1, const int32_t* x2,
                                       const int32_t* y2);
// The bounding box is written back sorted: x1 <= x2, y1 >= y2.
NVPLOT_EXPORT int32_t Ellipse_plotten(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2);
// direction 1 clockwise, else counter-clockwise; penUp non-zero lifts the pen at the end.
NVPLOT_EXPORT int32_t Ellipsenbogen_plotten(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2,
                                            const int32_t* startX, const int32_t* startY, const int32_t* endX,
                                            const int32_t* endY, const int32_t* direction,
                                            const int32_t* penUp);
NVPLOT_EXPORT int32_t Ellipsenbogen_fortsetzen(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2,
                                               const int32_t* endX, const int32_t* endY,
                                               const int32_t* direction, const int32_t* penUp);
// scale in 1/1000 (1000 = 1:1). Only a regular file whose first bytes hold an HP-GL statement is sent:
// -2 for a file that cannot be read or is no regular file, -8 for one that holds no HP-GL.
NVPLOT_EXPORT int32_t Plotter_HPGL_Datei_ausgeben(const char* const* path, const int32_t* scale,
                                                  const int32_t* offsetX, const int32_t* offsetY,
                                                  const int32_t* angle);
// The same in steps of at most 50 ms of conversion and 2 MiB of output, so that the caller's window
// answers between them: step 0 starts the file, any other value continues it
// (plotlib/exports/DrawingCalls.h). 1 while more of the file remains; Plot_abbrechen between two
// steps ends it.
NVPLOT_EXPORT int32_t PlotHpglFileStep(const char* const* path, const int32_t* scale, const int32_t* offsetX,
                                       const int32_t* offsetY, const int32_t* angle, const int32_t* step);

// Texts (at most 1024 characters, bytes of the plotter font's code page).
NVPLOT_EXPORT int32_t Plotter_Text_ausgeben(const char* const* text, const char* const* fontName,
                                            const int32_t* height, const int32_t* width, const int32_t* x,
                                            const int32_t* y, const int32_t* angle);
NVPLOT_EXPORT int32_t Plotter_Text_ausgeben_invers(const char* const* text, const char* const* fontName,
                                                   const int32_t* height, const int32_t* width,
                                                   const int32_t* x, const int32_t* y, const int32_t* angle);
NVPLOT_EXPORT int32_t SetUnderline(const uint8_t* on);
// The length in micrometres; needs no initialisation and sends nothing.
NVPLOT_EXPORT int32_t Plotter_Textlaenge(const char* const* text, const char* const* fontName,
                                         const int32_t* height, const int32_t* width);
NVPLOT_EXPORT int32_t Plotter_Zeichenlaenge(const char* const* text, const char* const* fontName,
                                            const int32_t* height, const int32_t* width);
NVPLOT_EXPORT int32_t Convert_to_PlotterCharSet(const uint8_t* bytes, const int32_t* length,
                                                const char* const* fontName, const uint32_t* codePage,
                                                char* output, uint32_t* outputLength);
NVPLOT_EXPORT int32_t GetClipboardUNIText(uint16_t* buffer, uint32_t* size);

// Device settings and job control.
NVPLOT_EXPORT int32_t Plotter_Geschwindigkeit(const int32_t* speed);
NVPLOT_EXPORT int32_t Plotter_Stift_waehlen(const int32_t* pen);
NVPLOT_EXPORT int32_t SetRotationSpeed(const int32_t* speed);
NVPLOT_EXPORT int32_t SetImmersionSpeed(const int32_t* speed);
// The option is written back as 0 or 1.
NVPLOT_EXPORT int32_t PreparePenOption(int32_t* option);
NVPLOT_EXPORT int32_t PenUp(void);
NVPLOT_EXPORT int32_t PenDown(void);
NVPLOT_EXPORT int32_t NewPage(void);
NVPLOT_EXPORT int32_t PausePlot(void);
NVPLOT_EXPORT int32_t ResumePlot(void);
NVPLOT_EXPORT int32_t Plot_Job_beenden(void);
NVPLOT_EXPORT int32_t Plot_abbrechen(void);
// The bytes of the current job that have not reached the device yet (a file-transfer device gets
// its job in transfers, a printer may hold bytes back), at most INT32_MAX; 0 when every byte given
// so far went out. Sends nothing.
NVPLOT_EXPORT int32_t GetUnsentBytes(void);
// Into bytes, the bytes of all jobs the devices have taken since the library was loaded (each
// transfer of a file-transfer device, what a printer sent); the difference of two readings is what
// went out between them. 0.
NVPLOT_EXPORT int32_t GetTakenBytes(int64_t* bytes);
NVPLOT_EXPORT int32_t Ausgabemodus(const int32_t* directOutput);
