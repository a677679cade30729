#pragma once

// The application-wide hook the window rules hang on: each window of the application, at each of its
// showings, before the window manager is asked to show it.

#include <functional>

class QCoreApplication;
class QWidget;

namespace Forms {

// Calls shown(window) whenever a window (a top-level widget) is about to be shown. Hooks added later
// run first, as Qt calls the application's event filters.
void OnEveryWindowShown(QCoreApplication& application, std::function<void(QWidget&)> shown);

} // namespace Forms
