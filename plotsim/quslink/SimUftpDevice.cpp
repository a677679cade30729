/*
 * Plays a file-transfer device. A control message runs through Run, which queues a 2-byte status
 * for the interrupt pipe and, for a query, the answer for the bulk in pipe; the host fetches both
 * through Transfer. A file request with status 0 opens a file that bulk out writes fill, and once
 * whole it goes to the recorder and, for SendFile, to the plotter model. Control, Transfer and
 * Reset take the mutex; the helpers they call do not, and rely on it being held.
 */
#include "plotsim/quslink/SimUftpDevice.h"

#include "platform/quslink/QusStatus.h"

#include <algorithm>

namespace QusSim {
namespace {

constexpr uint8_t MessageRequestType = 0x21; // host to device, class, interface
constexpr uint8_t MessageRequest = 0;
constexpr std::size_t ModelPieceSize =
    4096; // the model takes a job in pieces, as a stream transport brings it

enum RequestType : uint8_t {
    SendFile = 2,
    QueryRequest = 3,
    BlockSize = 5,
    AbortRequest = 6,
    DeviceString = 7,
    SendFirmware = 8,
};

// Lowest byte first: 00 00 02 00 gives 131072. The caller must have checked that four bytes are
// there.
uint32_t Read32(std::span<const uint8_t> bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// USB 2.0, no device class, 64-byte control packets, ids at VendorIdAt and ProductIdAt, one
// configuration.
constexpr std::array<uint8_t, 18> DeviceDescriptorTemplate = {18, 1, 0x00, 0x02, 0, 0, 0, 64, 0,
                                                              0,  0, 0,    0x00, 1, 0, 0, 0,  1};
constexpr std::size_t VendorIdAt = 8;
constexpr std::size_t ProductIdAt = 10;

// One configuration of 39 bytes; interface 0 with class, subclass and protocol at InterfaceClassAt
// and three endpoints: bulk in, bulk out, interrupt in.
// clang-format off
constexpr std::array<uint8_t, 39> ConfigDescriptorTemplate = {
    9, 2, 39, 0, 1, 1, 0, 0x80, 50,
    9, 4, 0, 0, 3, 0, 0, 0, 0,
    7, 5, BulkInEndpoint, 2, 0x40, 0, 0,
    7, 5, BulkOutEndpoint, 2, 0x40, 0, 0,
    7, 5, InterruptEndpoint, 3, 0x08, 0, 10,
};
// clang-format on
constexpr std::size_t InterfaceClassAt = 14;

std::string Hex4(uint16_t value) {
    static constexpr char Digits[] = "0123456789abcdef";
    return {Digits[value >> 12], Digits[(value >> 8) & 0xF], Digits[(value >> 4) & 0xF], Digits[value & 0xF]};
}

// The text of a message [type][n][n bytes]; nullopt when the length does not match.
std::optional<std::string_view> TextOf(std::span<const uint8_t> message) {
    // The size test comes first because message[1] is read after it. A query for "5" is 3 bytes:
    // type, 1, '5'.
    if (message.size() < 2 || message.size() != 2u + message[1]) {
        return std::nullopt;
    }
    // The view points into the message and must not outlive it.
    return std::string_view(reinterpret_cast<const char*>(message.data() + 2), message[1]);
}

} // namespace

// The stall count is used up by Control and not restored by Reset.
SimUftpDevice::SimUftpDevice(const DeviceSettings& settings, std::size_t index, SimRecorder& recorder)
    : settings_(settings), index_(index), recorder_(recorder), stallsLeft_(settings.Stalls) {
    model_.Id = settings.Identity;
    model_.ActiveFault = settings.Fault;
}

std::array<uint8_t, 18> SimUftpDevice::DeviceDescriptor() const {
    std::array<uint8_t, 18> descriptor = DeviceDescriptorTemplate;
    // USB sends ids low byte first: 0x2B7E becomes 7E 2B.
    descriptor[VendorIdAt] = static_cast<uint8_t>(settings_.VendorId & 0xFF);
    descriptor[VendorIdAt + 1] = static_cast<uint8_t>(settings_.VendorId >> 8);
    descriptor[ProductIdAt] = static_cast<uint8_t>(settings_.ProductId & 0xFF);
    descriptor[ProductIdAt + 1] = static_cast<uint8_t>(settings_.ProductId >> 8);
    return descriptor;
}

std::vector<uint8_t> SimUftpDevice::ConfigDescriptor() const {
    std::vector<uint8_t> config(ConfigDescriptorTemplate.begin(), ConfigDescriptorTemplate.end());
    config[InterfaceClassAt] = settings_.InterfaceClass;
    config[InterfaceClassAt + 1] = settings_.InterfaceSubClass;
    config[InterfaceClassAt + 2] = settings_.InterfaceProtocol;
    return config;
}

uint32_t SimUftpDevice::GetConfiguration(uint8_t& value) {
    const std::lock_guard guard(mutex_);
    value = configuration_;
    return QusStatusSuccess;
}

uint32_t SimUftpDevice::SetConfiguration(uint8_t value) {
    const std::lock_guard guard(mutex_);
    // The descriptor offers configuration 1 alone; 0 is the unconfigured state.
    if (value > 1) {
        return QusStatusRequestStalled;
    }
    configuration_ = value;
    return QusStatusSuccess;
}

uint32_t SimUftpDevice::Control(const QusLink::ControlSetup& setup, const uint8_t* data, uint32_t length) {
    const std::lock_guard guard(mutex_);
    const std::span<const uint8_t> message(data, length);
    // Recorded before any check, so that refused messages show in the log too.
    recorder_.Message(index_, message);
    if (stallsLeft_ > 0) {
        --stallsLeft_;
        recorder_.Event(index_, "stall");
        return QusStatusRequestStalled;
    }
    // Run comes last in the condition: a request with the wrong setup must not clear the queues or
    // open a file.
    if (setup.RequestType != MessageRequestType || setup.Request != MessageRequest || !Run(message)) {
        recorder_.Event(index_, "bad-message");
        return QusStatusRequestStalled;
    }
    return QusStatusSuccess;
}

// False makes Control stall the request. A well-formed query that the model leaves unanswered
// still gives true, and the host notices it by the missing status.
bool SimUftpDevice::Run(std::span<const uint8_t> message) {
    if (message.empty()) {
        return false;
    }
    // Drops what the host left unread; otherwise it would take an old status or answer for that of
    // this message. A file in progress is kept.
    interrupt_.clear();
    bulkIn_.clear();
    const uint8_t type = message[0];
    const uint16_t status = type < RequestTypeCount ? settings_.Statuses[type] : 0;
    switch (type) {
    case SendFile:
    case SendFirmware: {
        // Six bytes come before the name: type, four of size, name length. A 14-byte name thus
        // needs a message of exactly 20 bytes.
        if (message.size() < 6 || message.size() != 6u + message[5]) {
            return false;
        }
        const std::string name(reinterpret_cast<const char*>(message.data() + 6), message[5]);
        Answer(type);
        // Opening a file replaces one still unfinished, whose bytes are then not recorded. A
        // nonzero status opens none.
        if (status == 0) {
            file_ = FileInProgress{type, name, Read32(message.subspan(1)), {}};
            // An empty file brings no bulk write to complete it, so it is finished here.
            if (file_->Size == 0) {
                FileDone();
            }
        }
        return true;
    }
    case QueryRequest: {
        const std::optional<std::string_view> text = TextOf(message);
        if (text) {
            Query(*text);
        }
        return text.has_value();
    }
    case BlockSize:
        if (message.size() != 5) {
            return false;
        }
        recorder_.Event(index_, "blocksize " + std::to_string(Read32(message.subspan(1))));
        Answer(type);
        return true;
    case AbortRequest:
    case DeviceString: {
        const std::optional<std::string_view> text = TextOf(message);
        if (!text) {
            return false;
        }
        Answer(type);
        if (type == AbortRequest) {
            // The partly received file is dropped; the recorder stores the files of the job that
            // had arrived whole. A nonzero status is answered but does not hold back the abort.
            file_.reset();
            recorder_.Abort(index_);
        } else if (status == 0) {
            model_.Receive(*text);
        }
        return true;
    }
    default:
        return false;
    }
}

// Queues the status low byte first: 0x4100 goes out as 00 41. The type indexes Statuses unchecked,
// so it must be below RequestTypeCount.
void SimUftpDevice::Answer(uint8_t type) {
    const uint16_t status = settings_.Statuses[type];
    recorder_.Event(index_, "status " + Hex4(status));
    interrupt_.push_back(static_cast<uint8_t>(status & 0xFF));
    interrupt_.push_back(static_cast<uint8_t>(status >> 8));
}

void SimUftpDevice::Query(std::string_view text) {
    std::string code(text);
    // One closing ";" is taken off, so "5;" asks for "5"; a lone ";" stays.
    if (code.size() > 1 && code.back() == ';') {
        code.pop_back();
    }
    const std::optional<std::string> answer = model_.Answer(code);
    // With neither status nor data queued, reads on both pipes time out.
    if (!answer) {
        return;
    }
    Answer(QueryRequest);
    if (settings_.Statuses[QueryRequest] != 0) {
        return;
    }
    std::string delivered = model_.Delivered(*answer);
    // Sized before the length is taken, so that the prefix matches the bytes that follow: 301 goes
    // out as 2D 01 00 00.
    if (settings_.AnswerLength) {
        delivered.resize(*settings_.AnswerLength, ' ');
    }
    const auto length = static_cast<uint32_t>(delivered.size());
    for (int shift = 0; shift < 32; shift += 8) {
        bulkIn_.push_back(static_cast<uint8_t>(length >> shift));
    }
    bulkIn_.insert(bulkIn_.end(), delivered.begin(), delivered.end());
}

// Needs file_ set and complete. It is reset last, since the recorder and the model still read its
// bytes; a firmware image is recorded but not drawn.
void SimUftpDevice::FileDone() {
    recorder_.File(index_, file_->Type, file_->Name, file_->Bytes);
    if (file_->Type == SendFile) {
        const std::string_view bytes = file_->Bytes;
        // A file of 10000 bytes arrives as pieces of 4096, 4096 and 1808.
        for (std::size_t at = 0; at < bytes.size(); at += ModelPieceSize) {
            model_.Receive(bytes.substr(at, ModelPieceSize));
        }
        model_.EndJob();
    }
    file_.reset();
}

uint32_t SimUftpDevice::BulkOut(const uint8_t* data, uint32_t length) {
    if (!file_) {
        return QusStatusTimedOut;
    }
    recorder_.Event(index_, "bulk-out " + std::to_string(length));
    // Bytes never grows past Size, so this cannot wrap. With 327680 bytes sent in writes of
    // 131072, the third finds 65536 left and only that many are kept.
    const uint32_t left = file_->Size - static_cast<uint32_t>(file_->Bytes.size());
    file_->Bytes.append(reinterpret_cast<const char*>(data), std::min(length, left));
    if (file_->Bytes.size() == file_->Size) {
        FileDone();
    }
    return QusStatusSuccess;
}

// Hands over at most what is queued and sets length to it: asking for 8 bytes of a 2-byte status
// gives 2. What does not fit stays for the next read.
uint32_t SimUftpDevice::ReadQueued(std::deque<uint8_t>& queue, uint8_t* data, uint32_t& length) {
    if (queue.empty()) {
        length = 0;
        return QusStatusTimedOut;
    }
    length = std::min<uint32_t>(length, static_cast<uint32_t>(queue.size()));
    std::copy_n(queue.begin(), length, data);
    queue.erase(queue.begin(), queue.begin() + length);
    return QusStatusSuccess;
}

uint32_t SimUftpDevice::Transfer(uint8_t endpoint, uint8_t* data, uint32_t& length) {
    const std::lock_guard guard(mutex_);
    switch (endpoint) {
    case BulkOutEndpoint:
        return BulkOut(data, length);
    case BulkInEndpoint:
        return ReadQueued(bulkIn_, data, length);
    case InterruptEndpoint:
        return ReadQueued(interrupt_, data, length);
    default:
        return QusStatusInvalidParameter;
    }
}

// Forgets the queues and the file in progress. The configuration, the model and the recorder's
// unfinished job stay, unlike the job on an abort.
uint32_t SimUftpDevice::Reset() {
    const std::lock_guard guard(mutex_);
    recorder_.Event(index_, "reset");
    interrupt_.clear();
    bulkIn_.clear();
    file_.reset();
    return QusStatusSuccess;
}

// Looks at the first byte alone. SimDevice asks this before Control, to count the file against the
// position's "off-after" limit.
bool SimUftpDevice::IsFileRequest(std::span<const uint8_t> message) {
    return !message.empty() && (message[0] == SendFile || message[0] == SendFirmware);
}

// Changes the model in place, so the rest of its state survives; SimDevice calls this before it
// passes on a transfer, and the next fixtures query meets the new text.
void SimUftpDevice::TakeFixtures(const std::string& fixtures) {
    const std::lock_guard guard(mutex_);
    model_.Id.Fixtures = fixtures;
}

} // namespace QusSim
