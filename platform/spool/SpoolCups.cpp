/*
 * Sends raw jobs to a CUPS queue through a table of libcups functions that Cups() hands out.
 * OpenCupsQueue checks on a short-lived connection that the queue exists, then returns a
 * CupsPrinter that connects only when first used. StartJob creates the job and opens its document;
 * blocks_ passes collected bytes to Send, and EndJob completes the document. One connection
 * carries the document and a second one everything asked meanwhile, because the first is in the
 * middle of a request until the document is finished. jobId_ is 0 when no job runs, and the job
 * methods test it first.
 */
#include "platform/spool/SpoolCups.h"

#include "platform/spool/BlockedJobPrinter.h"
#include "platform/spool/CupsLibrary.h"

#include <algorithm>

namespace Spool {
namespace {

constexpr int ConnectTimeoutMs = 5000;
constexpr const char* JobsResource = "/jobs/";

// libcups calls this when a request has waited for the time-out; 0 tells it to give up, where 1
// would make it wait once more.
int GiveUp(http_t*, void*) {
    return 0;
}

http_t* Connect(const CupsCalls& cups, std::chrono::milliseconds requestTimeout) {
    http_t* http = cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC,
                                     cups.cupsEncryption(), 1, ConnectTimeoutMs, nullptr);
    if (http != nullptr) {
        // httpSetTimeout counts in seconds as a double, so 2500 ms is passed as 2.5 and no
        // fraction is lost.
        cups.httpSetTimeout(http, std::chrono::duration<double>(requestTimeout).count(), GiveUp, nullptr);
    }
    return http;
}

// A connection made at the first Get and kept until Close. After Close the next Get connects anew,
// which is how a broken stream is replaced. Get returns null when connecting fails, and the
// following call tries again.
struct Connection {
    const CupsCalls& Calls;
    http_t* Http = nullptr;
    std::chrono::milliseconds RequestTimeout;

    Connection(const CupsCalls& calls, std::chrono::milliseconds requestTimeout)
        : Calls(calls), RequestTimeout(requestTimeout) {}
    // A copy would hold the same Http, and both destructors would close it.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Close(); }

    http_t* Get() {
        if (Http == nullptr) {
            Http = Connect(Calls, RequestTimeout);
        }
        return Http;
    }
    void Close() {
        if (Http != nullptr) {
            Calls.httpClose(Http);
            Http = nullptr;
        }
    }
};

void PrinterUri(const CupsCalls& cups, const std::string& queue, char (&uri)[HTTP_MAX_URI]) {
    cups.httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups.ippPort(),
                          "/printers/%s", queue.c_str());
}

// CupsResultOfStatus lists the same ok codes up to IPP_STATUS_OK_CONFLICTING; change both
// together.
bool Succeeded(ipp_status_t status) {
    return status <= IPP_STATUS_OK_CONFLICTING;
}

class CupsPrinter final : public BlockedJobPrinter {
public:
    CupsPrinter(const CupsCalls& cups, std::string queue, std::chrono::milliseconds requestTimeout)
        : BlockedJobPrinter(DeviceBlockSize,
                            [this](std::string_view bytes, std::size_t& sent) { return Send(bytes, sent); }),
          cups_(cups), queue_(std::move(queue)), data_(cups, requestTimeout), control_(cups, requestTimeout) {
        PrinterUri(cups_, queue_, uri_);
    }
    // Cancels a job still running, so that no half-sent document stays on the server. It has to
    // happen here, while data_ and control_ still exist.
    ~CupsPrinter() override { AbortJob(); }

    SpoolResult StartJob(std::string_view jobName) override {
        if (jobId_ != 0) {
            return SpoolResult::JobFailed;
        }
        http_t* http = data_.Get();
        if (http == nullptr) {
            return SpoolResult::Disconnected;
        }
        // libcups wants a terminated string, which a string_view does not promise.
        const std::string title(jobName);
        const int job = cups_.cupsCreateJob(http, queue_.c_str(), title.c_str(), 0, nullptr);
        if (job <= 0) {
            return CupsResultOfStatus(cups_.cupsLastError());
        }
        if (cups_.cupsStartDocument(http, queue_.c_str(), job, title.c_str(), CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE) {
            // The status is read before Cancel, whose own request would overwrite it.
            const SpoolResult result = CupsResultOfStatus(cups_.cupsLastError());
            data_.Close();
            // jobId_ is not set yet, so AbortJob would not find this job: it is cancelled by its
            // number, over control_ because data_ has just been closed.
            Cancel(static_cast<uint32_t>(job));
            // The document did not open, so a last status of Ok must not be passed on as success.
            return result == SpoolResult::Ok ? SpoolResult::JobFailed : result;
        }
        jobId_ = static_cast<uint32_t>(job);
        held_ = false;
        blocks_.Start();
        return SpoolResult::Ok;
    }

    // Only the server holds the job: blocks_ is not held, unlike in the device back-end. held_
    // makes EndJob send the release.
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

    // The order matters: the remaining bytes go out, then the document is completed, and only then
    // is a held job released. The first failure decides the result, so a failed block is reported
    // even if finishing succeeds.
    SpoolResult EndJob() override {
        if (jobId_ == 0) {
            return SpoolResult::NoJob;
        }
        const SpoolResult sent = blocks_.Release();
        const ipp_status_t finished = cups_.cupsFinishDocument(data_.Get(), queue_.c_str());
        SpoolResult result = sent != SpoolResult::Ok ? sent
                             : Succeeded(finished)   ? SpoolResult::Ok
                                                     : CupsResultOfStatus(finished);
        if (result != SpoolResult::Ok) {
            // The stream may have stopped in the middle of a request; closing it gives the next
            // StartJob a fresh connection.
            data_.Close();
        } else if (held_) {
            result = JobRequest(IPP_OP_RELEASE_JOB);
        }
        // Cleared only now, because JobRequest puts jobId_ into the release request.
        jobId_ = 0;
        held_ = false;
        return result;
    }

    // Unsent bytes are dropped and the stream is cut before the cancel goes out over control_. The
    // job counts as ended here even when the cancel fails; the caller learns of that from the
    // result. Without a job this does nothing and returns Ok.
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
        const int count = cups_.cupsGetJobs2(http, &jobs, queue_.c_str(), 1, CUPS_WHICHJOBS_ACTIVE);
        // A failed query gives a negative count, which must not reach cupsFreeJobs as a length;
        // the caller still gets it unchanged, as it gets -1 when there is no connection.
        cups_.cupsFreeJobs(std::max(count, 0), jobs);
        return count;
    }

    // The request names the queue and no job id, so it can be sent without a running job.
    SpoolResult Purge() override {
        ipp_t* request = cups_.ippNewRequest(IPP_OP_CANCEL_MY_JOBS);
        cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri_);
        return Send(request);
    }

private:
    // One block of the streamed document: the server takes all of it or the stream has failed.
    SpoolResult Send(std::string_view bytes, std::size_t& sent) {
        sent = 0;
        if (cups_.cupsWriteRequestData(data_.Get(), bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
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
        const ipp_status_t status = cups_.cupsCancelJob2(http, queue_.c_str(), static_cast<int>(job), 0);
        return Succeeded(status) ? SpoolResult::Ok : CupsResultOfStatus(status);
    }

    // Names the job by printer-uri and job-id together, so jobId_ must be set when this is called.
    SpoolResult JobRequest(ipp_op_t operation) {
        ipp_t* request = cups_.ippNewRequest(operation);
        cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri_);
        cups_.ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", static_cast<int>(jobId_));
        return Send(request);
    }

    // Takes over the request, whichever way it ends. cupsDoRequest frees what it is given, so only
    // the path without a connection deletes the request itself; the other path deletes the
    // response. The outcome comes from cupsLastError, which does not depend on the deleted
    // response.
    SpoolResult Send(ipp_t* request) {
        cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                           cups_.cupsUser());
        http_t* http = control_.Get();
        if (http == nullptr) {
            cups_.ippDelete(request);
            return SpoolResult::Disconnected;
        }
        cups_.ippDelete(cups_.cupsDoRequest(http, request, JobsResource));
        return Succeeded(cups_.cupsLastError()) ? SpoolResult::Ok : CupsResultOfStatus(cups_.cupsLastError());
    }

    const CupsCalls& cups_;
    std::string queue_;
    char uri_[HTTP_MAX_URI] = {};
    Connection data_;    // Create-Job and the streamed document
    Connection control_; // requests while the document streams
    bool held_ = false;
};

bool RefusedInQueueName(char c) {
    // Compared as unsigned, so the bytes of a UTF-8 letter stay allowed: 0xC3 is 195 here, but as
    // a signed char it would be -61 and pass for a control character.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 127 || c == '/' || c == '\\' || c == '?' || c == '\'' || c == '"' ||
           c == '#';
}

} // namespace

// Replaces byte for byte, so the length stays the same and different names can meet in one queue:
// "A/B" and "A B" both give A_B.
std::string QueueNameOf(std::string_view printerName) {
    std::string queue(printerName);
    for (char& c : queue) {
        if (RefusedInQueueName(c)) {
            c = '_';
        }
    }
    return queue;
}

// Codes without a case of their own become JobFailed; OpenCupsQueue relies on that to recognise an
// unspecific error.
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
    // Without libcups no queue can be reached: the open fails as for an unreachable server.
    const CupsCalls* calls = Cups();
    if (calls == nullptr) {
        return {nullptr, SpoolResult::OpenFailed};
    }
    const CupsCalls& cups = *calls;
    http_t* http = Connect(cups, requestTimeout);
    if (http == nullptr) {
        return {nullptr, SpoolResult::OpenFailed};
    }
    char uri[HTTP_MAX_URI] = {};
    PrinterUri(cups, queue, uri);
    ipp_t* request = cups.ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    // One attribute is enough, as only the status of the answer is used.
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                      "printer-name");
    cups.ippDelete(cups.cupsDoRequest(http, request, "/"));
    const ipp_status_t status = cups.cupsLastError();
    cups.httpClose(http);
    if (!Succeeded(status)) {
        const SpoolResult result = CupsResultOfStatus(status);
        // No job exists yet, so the catch-all JobFailed is turned into OpenFailed; particular
        // results such as NoSuchPrinter or AccessDenied pass unchanged.
        return {nullptr, result == SpoolResult::JobFailed ? SpoolResult::OpenFailed : result};
    }
    return {std::make_unique<CupsPrinter>(cups, queue, requestTimeout), SpoolResult::Ok};
}

} // namespace Spool
