#pragma once
// What the screen shows cut beyond tests/support/WindowChecks.h: the text of an entry box wider than
// the box's room for it, and a status line (a status bar, or a bar named "sbr..." as the windows name
// theirs) lower than one line of its font; a status line is checked empty too, as its text comes
// while the operator works. And what the operator cannot reach: a control off the screen's area
// (outside a scrolled area) or cut off by the window, a title wider than the title bar.

#include "tests/support/WindowChecks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>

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

// The controls the operator works with (buttons, boxes, lists, tab rows) that the mouse cannot
// reach: one in a scrolled area is reached by scrolling it while the area's view stands on the
// screen; any other lies whole on the screen's area and inside the window, none of it cut off.
inline std::vector<std::string> UnreachableControls(const QWidget& window, const QRect& area) {
    std::vector<std::string> unreachable;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window) || control->window() != &window ||
            (qobject_cast<const QAbstractButton*>(control) == nullptr &&
             qobject_cast<const QLineEdit*>(control) == nullptr &&
             qobject_cast<const QComboBox*>(control) == nullptr &&
             qobject_cast<const QAbstractSpinBox*>(control) == nullptr &&
             qobject_cast<const QAbstractItemView*>(control) == nullptr &&
             qobject_cast<const QTabBar*>(control) == nullptr))
            continue;
        // A box inside a spin box or a combo box goes with it; the buttons of a tab row's scroll with it.
        if (qobject_cast<const QAbstractSpinBox*>(control->parentWidget()) != nullptr ||
            qobject_cast<const QComboBox*>(control->parentWidget()) != nullptr ||
            qobject_cast<const QTabBar*>(control->parentWidget()) != nullptr)
            continue;
        const QScrollArea* scrolled = nullptr;
        for (const QWidget* up = control->parentWidget();
             up != nullptr && up != &window && scrolled == nullptr; up = up->parentWidget())
            scrolled = qobject_cast<const QScrollArea*>(up);
        const auto onScreen = [&area](const QWidget& widget) {
            return area.contains(QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()));
        };
        // A window that moves its controls by a scroll bar of its own (the layout editors' column).
        const auto* bar = window.findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
        const bool windowScrolls = bar != nullptr && bar->isVisibleTo(&window) &&
                                   bar->orientation() == Qt::Vertical && bar->maximum() > 0;
        // What the windows and frames around the control leave of it.
        QRect shown(control->mapToGlobal(QPoint(0, 0)), control->size());
        for (const QWidget* up = control->parentWidget(); up != nullptr; up = up->parentWidget()) {
            shown &= QRect(up->mapToGlobal(QPoint(0, 0)), up->size());
            if (up == &window)
                break;
        }
        bool reached = onScreen(*control) && shown.size() == control->size();
        if (scrolled != nullptr)
            reached = area.intersects(
                QRect(scrolled->viewport()->mapToGlobal(QPoint(0, 0)), scrolled->viewport()->size()));
        else if (windowScrolls)
            reached = area.contains(window.geometry()) && shown.width() == control->width();
        if (!reached)
            unreachable.push_back(TestSupport::NameOf(*control));
    }
    return unreachable;
}

} // namespace ScreenChecks
