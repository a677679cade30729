/*
 * Lays out and paints a status line's text within a fixed number of lines. Broken does the
 * wrapping for both public functions: ShownLines passes the real limit, LinesNeeded one so high
 * that nothing is cut. The label calls both at each paint, so lines and tool tip follow its
 * current width and font.
 */
#include "shellwidgets/StatusLine.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>

namespace StatusLine {

namespace {

// The text broken into lines of the width, between words (within a word wider than the line); the
// line at the limit takes the rest, cut to the line with an ellipsis.
QStringList Broken(const QFont& font, const QString& text, int width, int limit) {
    const QFontMetrics metrics(font);
    QStringList broken;
    if (text.isEmpty() || width <= 0 || limit <= 0)
        return broken;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // createLine returns an invalid line once the text is used up. With a limit of 2, the first
    // pass stores an ordinary line and the second takes everything from its own start on.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (static_cast<int>(broken.size()) == limit - 1) {
            broken.push_back(
                metrics.elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width));
            break;
        }
        broken.push_back(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return broken;
}

class WrappedText : public QLabel {
public:
    WrappedText(QWidget* parent, int lines) : QLabel(parent), lines_(std::max(lines, 1)) {}

    QSize minimumSizeHint() const override {
        // Width 0 lets a layout shrink the label. The last line needs no leading below it: 2 lines
        // at a spacing of 16, with a leading of 1 and no margin, give 31.
        return {0, lines_ * fontMetrics().lineSpacing() - fontMetrics().leading() + 2 * margin()};
    }
    QSize sizeHint() const override {
        return {fontMetrics().averageCharWidth() * 20, minimumSizeHint().height()};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const QStringList shown = ShownLines(font(), text(), room.width(), lines_);
        setToolTip(LinesNeeded(font(), text(), room.width()) <= lines_ ? QString() : text());
        // Fewer lines than reserved are centred: one line of 15 in a room of 31 starts 8 down.
        const int height =
            static_cast<int>(shown.size()) * fontMetrics().lineSpacing() - fontMetrics().leading();
        QRect line(room.left(), room.top() + std::max(0, (room.height() - height) / 2), room.width(),
                   fontMetrics().height());
        for (const QString& text : shown) {
            style()->drawItemText(&painter, line, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                                  text, foregroundRole());
            line.translate(0, fontMetrics().lineSpacing());
        }
    }

private:
    int lines_;
};

} // namespace

QLabel* NewText(QWidget* parent, int lines) {
    auto* text = new WrappedText(parent, lines);
    text->setObjectName(TextName);
    return text;
}

QStringList ShownLines(const QFont& font, const QString& text, int width, int lines) {
    return Broken(font, text, width, lines);
}

int LinesNeeded(const QFont& font, const QString& text, int width) {
    // Each line takes at least one character, so the limit of size + 1 is never reached; an empty
    // text needs 0 lines.
    return static_cast<int>(Broken(font, text, width, static_cast<int>(text.size()) + 1).size());
}

} // namespace StatusLine
