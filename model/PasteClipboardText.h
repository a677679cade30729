#pragma once
// Filling the selected markings from the text on the system clipboard: the text is cut into pieces
// (one per line or cell) and handed out in scan order, LineCount of the working format per marking;
// every marking that receives text gets the working format. A marking that receives only empty
// pieces is left as it was.

namespace project {

void PasteMarkingFromClipboard();
void PasteRadialMarkingFromClipboard();

} // namespace project
