#pragma once
// The open printers of the channels, by handle number: a channel record holds the number, this
// table the printer. Numbers start at 1 and are not re-used while the process runs.

#include "platform/spool/Spool.h"

#include <cstdint>
#include <memory>

namespace ChannelHandles {

uint32_t Add(std::unique_ptr<Spool::Printer> printer);
// The printer of a handle, or null for 0 and handles already closed.
Spool::Printer* Find(uint32_t handle);
void Close(uint32_t handle);

} // namespace ChannelHandles
