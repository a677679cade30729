/*
 * Feeds print jobs straight into the plotter model as they are written. Both open calls note the
 * name and give a new SimPrinter, so printers from one spooler share its model and its job
 * numbering. A job must be started before Write or EndJob, which otherwise return NoJob.
 */
#include "plotsim/core/SimSpooler.h"

namespace PlotSim {
namespace {

using Spool::SpoolResult;

class SimPrinter final : public Spool::Printer {
public:
    explicit SimPrinter(SimSpooler& spooler) : spooler_(spooler) {}

    SpoolResult StartJob(std::string_view) override {
        // Zero stands for no open job, which is why NextJobId starts at 1. A second start before
        // the job is closed is refused.
        if (job_ != 0) {
            return SpoolResult::JobFailed;
        }
        job_ = spooler_.NextJobId++;
        return SpoolResult::Ok;
    }
    uint32_t JobId() const override { return job_; }
    SpoolResult Write(std::string_view bytes) override {
        if (job_ == 0) {
            return SpoolResult::NoJob;
        }
        if (!spooler_.Model().Connected()) {
            return SpoolResult::Disconnected;
        }
        spooler_.Model().Receive(bytes);
        // The connection is asked for again because these bytes may have reached the fault's
        // limit: the write that causes the disconnect already reports it.
        return spooler_.Model().Connected() ? SpoolResult::Ok : SpoolResult::Disconnected;
    }
    SpoolResult Pause() override { return SpoolResult::Ok; }
    SpoolResult Resume() override { return SpoolResult::Ok; }
    SpoolResult EndJob() override {
        if (job_ == 0) {
            return SpoolResult::NoJob;
        }
        job_ = 0;
        spooler_.Model().EndJob();
        return SpoolResult::Ok;
    }
    SpoolResult AbortJob() override {
        job_ = 0;
        return SpoolResult::Ok;
    }
    SpoolResult Purge() override { return SpoolResult::Ok; }

private:
    SimSpooler& spooler_;
    uint32_t job_ = 0;
};

} // namespace

Spool::Opened SimSpooler::OpenPrinter(std::string_view printerName) {
    Opened.emplace_back(printerName);
    return {std::make_unique<SimPrinter>(*this), SpoolResult::Ok};
}

Spool::Opened SimSpooler::OpenPort(std::string_view portName) {
    Opened.emplace_back(portName);
    return {std::make_unique<SimPrinter>(*this), SpoolResult::Ok};
}

} // namespace PlotSim
