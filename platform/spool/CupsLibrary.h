#pragma once
// libcups, loaded when a CUPS queue or the CUPS queue list is first used rather than with the
// library that links this: libcups brings in some forty libraries (TLS, Kerberos, Avahi, D-Bus)
// whose loading and start-up every process would pay, also one that plots to a device file and
// never talks to CUPS.
//
// Cups() gives the libcups.so.2 calls used here under their own names (Cups()->cupsUser()), or
// nullptr when the library or one of the calls is missing, which it then says once on stderr: a
// CUPS queue fails to open (OpenFailed) and the queue list is empty, the devices still print. The
// library is loaded once and stays loaded; a process that links libcups itself (a test calling
// cupsSetServer) shares that same copy and its settings.

#include <cups/cups.h>

namespace Spool {

#define NORVANE_CUPS_CALLS(CALL)                                                                             \
    CALL(cupsCancelJob2)                                                                                     \
    CALL(cupsCreateJob)                                                                                      \
    CALL(cupsDoRequest)                                                                                      \
    CALL(cupsEncryption)                                                                                     \
    CALL(cupsFinishDocument)                                                                                 \
    CALL(cupsFreeDests)                                                                                      \
    CALL(cupsFreeJobs)                                                                                       \
    CALL(cupsGetDests2)                                                                                      \
    CALL(cupsGetJobs2)                                                                                       \
    CALL(cupsGetOption)                                                                                      \
    CALL(cupsLastError)                                                                                      \
    CALL(cupsServer)                                                                                         \
    CALL(cupsStartDocument)                                                                                  \
    CALL(cupsUser)                                                                                           \
    CALL(cupsWriteRequestData)                                                                               \
    CALL(httpAssembleURIf)                                                                                   \
    CALL(httpClose)                                                                                          \
    CALL(httpConnect2)                                                                                       \
    CALL(httpSetTimeout)                                                                                     \
    CALL(ippAddInteger)                                                                                      \
    CALL(ippAddString)                                                                                       \
    CALL(ippDelete)                                                                                          \
    CALL(ippNewRequest)                                                                                      \
    CALL(ippPort)

struct CupsCalls {
#define NORVANE_CUPS_CALL_MEMBER(name) decltype(&::name) name = nullptr;
    NORVANE_CUPS_CALLS(NORVANE_CUPS_CALL_MEMBER)
#undef NORVANE_CUPS_CALL_MEMBER
};

inline constexpr const char* CupsLibraryFile = "libcups.so.2";

const CupsCalls* Cups();

} // namespace Spool
