#pragma once
// A click that would leave an entry the entry refused does nothing: the mouse press whose focus
// change (or whose ending of an edit) the entry refused, and its release, are kept from the control
// under the mouse. Called as the entry refuses; the keeping lives until it has kept the press and
// the release, or until other input comes.

namespace Forms {

// pressKept: the caller keeps the press itself (it refused in the press's own handling); only the
// release is left to keep.
void KeepRefusedClick(bool pressKept = false);

} // namespace Forms
