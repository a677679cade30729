#pragma once
// The one Qt application of a benchmark program, made on first use on the off-screen platform. A
// program asks for one kind only: the painting benchmarks for a QGuiApplication, the window
// benchmarks for a QApplication, whose Stop pumps serve only the window in front as the program's do.

#include <QApplication>
#include <QGuiApplication>

namespace Bench {

QGuiApplication& GuiApplication();
QApplication& WidgetApplication();

} // namespace Bench
