#include "plotsim/quslink/SimRecorder.h"

#include <fstream>

namespace QusSim {

namespace {

constexpr uint8_t SendFirmware = 8;
// What the plotter library's end-of-job file begins and ends with.
constexpr std::string_view PenAway = ";SP0;";

// Makes the folder again when a reader removed it between two runs.
bool Ready(const std::filesystem::path& folder) {
    std::error_code error;
    return !folder.empty() && (std::filesystem::is_directory(folder, error) ||
                               std::filesystem::create_directories(folder, error));
}

// The next name stem + n + extension that is not in the folder yet.
std::string FreeName(const std::filesystem::path& folder, const std::string& stem,
                     const std::string& extension) {
    for (std::size_t n = 1;; ++n) {
        std::string name = stem + std::to_string(n) + extension;
        std::error_code error;
        if (!std::filesystem::exists(folder / name, error)) {
            return name;
        }
    }
}

constexpr std::string_view Initialise = "IN;";
// The statement an engraver job sets its spindle and immersion with.
constexpr std::string_view EngraverSetting = "_G";

// The initialisation and scaling a job begins with, "IN;" up to its "SC" statement.
std::string HeaderOf(std::string_view bytes) {
    const std::size_t scale = bytes.find("SC");
    const std::size_t end = scale == std::string_view::npos ? std::string_view::npos : bytes.find(';', scale);
    return std::string(end == std::string_view::npos ? Initialise : bytes.substr(0, end + 1));
}

bool EndsJob(std::string_view bytes) {
    return bytes.starts_with(PenAway) && bytes.ends_with(PenAway);
}

} // namespace

void SimRecorder::SetFolder(std::filesystem::path folder) {
    const std::lock_guard guard(mutex_);
    folder_ = std::move(folder);
}

void SimRecorder::Event(std::size_t device, std::string_view text) {
    if (!Ready(folder_)) {
        return;
    }
    std::ofstream log(folder_ / "events.log", std::ios::binary | std::ios::app);
    log << device << ' ' << text << '\n';
}

void SimRecorder::Message(std::size_t device, std::span<const uint8_t> message) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    for (const uint8_t byte : message) {
        hex.push_back(Digits[byte >> 4]);
        hex.push_back(Digits[byte & 0x0F]);
    }
    Event(device, "message " + hex);
}

void SimRecorder::File(std::size_t device, uint8_t type, std::string_view name, const std::string& bytes) {
    const std::lock_guard guard(mutex_);
    if (!Ready(folder_) || !Ready(folder_ / "transfers")) {
        return;
    }
    const std::string file = "transfers/" + FreeName(folder_ / "transfers", "file-", ".bin");
    std::ofstream(folder_ / file, std::ios::binary) << bytes;
    Event(device, "file " + std::to_string(type) + " " + std::to_string(bytes.size()) + " " + file + " " +
                      std::string(name));
    if (type == SendFirmware) {
        StoreJob(device, "firmware", ".bin", bytes);
        return;
    }
    std::string& job = jobs_[device];
    // A job that goes on in the scaling of the device's last one begins with it, so that its file
    // draws on its own.
    if (job.empty() && !bytes.starts_with(Initialise)) {
        job = headers_[device];
    }
    if (bytes.starts_with(Initialise)) {
        headers_[device] = HeaderOf(bytes);
    }
    job += bytes;
    if (EndsJob(bytes)) {
        const bool drawn = job.find("PD") != std::string::npos;
        const bool engraved = job.find(EngraverSetting) != std::string::npos;
        StoreJob(device, !drawn ? "empty" : engraved ? "engrave" : "plot", ".hpgl", job);
        jobs_.erase(device);
    }
}

void SimRecorder::Abort(std::size_t device) {
    const std::lock_guard guard(mutex_);
    const auto pending = jobs_.find(device);
    if (pending == jobs_.end()) {
        return;
    }
    if (Ready(folder_)) {
        StoreJob(device, "aborted", ".hpgl", pending->second);
    }
    jobs_.erase(pending);
}

void SimRecorder::StoreJob(std::size_t device, const std::string& kind, const std::string& extension,
                           const std::string& bytes) {
    const std::string file = FreeName(folder_, kind + "-", extension);
    std::ofstream(folder_ / file, std::ios::binary) << bytes;
    Event(device, "job " + kind + " " + std::to_string(bytes.size()) + " " + file);
}

} // namespace QusSim
