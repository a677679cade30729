#pragma once
// The desktop shell of a test: records every request and answers with Succeed(); nothing is opened
// or started.

#include "platform/shell/DesktopShell.h"

namespace Shell {

class RecordingDesktopShell : public DesktopShell {
public:
    struct Started {
        std::string program;
        std::vector<std::string> arguments;
    };

    RecordingDesktopShell& Succeed(bool succeed) {
        succeed_ = succeed;
        return *this;
    }
    bool OpenDocument(const std::string& path) override {
        opened.push_back(path);
        return succeed_;
    }
    bool StartProgram(const std::string& program, const std::vector<std::string>& arguments) override {
        started.push_back({program, arguments});
        return succeed_;
    }

    std::vector<std::string> opened;
    std::vector<Started> started;

private:
    bool succeed_ = true;
};

} // namespace Shell
