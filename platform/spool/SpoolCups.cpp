#include "platform/spool/SpoolCups.h"

#include "platform/spool/BlockedJobPrinter.h"

#include <algorithm>
#include <cups/cups.h>

namespace Spool {
namespace {

constexpr int ConnectTimeoutMs = 5000;
constexpr const char* JobsResource = "/jobs/";

int GiveUp(http_t*, void*) {
    return 0;
}

http_t* Connect(std::chrono::milliseconds requestTimeout) {
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                ConnectTimeoutMs, nullptr);
    if (http != nullptr) {
        httpSetTimeout(http, std::chrono::duration<double>(requestTimeout).count(), GiveUp, nullptr);
    }
    return http;
}

struct Connection {
    http_t* Http = nullptr;
    std::chrono::milliseconds RequestTimeout;

    explicit Connection(std::chrono::milliseconds requestTimeout) : RequestTimeout(requestTimeout) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Close(); }

    http_t* Get() {
        if (Http == nullptr) {
            Http = Connect(RequestTimeout);
        }
        return Http;
    }
    void Close() {
        if (Http != nullptr) {
            httpClose(Http);
            Http = nullptr;
        }
    }
};

void PrinterUri(const std::string& queue, char (&uri)[HTTP_MAX_URI]) {
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.c_str());
}

bool Succeeded(ipp_status_t status) {
    return status <= IPP_STATUS_OK_CONFLICTING;
}

class CupsPrinter final : public BlockedJobPrinter {
public:
    CupsPrinter(std::string queue, std::chrono::milliseconds requestTimeout)
        : BlockedJobPrinter(DeviceBlockSize,
                            [this](std::string_view bytes, std::size_t& sent) { return Send(bytes, sent); }),
          queue_(std::move(queue)), data_(requestTimeout), control_(requestTimeout) {
        PrinterUri(queue_, uri_);
    }
    ~CupsPrinter() override { AbortJob(); }

    SpoolResult StartJob(std::string_view jobName) override {
        if (jobId_ != 0) {
            return SpoolResult::JobFailed;
        }
        http_t* http = data_.Get();
        if (http == nullptr) {
            return SpoolResult::Disconnected;
        }
        const std::string title(jobName);
        const int job = cupsCreateJob(http, queue_.c_str(), title.c_str(), 0, nullptr);
        if (job <= 0) {
            return CupsResultOfStatus(cupsLastError());
        }
        if (cupsStartDocument(http, queue_.c_str(), job, title.c_str(), CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE) {
            const SpoolResult result = CupsResultOfStatus(cupsLastError());
            data_.Close();
            Cancel(static_cast<uint32_t>(job));
            return result == SpoolResult::Ok ? SpoolResult::JobFailed : result;
        }
        jobId_ = static_cast<uint32_t>(job);
        held_ = false;
        blocks_.Start();
        return SpoolResult::Ok;
    }

    SpoolResult Pause() override {
        if (jobId_ == 0) {
            return SpoolResult::NoJob;
        }
        const SpoolResult result = JobRequest(IPP_OP_HOLD_JOB);
        held_ = result == SpoolResult::Ok;
        return result;
    }

    // CUPS prints nothing of a job before its document is complete: the release follows in EndJob.
    SpoolResult Resume() override { return jobId_ == 0 ? SpoolResult::NoJob : SpoolResult::Ok; }

    SpoolResult EndJob() override {
        if (jobId_ == 0) {
            return SpoolResult::NoJob;
        }
        const SpoolResult sent = blocks_.Release();
        const ipp_status_t finished = cupsFinishDocument(data_.Get(), queue_.c_str());
        SpoolResult result = sent != SpoolResult::Ok ? sent
                             : Succeeded(finished)   ? SpoolResult::Ok
                                                     : CupsResultOfStatus(finished);
        if (result != SpoolResult::Ok) {
            data_.Close();
        } else if (held_) {
            result = JobRequest(IPP_OP_RELEASE_JOB);
        }
        jobId_ = 0;
        held_ = false;
        return result;
    }

    SpoolResult AbortJob() override {
        if (jobId_ == 0) {
            return SpoolResult::Ok;
        }
        blocks_.Drop();
        data_.Close();
        const SpoolResult result = Cancel(jobId_);
        jobId_ = 0;
        held_ = false;
        return result;
    }

    // The queue's active jobs of this user: pending, held or processing.
    int32_t WaitingJobs() override {
        http_t* http = control_.Get();
        if (http == nullptr) {
            return -1;
        }
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(http, &jobs, queue_.c_str(), 1, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(std::max(count, 0), jobs);
        return count;
    }

    SpoolResult Purge() override {
        ipp_t* request = ippNewRequest(IPP_OP_CANCEL_MY_JOBS);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri_);
        return Send(request);
    }

private:
    // One block of the streamed document: the server takes all of it or the stream has failed.
    SpoolResult Send(std::string_view bytes, std::size_t& sent) {
        sent = 0;
        if (cupsWriteRequestData(data_.Get(), bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
            return SpoolResult::WriteFailed;
        }
        sent = bytes.size();
        return SpoolResult::Ok;
    }

    SpoolResult Cancel(uint32_t job) {
        http_t* http = control_.Get();
        if (http == nullptr) {
            return SpoolResult::Disconnected;
        }
        const ipp_status_t status = cupsCancelJob2(http, queue_.c_str(), static_cast<int>(job), 0);
        return Succeeded(status) ? SpoolResult::Ok : CupsResultOfStatus(status);
    }

    SpoolResult JobRequest(ipp_op_t operation) {
        ipp_t* request = ippNewRequest(operation);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri_);
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", static_cast<int>(jobId_));
        return Send(request);
    }

    SpoolResult Send(ipp_t* request) {
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        http_t* http = control_.Get();
        if (http == nullptr) {
            ippDelete(request);
            return SpoolResult::Disconnected;
        }
        ippDelete(cupsDoRequest(http, request, JobsResource));
        return Succeeded(cupsLastError()) ? SpoolResult::Ok : CupsResultOfStatus(cupsLastError());
    }

    std::string queue_;
    char uri_[HTTP_MAX_URI] = {};
    Connection data_;    // Create-Job and the streamed document
    Connection control_; // requests while the document streams
    bool held_ = false;
};

bool RefusedInQueueName(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 127 || c == '/' || c == '\\' || c == '?' || c == '\'' || c == '"' ||
           c == '#';
}

} // namespace

std::string QueueNameOf(std::string_view printerName) {
    std::string queue(printerName);
    for (char& c : queue) {
        if (RefusedInQueueName(c)) {
            c = '_';
        }
    }
    return queue;
}

SpoolResult CupsResultOfStatus(int ippStatus) {
    switch (static_cast<ipp_status_t>(ippStatus)) {
    case IPP_STATUS_OK:
    case IPP_STATUS_OK_IGNORED_OR_SUBSTITUTED:
    case IPP_STATUS_OK_CONFLICTING:
        return SpoolResult::Ok;
    case IPP_STATUS_ERROR_NOT_FOUND:
        return SpoolResult::NoSuchPrinter;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
        return SpoolResult::AccessDenied;
    case IPP_STATUS_ERROR_TIMEOUT:
        return SpoolResult::TimedOut;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL:
        return SpoolResult::Disconnected;
    default:
        return SpoolResult::JobFailed;
    }
}

Opened OpenCupsQueue(std::string_view printerName, std::chrono::milliseconds requestTimeout) {
    const std::string queue = QueueNameOf(printerName);
    if (queue.empty()) {
        return {nullptr, SpoolResult::NoSuchPrinter};
    }
    http_t* http = Connect(requestTimeout);
    if (http == nullptr) {
        return {nullptr, SpoolResult::OpenFailed};
    }
    char uri[HTTP_MAX_URI] = {};
    PrinterUri(queue, uri);
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    ippDelete(cupsDoRequest(http, request, "/"));
    const ipp_status_t status = cupsLastError();
    httpClose(http);
    if (!Succeeded(status)) {
        const SpoolResult result = CupsResultOfStatus(status);
        return {nullptr, result == SpoolResult::JobFailed ? SpoolResult::OpenFailed : result};
    }
    return {std::make_unique<CupsPrinter>(queue, requestTimeout), SpoolResult::Ok};
}

} // namespace Spool
