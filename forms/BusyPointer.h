#pragma once
// The busy mouse pointer for the length of a scope: long work shows it and every way out gives the
// pointer back.

#include <QApplication>
#include <QCursor>

class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};
