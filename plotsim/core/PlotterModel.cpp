/*
 * Turns a byte stream into recorded jobs, identity changes and queued answers. Receive collects
 * bytes in input_ and works from its front: plain bytes go to AddJobByte, escape sequences to
 * RunCommand, whose answers pass through Answer and Delivered into a queue that TakeAnswer
 * empties. The caller marks the end of a job with EndJob.
 */
#include "plotsim/core/PlotterModel.h"

#include <charconv>

namespace PlotSim {
namespace {

constexpr char Escape = '\x1b';
constexpr char AnswerEnd = '\r';

} // namespace

std::optional<std::string> PlotterModel::Answer(std::string_view code) const {
    if (ActiveFault == Fault::NoAnswer || !connected_ || code == SilentCode) {
        return std::nullopt;
    }
    const std::string* text = nullptr;
    if (code == "4") {
        text = &Id.Fixtures;
    } else if (code == "5") {
        text = &Id.ModelCode;
    } else if (code == "6") {
        text = &Id.Firmware;
    } else if (code == "7") {
        text = &Id.BootVersion;
    } else if (code == "8") {
        text = &Id.HardwareVersion;
    } else if (code == "A") {
        text = &Id.ToolInfo;
    } else if (code == "B") {
        text = &Id.Status;
    } else if (code == "U") {
        text = &Id.MakerCode;
    } else if (code == "S:") {
        text = &Id.SerialNumber;
    } else if (code == "S=:") {
        text = &Id.SerialNumberMode;
    }
    if (text == nullptr) {
        return std::nullopt;
    }
    return *text + AnswerEnd;
}

std::string PlotterModel::Delivered(const std::string& answer) const {
    return ActiveFault == Fault::ShortAnswer ? answer.substr(0, answer.size() / 2) : answer;
}

void PlotterModel::Receive(std::string_view bytes) {
    // Bytes stay in input_ between calls, so a command split over two transfers runs once its rest
    // arrives.
    input_.append(bytes);
    while (!input_.empty() && connected_) {
        if (input_.front() != Escape) {
            AddJobByte(input_.front());
            input_.erase(0, 1);
        } else if (!RunCommand()) {
            return;
        }
    }
}

// Each return of true has removed at least one byte from input_, which lets Receive's loop end;
// false leaves input_ untouched.
bool PlotterModel::RunCommand() {
    if (input_.size() < 3) {
        return false;
    }
    if (input_[1] != '.') {
        // Only the escape is taken as job data, because the byte after it may itself start a
        // command.
        AddJobByte(input_[0]);
        input_.erase(0, 1);
        return true;
    }
    std::size_t end = 3;
    std::string code(1, input_[2]);
    if (code == "S") {
        const std::size_t colon = input_.find(':', 3);
        if (colon == std::string::npos) {
            return false;
        }
        // An empty text is the query "S:", and "=" is the query "S=:"; "SQS20419:" gives
        // "QS20419", which is stored and answers nothing.
        const std::string text = input_.substr(3, colon - 3);
        end = colon + 1;
        if (text.empty() || text == "=") {
            code += text + ":";
        } else {
            Id.SerialNumber = text;
            code.clear();
        }
    } else if (code == "D" && input_.size() >= 4) {
        end = 4;
        code.clear();
    } else if (code == "K") {
        ++resets_;
    }
    if (end < input_.size() && input_[end] == ';') {
        ++end;
    }
    input_.erase(0, end);
    if (!code.empty()) {
        if (std::optional<std::string> answer = Answer(code)) {
            // The fault is applied as the answer is queued, so a later change of fault doesn't
            // alter answers already waiting.
            pendingAnswers_.push_back(Delivered(*answer));
        }
    }
    return true;
}

void PlotterModel::AddJobByte(char byte) {
    currentJob_.push_back(byte);
    ++jobBytes_;
    // jobBytes_ runs on across jobs. With a limit of 5 the fifth byte is still stored, then the
    // connection drops and Receive stops.
    if (ActiveFault == Fault::DisconnectMidJob && jobBytes_ >= DisconnectAfterBytes) {
        connected_ = false;
    }
}

void PlotterModel::EndJob() {
    if (!currentJob_.empty()) {
        jobs_.push_back(std::move(currentJob_));
    }
    currentJob_.clear();
}

std::optional<std::string> PlotterModel::TakeAnswer() {
    if (pendingAnswers_.empty()) {
        return std::nullopt;
    }
    std::string answer = std::move(pendingAnswers_.front());
    pendingAnswers_.pop_front();
    return answer;
}

bool ReadFault(std::string_view text, PlotterModel& model) {
    constexpr std::string_view Disconnect = "disconnect=";
    if (text == "none") {
        model.ActiveFault = Fault::None;
    } else if (text == "no-answer") {
        model.ActiveFault = Fault::NoAnswer;
    } else if (text == "short-answer") {
        model.ActiveFault = Fault::ShortAnswer;
    } else if (text.starts_with(Disconnect)) {
        const std::string_view count = text.substr(Disconnect.size());
        std::size_t bytes = 0;
        const char* end = count.data() + count.size();
        const auto [stop, error] = std::from_chars(count.data(), end, bytes);
        // from_chars takes no sign or leading space; "12x" stops short of the end, and an
        // overflowing count gives an error. The model is written only after these checks.
        if (error != std::errc{} || stop != end || bytes == 0) {
            return false;
        }
        model.ActiveFault = Fault::DisconnectMidJob;
        model.DisconnectAfterBytes = bytes;
    } else {
        return false;
    }
    return true;
}

} // namespace PlotSim
