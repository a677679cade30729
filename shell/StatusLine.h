#pragma once
// The text of a dialog's status line: a label that never widens its window for a long text and never
// shrinks below one line; a text wider than the line ends in "…", the whole text in its tool tip.

class QLabel;
class QWidget;

namespace StatusLine {

QLabel* NewText(QWidget* parent);

} // namespace StatusLine
