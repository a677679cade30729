#pragma once
// The red arrow of the output dialogs' status lines, read from RedArrow.ico in the program folder:
// shown beside a warning or a step the operator must take, cleared for a plain line.

class QLabel;

namespace StatusLine {

// The arrow into picture (16 x 16), or an empty picture; a missing icon leaves it empty.
void ShowRedArrow(QLabel& picture, bool shown);

} // namespace StatusLine
