#pragma once
// The file-sink back-end for tests: every printer and port name opens; each job becomes a file
// "job-<id>.bin" (ids count from 1 across the sink) in the sink's folder, and "events.log" there gets
// one line per operation: "<printer>\t<event>[\t<detail>]" with the events open, start (detail: job
// id and name), write (detail: byte count), pause, resume, end, abort, purge and close.
// Nothing here waits.

#include "platform/spool/Spool.h"

#include <filesystem>
#include <memory>

namespace Spool {

class FileSinkSpooler final : public Spooler {
public:
    // Refusing printers makes OpenPrinter answer NoSuchPrinter (so a caller falls back to its port);
    // refusing ports does the same for OpenPort.
    explicit FileSinkSpooler(std::filesystem::path folder, bool printers = true, bool ports = true);
    ~FileSinkSpooler() override;

    Opened OpenPrinter(std::string_view printerName) override;
    Opened OpenPort(std::string_view portName) override;

    const std::filesystem::path& Folder() const;
    std::filesystem::path JobFile(uint32_t jobId) const;
    std::filesystem::path EventLog() const;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    bool printers_;
    bool ports_;
};

} // namespace Spool
