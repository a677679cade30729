#pragma once
// NVPlotCalls: the one place where the program chooses an output device from the plotter library's
// device list, opens it, forgets it again, and asks it for its fixture codes. Every command that
// uses a plotter or engraver runs SelectPlotter, InitializePlotter with CurrentPlotter.Index, its
// own work, and ResetPlotter.

#include "plotbinding/OutputState.h"

#include <cstdint>

namespace NVPlotCalls {

// The size of the device-list buffers.
inline constexpr int32_t DeviceListBufferSize = 1024;
// The size of the fixture answer buffer.
inline constexpr int32_t FixtureBufferSize = 100;
// The type filter that asks a second time with the A3 class.
inline constexpr int32_t TypeFilterA4Class = 60;
inline constexpr int32_t TypeFilterA3Class = 30;
// The flag mask of the devices reporting fixture codes.
inline constexpr int32_t FixtureDeviceMask = 5;

// Chooses a device of the filters (-1: all) into plotter: one fitting device is taken as it is,
// several are offered in the device selection dialog. askFirst (the new-base-plate command) reports
// no "msg117" and asks "msg011" before a found device is used. False, plotter unchanged, when no
// device fits, the operator declined or cancelled, or the list could not be read (no message).
bool SelectPlotter(int32_t typeFilter, int32_t kindFilter, int32_t flagMask, PlotterInfo& plotter,
                   bool askFirst);
// Opens the device at the list position in the library; a failure is shown and gives false. The
// library's job is ended in every case. For the chosen device (listIndex is CurrentPlotter's) the
// list is read again and the device opened where it stands now, found by its name, serial number,
// type code and kind (CurrentPlotter.Index follows it); a device that is gone is reported as not
// reached (the library's -4).
bool InitializePlotter(int32_t listIndex);
// InitializePlotter without a word: false, nothing shown, when the device was not opened.
bool OpenPlotter(int32_t listIndex);
// Forgets the chosen device; the library is not called.
void ResetPlotter();

// Reads the fixture codes of the open device into PlotterFixtures: 4 entries on an A3 device (type
// 3), 2 on an A4 device (type 6). Without an answer the chosen device is opened again (it may have
// been closed by a start that failed, or switched off and on) and asked once more; then the
// operator may retry ("msg013"), each retry opening it again. False on
// cancel, another device type, or a bad answer (reported under "NVPlotCalls.GetFixtures").
bool GetFixtures();
// The first fixture code of the open device for the element designer (DesignerKind), converted to
// the designer's family of codes. False when the operator gave up or the code does not suit the
// device ("msg125", "msg028") or the designer ("msg029").
bool GetDesignFixture(int32_t& fixture);

} // namespace NVPlotCalls
