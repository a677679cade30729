#pragma once
// One simulated plotter or engraver: what it answers, the jobs it received, and the faults it shows
// on demand. The transports (SimUsbPrinter.h, SimParallelPort.h, SimSpooler.h, SimPty.h) carry its
// bytes; nothing here waits.
//
// Commands in a byte stream are ESC "." and a code: "0" (dummy, no answer), "4" fixtures, "5"
// model, "6" firmware, "7" boot version, "8" hardware, "A" tool, "B" status, "U" maker code, "K"
// reset, "S:" serial number, "S=:" serial number mode, "S<serial>:" sets it. A ";" right after a
// code belongs to it. Every other byte is job data. Answers end with a CR.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PlotSim {

enum class Fault : unsigned char {
    None,
    NoAnswer,         // queries get nothing back
    ShortAnswer,      // only the first half of an answer arrives (without its CR)
    DisconnectMidJob, // the device goes away after DisconnectAfterBytes job bytes
};

struct Identity {
    std::string ModelCode = "KP500";
    std::string Firmware = "1.0.1.5 A3";
    std::string BootVersion = "1.2";
    std::string HardwareVersion = "3";
    std::string Fixtures = "1 2 3";
    std::string ToolInfo = "P1";
    std::string Status = "0";
    std::string SerialNumber = "QS20419";
    std::string SerialNumberMode = "1";
    std::string MakerCode = "01";
    bool Online = true;
};

class PlotterModel {
public:
    Identity Id;
    Fault ActiveFault = Fault::None;
    std::size_t DisconnectAfterBytes = 0;
    std::string SilentCode; // a command code that gets no answer ("S:": no serial number)

    // The answer to a command code with its CR; nullopt for a code without one, or under NoAnswer.
    std::optional<std::string> Answer(std::string_view code) const;
    // What of an answer reaches the host: all of it, or its first half under ShortAnswer.
    std::string Delivered(const std::string& answer) const;

    // Bytes from a stream transport; answers of the commands in it wait in PendingAnswers.
    void Receive(std::string_view bytes);
    void EndJob();
    std::optional<std::string> TakeAnswer();

    bool Connected() const { return connected_; }
    void Reconnect() { connected_ = true; }
    void SwitchOff() { connected_ = false; }
    const std::vector<std::string>& Jobs() const { return jobs_; }
    const std::string& CurrentJob() const { return currentJob_; }
    std::size_t ResetCount() const { return resets_; }

private:
    // Runs the command at the front of input_; false when it is still incomplete.
    bool RunCommand();
    void AddJobByte(char byte);

    std::string input_;
    std::deque<std::string> pendingAnswers_;
    std::vector<std::string> jobs_;
    std::string currentJob_;
    std::size_t jobBytes_ = 0;
    std::size_t resets_ = 0;
    bool connected_ = true;
};

// Sets the model's fault from its text, as plotsim's --fault and the control file's "fault=" spell
// it: "none", "no-answer", "short-answer" or "disconnect=<bytes>" (the device goes away once that
// many job bytes, a decimal count of at least 1, have arrived).
// Any other text is refused: false, and the model is left as it was.
bool ReadFault(std::string_view text, PlotterModel& model);

} // namespace PlotSim
