#pragma once
// The vertical bar between a tree and a list: a west-east sizing arrow over it, and while the left
// button is held each move reports where the bar's left edge is wanted, in the parent's pixels.

#include <QWidget>

class SplitterBar : public QWidget {
    Q_OBJECT
public:
    explicit SplitterBar(QWidget* parent);

signals:
    void dragged(int wantedLeft);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};
