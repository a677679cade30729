#pragma once
// The strip page's commands as plain code over the window's StripPageForm: storing the strips the
// boxes describe, Apply, and the Apply button with its question. The rows are StripStore's, the
// boxes and controls StripPage's.

#include "designers/element/StripPageForm.h"

namespace StripCommands {

// Checks the strip record (the minimum offset, then the values and the design area) before
// anything is written, then replaces the element's sections (StripStore::WriteStrips). True when
// committed; a failure rolls back, and an unexpected error ends it without a message of its own.
bool StoreStrips(ElementDesigner::StripPageForm& form);
// StoreStrips, then the design element, the label list and the page reloaded, every pending flag
// cleared and the first strip's sections highlighted. False when nothing was stored.
bool ApplyStrips(ElementDesigner::StripPageForm& form);
// cmdApplyStrips: asks "msg119" before a changed geometry drops stored layouts.
void cmdApplyStrips(ElementDesigner::StripPageForm& form);

} // namespace StripCommands
