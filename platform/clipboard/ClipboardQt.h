#pragma once
// The clipboard of a Qt program (QGuiApplication::clipboard(), the system clipboard). Qt never
// reports it busy; without a QGuiApplication every operation fails.

#include "platform/clipboard/Clipboard.h"

#include <QObject>

#include <memory>

namespace Clipboard {

class ClipboardQt : public ClipboardService {
public:
    Status Clear() override;
    Status SetText(const std::string& text) override;
    Status GetText(std::string& text) override;
    // Asks the system clipboard once after each of its changes (under X11 every question is a round
    // trip to the program that owns the clipboard).
    bool HasText() override;

private:
    std::unique_ptr<QObject> watcher_; // holds the connection to the clipboard's change signal
    bool known_ = false;
    bool hasText_ = false;
};

} // namespace Clipboard
