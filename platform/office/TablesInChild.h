#pragma once
// freexl and libmdb read past their buffers or follow null pointers on some damaged files. Their
// readers run in forked children that hand back what they read as bytes: one lists the sheets or
// tables when the source is opened, and each Read starts one that reads that sheet or table alone,
// so that no more than one Read's bound of cells and text (Tables.h) is ever held here. A child that
// crashes makes the file BadContent, one that runs past ConverterTimeout TimedOut, and either leaves
// the program as it was.

#include "platform/office/Tables.h"

#include <functional>

namespace Office {

// The source that open gives in a child, replayed here: its names, and each Read from a child of its
// own. open runs in every child and must give the same source each time (it reads the file from a
// descriptor held open here, DescriptorPath, or from bytes it keeps); the returned source keeps it.
// keepWaiting is kept too and asked every WaitStep while a child runs (the caller's window pumps
// there); false kills the child (Failure::Stopped).
OpenedSource OpenInChild(std::function<OpenedSource()> open, KeepWaiting keepWaiting = {});

} // namespace Office
