/*
 * Appends one text line per event to a log and stores received files beside it. Messages and files
 * both end in Event, and every write first passes Ready, so an empty folder path turns recording
 * off.
 */
#include "platform/quslink/SimRecorder.h"

#include <fstream>

namespace QusSim {

namespace {

// Makes the folder again when a reader removed it between two runs.
bool Ready(const std::filesystem::path& folder) {
    std::error_code error;
    // The directory test comes first because create_directories returns false for a folder that
    // already exists.
    return !folder.empty() && (std::filesystem::is_directory(folder, error) ||
                               std::filesystem::create_directories(folder, error));
}

} // namespace

void SimRecorder::SetFolder(std::filesystem::path folder) {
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
        // High digit first: 0x3A becomes "3a".
        hex.push_back(Digits[byte >> 4]);
        hex.push_back(Digits[byte & 0x0F]);
    }
    Event(device, "message " + hex);
}

void SimRecorder::File(std::size_t device, uint8_t type, std::string_view name, const std::string& bytes) {
    if (!Ready(folder_)) {
        return;
    }
    std::string file;
    // Takes the lowest free number: with 1 and 3 present, 2 is next.
    for (std::size_t n = 1;; ++n) {
        file = "file-" + std::to_string(n) + ".bin";
        std::error_code error;
        if (!std::filesystem::exists(folder_ / file, error)) {
            break;
        }
    }
    std::ofstream(folder_ / file, std::ios::binary) << bytes;
    // Logged after the bytes are written. The name goes last, as it may contain blanks.
    Event(device, "file " + std::to_string(type) + " " + std::to_string(bytes.size()) + " " + file + " " +
                      std::string(name));
}

} // namespace QusSim
