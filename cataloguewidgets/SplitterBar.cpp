/*
 * Reports left-button drags and places tree, bar and list side by side. The bar does not move
 * itself: dragged gives parent pixels, while PlaceSplitPanes takes twips, so a receiver has to
 * convert in between.
 */
#include "cataloguewidgets/SplitterBar.h"

#include "catalogue/SplitterLayout.h"

#include <QMouseEvent>
#include <QTreeWidget>

namespace {

// Design values in twips.
constexpr int TreeLeft = 120;
constexpr int PaneHeight = 4530;
constexpr int BarWidth = 40;
constexpr int BarHeight = 4524;

} // namespace

SplitterBar::SplitterBar(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::SplitHCursor);
    setMouseTracking(true);
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    // The event position is relative to the bar: with the bar at 200 and the pointer at 5, 205 is
    // reported.
    if (event->buttons() & Qt::LeftButton)
        emit dragged(x() + static_cast<int>(event->position().x()));
    QWidget::mouseMoveEvent(event);
}

void PlaceSplitPanes(QWidget& tree, SplitterBar& bar, QTreeWidget& list, int barTwips, int innerWidth,
                     int paneTop, double dpi) {
    // The layout is worked out in twips and converted last; at 96 dpi, 120 twips are 8 pixels.
    const auto px = [dpi](int twips) { return Catalogue::TwipsToPixels(twips, dpi); };
    const Catalogue::PaneLayout panes = Catalogue::LayoutPanes(barTwips, innerWidth);
    tree.setGeometry(px(TreeLeft), px(paneTop), px(panes.treeWidth), px(PaneHeight));
    bar.setGeometry(px(panes.barLeft), px(paneTop), px(BarWidth), px(BarHeight));
    list.setGeometry(px(panes.listLeft), px(paneTop), px(panes.listWidth), px(PaneHeight));
    list.setColumnWidth(0, px(panes.columnWidth));
}
