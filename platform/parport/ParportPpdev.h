#pragma once
// The ppdev back-end: /dev/parport<n-1> opened read-write, claimed exclusively (PPEXCL, PPCLAIM),
// registers through PPRSTATUS, PPRCONTROL and PPWCONTROL; released and closed with the Registers.

#include "platform/parport/Parport.h"

namespace Parport {

PortOpener& PpdevOpener();

} // namespace Parport
