#pragma once
// Enter in a designer's box moves the focus on as Tab does, the box's check first: an event filter
// installed on each box.
// Enter with Shift, Ctrl or Alt is left to the box.

#include <QObject>

class EnterMovesFocus : public QObject {
public:
    explicit EnterMovesFocus(QObject* parent) : QObject(parent) {}
    // Installs one filter (owned by the box) on the widget.
    static void InstallOn(QObject* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
