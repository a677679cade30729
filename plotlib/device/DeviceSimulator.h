#pragma once
// A device simulator in place of the machine's printers, USB printer-class devices and parallel
// ports, so a program that loads the library reaches a simulated plotter over every transport
// without hardware. machine.ini's [SOFTWARE\norvane] value "DeviceSimulator" names its library file
// (relative to the folder of libnvplot.so unless absolute; plotsim/ builds
// libplotsim-devices.so), as "UsbLibrary" names the USB access library. Without the value the
// machine's own devices serve.
//
// The file exports the C function PlotsimDevices, which returns the simulator's back-ends; they
// live as long as the process. The library takes them when it is loaded: the spooler, the USB
// printer-class bus and the parallel-port opener become current, and the printer source of the
// device list is the simulator's.

#include "platform/parport/Parport.h"
#include "platform/spool/Spool.h"
#include "platform/usbprint/UsbPrint.h"
#include "plotlib/device/DeviceListing.h"

inline constexpr const char* DeviceSimulatorSetting = "DeviceSimulator";
inline constexpr const char* DeviceSimulatorEntry = "PlotsimDevices";

struct SimulatedMachine {
    Spool::Spooler* Spooler;
    UsbPrint::Bus* UsbPrinters;
    Parport::PortOpener* ParallelPorts;
    DeviceListing::PrinterSource Printers;
};

using SimulatedMachineEntry = const SimulatedMachine* (*)();

// Loads and installs the simulator the machine settings name: true when one is installed.
bool InstallDeviceSimulator();
