/*
 * Sends the query as a print job and reads the reply back through the same open printer, which
 * therefore stays open between the two steps.
 */
#include "plotlib/device/DeviceQueries.h"

#include "plotlib/device/ChannelHandles.h"
#include "plotlib/device/Channels.h"
#include "plotlib/device/ResultCodes.h"

#include <string>

namespace DeviceQueries {

int32_t QueryDeviceSerial(std::string_view query, char* answer, uint16_t size) {
    if (answer == nullptr || size == 0) {
        return Code(PlotResult::BadArgument);
    }
    PlotChannel& channel = Channels::CurrentChannel();
    if (const int32_t sent = SendQueryJob(channel, query); sent != 0) {
        return sent;
    }
    Spool::Printer* printer = ChannelHandles::Find(channel.Handle);
    if (printer == nullptr) {
        return Code(PlotResult::DeviceFailure);
    }
    std::string reply;
    // The limit of size - 1 leaves room for the terminating zero; size is at least 1 here, so the
    // subtraction cannot wrap.
    switch (printer->ReadReply(reply, size - 1u, SerialAnswerTimeout)) {
    case Spool::SpoolResult::Ok:
        return StoreAnswer(reply, answer, size);
    case Spool::SpoolResult::NoReplies:
        return Code(PlotResult::BadArgument);
    default:
        return Code(PlotResult::DeviceFailure);
    }
}

} // namespace DeviceQueries
