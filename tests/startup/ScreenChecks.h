#pragma once
// What the screen shows cut beyond tests/support/WindowChecks.h: the text of an entry box wider than
// the box's room for it, and a status line (a status bar, or a bar named "sbr..." as the windows name
// theirs) lower than one line of its font; a status line is checked empty too, as its text comes
// while the operator works.

#include "tests/support/WindowChecks.h"

#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>

#include <string>
#include <vector>

namespace ScreenChecks {

// The room a line edit gives its text: the style's contents rectangle less the text margins and the
// two pixels Qt keeps on either side.
inline int BoxRoom(const QLineEdit& box) {
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    option.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const QMargins margins = box.textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

inline std::vector<std::string> CutBoxes(const QWidget& window) {
    std::vector<std::string> cut;
    for (const QLineEdit* box : window.findChildren<QLineEdit*>()) {
        if (!box->isVisibleTo(&window) || box->text().isEmpty() || box->echoMode() != QLineEdit::Normal ||
            box->parentWidget() == nullptr || qobject_cast<const QAbstractSpinBox*>(box->parentWidget()))
            continue;
        // A combo box's or a list's editor scrolls as the operator types into it.
        if (box->objectName().isEmpty())
            continue;
        if (box->fontMetrics().horizontalAdvance(box->text()) > BoxRoom(*box))
            cut.push_back(TestSupport::NameOf(*box) + ": " + box->text().toStdString());
    }
    return cut;
}

inline std::vector<std::string> ClippedStatusLines(const QWidget& window) {
    std::vector<std::string> clipped;
    for (const QWidget* bar : window.findChildren<QWidget*>()) {
        if ((qobject_cast<const QStatusBar*>(bar) == nullptr && !bar->objectName().startsWith("sbr")) ||
            !bar->isVisibleTo(&window))
            continue;
        for (const QLabel* label : bar->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(&window) || !label->pixmap().isNull())
                continue;
            if (label->fontMetrics().height() > label->contentsRect().height())
                clipped.push_back(TestSupport::NameOf(*bar) + "." + TestSupport::NameOf(*label) + ": " +
                                  std::to_string(label->contentsRect().height()) + " pixels for a line of " +
                                  std::to_string(label->fontMetrics().height()));
        }
    }
    return clipped;
}

} // namespace ScreenChecks
