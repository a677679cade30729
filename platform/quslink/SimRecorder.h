#pragma once
// Writes what the simulated devices received into the record folder of the control file
// (SimControl.h describes events.log). Without a folder nothing is written.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace QusSim {

class SimRecorder {
public:
    void SetFolder(std::filesystem::path folder);
    void Event(std::size_t device, std::string_view text);
    // The message as hex bytes.
    void Message(std::size_t device, std::span<const uint8_t> message);
    // Stores the bytes in the next free "file-<n>.bin" and records the file event.
    void File(std::size_t device, uint8_t type, std::string_view name, const std::string& bytes);

private:
    std::filesystem::path folder_;
};

} // namespace QusSim
