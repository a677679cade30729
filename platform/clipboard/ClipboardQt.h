#pragma once
// The clipboard of a Qt program (QGuiApplication::clipboard(), the system clipboard). Qt never
// reports it busy; without a QGuiApplication every operation fails.

#include "platform/clipboard/Clipboard.h"

namespace Clipboard {

class ClipboardQt : public ClipboardService {
public:
    Status Clear() override;
    Status SetText(const std::string& text) override;
    Status GetText(std::string& text) override;
};

} // namespace Clipboard
