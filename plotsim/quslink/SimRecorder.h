#pragma once
// Writes what the simulated devices received into the record folder of the control file
// (SimControl.h describes events.log). Without a folder nothing is written.
//
// Every file transfer lands in "transfers/file-<n>.bin". The plotter library sends one job of a
// file-transfer device as several files and ends it with its end-of-job file (a file that begins and
// ends with ";SP0;", the pen put away); the files of a job are then stored together in one file
// named by what the job did (a job that the device runs in the scaling of an earlier one begins
// with that job's initialisation and scaling): "plot-<n>.hpgl" (a pen plotter drew), "engrave-<n>.hpgl" (an
// engraver drew: the job sets the spindle or the immersion with "_G"; its tool selection SP0 makes
// hp2xx draw nothing unless pen 0 is mapped to a pen, see the README), "empty-<n>.hpgl" (nothing drawn:
// opening, fixture queries and closing), and "aborted-<n>.hpgl" for a job the host aborted. A firmware image
// lands in "firmware-<n>.bin".

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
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
    // Stores the bytes in the next free "transfers/file-<n>.bin" and records the file event; a
    // firmware image, or the end of a job, also gives its job file and job event.
    void File(std::size_t device, uint8_t type, std::string_view name, const std::string& bytes);
    // The host aborted the device's output: the job so far is stored as aborted.
    void Abort(std::size_t device);

private:
    void StoreJob(std::size_t device, const std::string& kind, const std::string& extension,
                  const std::string& bytes);

    std::filesystem::path folder_;
    std::map<std::size_t, std::string> jobs_;    // the files of each device's unfinished job
    std::map<std::size_t, std::string> headers_; // each device's last initialisation and scaling
    std::mutex mutex_;
};

} // namespace QusSim
