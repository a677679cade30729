/*
 * Records printing in a folder instead of printing. A FileSinkSpooler hands out SinkPrinters that
 * share one Shared object with it, so job numbers run on across its printers and their events go
 * into one log. A job's bytes are written to its own file between StartJob and EndJob or AbortJob.
 */
#include "platform/spool/SpoolFileSink.h"

#include <fstream>
#include <string>

namespace Spool {

// Held by shared_ptr from the spooler and each printer, so a printer can still write its "close"
// line after the spooler is gone.
struct FileSinkSpooler::Shared {
    std::filesystem::path Folder;
    uint32_t LastJobId = 0;

    std::filesystem::path JobFile(uint32_t jobId) const {
        return Folder / ("job-" + std::to_string(jobId) + ".bin");
    }

    void Log(std::string_view printer, std::string_view event, std::string_view detail = {}) const {
        // Opened and closed for each line, so the line is in the file when the call returns and a
        // reader can look at it while printers are open.
        std::ofstream log(Folder / "events.log", std::ios::binary | std::ios::app);
        log << printer << '\t' << event;
        if (!detail.empty()) {
            log << '\t' << detail;
        }
        log << '\n';
    }
};

namespace {

class SinkPrinter final : public Printer {
public:
    SinkPrinter(std::shared_ptr<FileSinkSpooler::Shared> shared, std::string name)
        : shared_(std::move(shared)), name_(std::move(name)) {
        shared_->Log(name_, "open");
    }
    ~SinkPrinter() override { shared_->Log(name_, "close"); }

    SpoolResult StartJob(std::string_view jobName) override {
        if (jobId_ != 0) {
            return SpoolResult::JobFailed;
        }
        // The number is taken for good only once the file is open: if job 3 cannot be created, the
        // next attempt is job 3 again.
        const uint32_t id = shared_->LastJobId + 1;
        // Truncates a file left by an earlier run in the same folder. A successful open also
        // clears error flags remaining from the previous job.
        file_.open(shared_->JobFile(id), std::ios::binary | std::ios::trunc);
        if (!file_) {
            return SpoolResult::JobFailed;
        }
        shared_->LastJobId = id;
        jobId_ = id;
        // The detail contains a tab itself, so a start line has four columns: printer, event, id
        // and job name.
        shared_->Log(name_, "start", std::to_string(id) + "\t" + std::string(jobName));
        return SpoolResult::Ok;
    }

    uint32_t JobId() const override { return jobId_; }

    SpoolResult Write(std::string_view bytes) override {
        if (jobId_ == 0) {
            return SpoolResult::NoJob;
        }
        file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing makes the bytes readable at once and lets a disk error show in this call's
        // result instead of at closing.
        file_.flush();
        shared_->Log(name_, "write", std::to_string(bytes.size()));
        return file_ ? SpoolResult::Ok : SpoolResult::WriteFailed;
    }

    SpoolResult Pause() override { return Event("pause"); }
    SpoolResult Resume() override { return Event("resume"); }

    SpoolResult EndJob() override {
        // Event must run before Close, which resets the jobId_ it tests.
        const SpoolResult result = Event("end");
        Close();
        return result;
    }

    // Logged and answered with Ok even without a job, unlike EndJob, which then returns NoJob and
    // logs nothing.
    SpoolResult AbortJob() override {
        shared_->Log(name_, "abort");
        Close();
        return SpoolResult::Ok;
    }

    SpoolResult Purge() override {
        shared_->Log(name_, "purge");
        return SpoolResult::Ok;
    }

private:
    // Logs only while a job is running.
    SpoolResult Event(std::string_view event) {
        if (jobId_ == 0) {
            return SpoolResult::NoJob;
        }
        shared_->Log(name_, event);
        return SpoolResult::Ok;
    }

    void Close() {
        file_.close();
        jobId_ = 0;
    }

    std::shared_ptr<FileSinkSpooler::Shared> shared_;
    std::string name_;
    std::ofstream file_;
    uint32_t jobId_ = 0;
};

} // namespace

FileSinkSpooler::FileSinkSpooler(std::filesystem::path folder, bool printers, bool ports)
    : shared_(std::make_shared<Shared>()), printers_(printers), ports_(ports) {
    shared_->Folder = std::move(folder);
    std::error_code ignored;
    // The error code keeps this from throwing; a folder that could not be made shows up as
    // JobFailed from StartJob.
    std::filesystem::create_directories(shared_->Folder, ignored);
}

FileSinkSpooler::~FileSinkSpooler() = default;

Opened FileSinkSpooler::OpenPrinter(std::string_view printerName) {
    if (!printers_) {
        return {nullptr, SpoolResult::NoSuchPrinter};
    }
    return {std::make_unique<SinkPrinter>(shared_, std::string(printerName)), SpoolResult::Ok};
}

Opened FileSinkSpooler::OpenPort(std::string_view portName) {
    if (!ports_) {
        return {nullptr, SpoolResult::NoSuchPrinter};
    }
    return {std::make_unique<SinkPrinter>(shared_, std::string(portName)), SpoolResult::Ok};
}

const std::filesystem::path& FileSinkSpooler::Folder() const {
    return shared_->Folder;
}

// Only builds the path; the job need not exist.
std::filesystem::path FileSinkSpooler::JobFile(uint32_t jobId) const {
    return shared_->JobFile(jobId);
}

std::filesystem::path FileSinkSpooler::EventLog() const {
    return shared_->Folder / "events.log";
}

} // namespace Spool
