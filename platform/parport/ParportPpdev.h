#pragma once
// The ppdev back-end: /dev/parport<n-1> opened read-write and claimed (PPCLAIM), registers through
// PPRSTATUS, PPRCONTROL and PPWCONTROL; released and closed with the Registers, which the caller
// destroys as soon as its read is done.
//
// What the port needs: the ppdev module, read-write access to /dev/parport<n-1>, and no program
// holding the port (a claim waits for none). The claim is shared, not exclusive (no PPEXCL): the
// kernel's lp driver, which /dev/lp<n-1> (the channel's and the firmware upload's device file)
// needs, stays registered on the port, and ppdev and lp take turns on it.

#include "platform/parport/Parport.h"

namespace Parport {

PortOpener& PpdevOpener();

// The system calls of the back-end; tests record the claim sequence through their own.
struct PpdevCalls {
    int (*Open)(const char* path, int flags);
    int (*Ioctl)(int fd, unsigned long request, void* argument);
    int (*Close)(int fd);
};
// Null restores the system's.
void SetPpdevCalls(const PpdevCalls* calls);

} // namespace Parport
