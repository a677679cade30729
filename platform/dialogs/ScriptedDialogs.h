#pragma once
// Test back-ends of the dialog services: each answers from a script, in order, and records what it
// was asked. A message box whose script has run out is answered with Enter (its default button); the
// other dialogs are then cancelled.

#include "platform/dialogs/Dialogs.h"

#include <deque>
#include <vector>

namespace Dialogs {

// Scripted presses of keys rather than buttons.
enum ScriptedKey : int32_t { PressEnter = 0, PressEscape = -1 };

class ScriptedMessageBox : public MessageBoxService {
public:
    // A button code (1-7), PressEnter or PressEscape.
    ScriptedMessageBox& Then(int32_t press);
    int32_t Show(const MessageBoxRequest& request) override;
    const std::vector<MessageBoxRequest>& Asked() const { return asked_; }

private:
    std::deque<int32_t> script_;
    std::vector<MessageBoxRequest> asked_;
};

template <class Request, class Answer, class Service> class ScriptedChoice : public Service {
public:
    ScriptedChoice& Then(std::optional<Answer> answer) {
        script_.push_back(std::move(answer));
        return *this;
    }
    std::optional<Answer> Choose(const Request& request) override {
        asked_.push_back(request);
        if (script_.empty()) {
            return std::nullopt;
        }
        auto answer = std::move(script_.front());
        script_.pop_front();
        return answer;
    }
    const std::vector<Request>& Asked() const { return asked_; }

private:
    std::deque<std::optional<Answer>> script_;
    std::vector<Request> asked_;
};

using ScriptedFileDialog = ScriptedChoice<FileDialogRequest, std::string, FileDialogService>;
using ScriptedColorDialog = ScriptedChoice<ColorDialogRequest, uint32_t, ColorDialogService>;
using ScriptedPrinterDialog = ScriptedChoice<PrinterSetup, PrinterSetup, PrinterDialogService>;

// All four scripted services, installed together by Install() and removed again by the destructor.
struct ScriptedDialogs {
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    std::shared_ptr<ScriptedMessageBox> messageBox = std::make_shared<ScriptedMessageBox>();
    std::shared_ptr<ScriptedFileDialog> fileDialog = std::make_shared<ScriptedFileDialog>();
    std::shared_ptr<ScriptedColorDialog> colorDialog = std::make_shared<ScriptedColorDialog>();
    std::shared_ptr<ScriptedPrinterDialog> printerDialog = std::make_shared<ScriptedPrinterDialog>();
};

} // namespace Dialogs
