#pragma once
// freexl and libmdb read past their buffers or follow null pointers on some damaged files. Their
// readers run in a forked child that reads every sheet or table whole and hands it back as bytes; a
// child that crashes makes the file BadContent, one that runs past ConverterTimeout TimedOut, and
// either leaves the program as it was.

#include "platform/office/Tables.h"

#include <functional>

namespace Office {

// Opens the source with open in a child and reads all of it there; the source returned replays
// what the child read, failures and partial reads included. keepWaiting is asked every WaitStep
// while the child runs (the caller's window pumps there); false kills the child (Failure::Stopped).
OpenedSource OpenInChild(const std::function<OpenedSource()>& open, const KeepWaiting& keepWaiting = {});

} // namespace Office
