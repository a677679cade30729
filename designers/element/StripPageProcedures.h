#pragma once
// The strip page's procedures and the two measuring commands of the element designer, given to every
// designer window that is a StripPageForm: the page's rules (StripPage), its commands (StripCommands) and
// the measuring commands (MeasureCommands) with the pen measuring dialog over the window.

namespace StripPageProcedures {

// Installs them for the element designer windows made from now on (ElementDesigner::SetStripProcedures).
void Install();

} // namespace StripPageProcedures
