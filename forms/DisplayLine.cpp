#include "forms/DisplayLine.h"

#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace DisplayLine {

void Show(QLineEdit& line, const QString& text) {
    line.setText(text);
    QStyleOptionFrame option;
    option.initFrom(&line);
    option.lineWidth = line.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &line);
    // The room Qt keeps around a line edit's text: its frame, its text margins and two pixels a side.
    const QMargins margins = line.textMargins();
    const QSize content(line.fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() +
                            2 * 2 + 1,
                        line.fontMetrics().height());
    const int wanted = line.style()->sizeFromContents(QStyle::CT_LineEdit, &option, content, &line).width();
    const int most = line.screen() != nullptr ? line.screen()->availableGeometry().width() / 2 : wanted;
    line.setMinimumWidth(std::min(wanted, most));
}

} // namespace DisplayLine
