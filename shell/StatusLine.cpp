/*
 * Supplies a label that shortens its text afresh at each paint, so the stored text stays whole.
 */
#include "shell/StatusLine.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>

namespace StatusLine {

namespace {

class ElidedText : public QLabel {
public:
    using QLabel::QLabel;

    // The zero width lets a layout squeeze the label below its text's width; the height still
    // holds one line and both margins.
    QSize minimumSizeHint() const override { return {0, fontMetrics().height() + 2 * margin()}; }
    QSize sizeHint() const override {
        return {fontMetrics().averageCharWidth() * 20, minimumSizeHint().height()};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
        // The empty tool tip clears one left over from an earlier text that did not fit.
        setToolTip(shown == text() ? QString() : text());
        style()->drawItemText(&painter, room, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), shown,
                              foregroundRole());
    }
};

} // namespace

QLabel* NewText(QWidget* parent) {
    return new ElidedText(parent);
}

} // namespace StatusLine
