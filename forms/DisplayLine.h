#pragma once
// A read-only line the program fills with a text for the operator to read (the segment lines of the
// output dialogs): at least as wide as its text, within half the screen, so that the window it
// stands in shows the text whole from its opening.

class QLineEdit;
class QString;

namespace DisplayLine {

void Show(QLineEdit& line, const QString& text);

} // namespace DisplayLine
