#pragma once
// The vertical bar between a tree and a list: a west-east sizing arrow over it, and while the left
// button is held each move reports where the bar's left edge is wanted, in the parent's pixels; and
// the placing of the three, shared by the catalogue dialog and the user library.

#include <QWidget>

class QTreeWidget;

class SplitterBar : public QWidget {
    Q_OBJECT
public:
    explicit SplitterBar(QWidget* parent);

signals:
    void dragged(int wantedLeft);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

// The tree 120 twips from the window's left, the bar at barTwips and the one-column list right of
// it, all from paneTop down (twips), in a window innerWidth twips wide; pixels at the dots per inch.
void PlaceSplitPanes(QWidget& tree, SplitterBar& bar, QTreeWidget& list, int barTwips, int innerWidth,
                     int paneTop, double dpi);
