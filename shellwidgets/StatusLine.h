#pragma once
// The text of a status line: a label that never widens its window for a long text and keeps the
// height of the lines it is given, whatever it shows, so that no text changes the window's size. A
// text wider than the line goes on over the further lines; only a text that needs more lines than
// the status line has ends in "…" on its last one, the whole text in its tool tip. A window gives
// its status line the lines its longest message needs.

#include <QString>
#include <QStringList>

class QFont;
class QLabel;
class QWidget;

namespace StatusLine {

// The object name of every status line's text.
inline constexpr char TextName[] = "statusLine";

QLabel* NewText(QWidget* parent, int lines = 1);

// The lines of text as a status line of that width and that many lines shows it: broken between
// words (within a word where one is wider than the line), the last one elided when more are needed.
QStringList ShownLines(const QFont& font, const QString& text, int width, int lines);
// The lines the whole text takes at that width.
int LinesNeeded(const QFont& font, const QString& text, int width);

} // namespace StatusLine
