#pragma once
// freexl and libmdb read past their buffers or follow null pointers on some damaged files. Their
// readers run in a forked child that reads every sheet or table whole and hands it back as bytes; a
// child that crashes or hangs makes the file BadContent (TimedOut) and leaves the program as it was.

#include "platform/office/Tables.h"

#include <functional>

namespace Office {

// Opens the source with open in a child and reads all of it there; the source returned replays
// what the child read, failures and partial reads included.
OpenedSource OpenInChild(const std::function<OpenedSource()>& open);

} // namespace Office
