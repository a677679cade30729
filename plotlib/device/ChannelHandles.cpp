/*
 * Maps handle numbers to the printers they own, with a one-entry cache for repeated lookups.
 */
#include "plotlib/device/ChannelHandles.h"

#include <map>

namespace ChannelHandles {
namespace {

// The printer found last is kept beside the map: a job's statements all ask for the same one.
struct Table {
    std::map<uint32_t, std::unique_ptr<Spool::Printer>> Printers;
    uint32_t LastHandle = 0;
    uint32_t FoundHandle = 0;
    Spool::Printer* Found = nullptr;
};

Table& Open() {
    static Table table;
    return table;
}

} // namespace

uint32_t Add(std::unique_ptr<Spool::Printer> printer) {
    Table& table = Open();
    // Incremented before use, so the first handle is 1 and 0 stays free to mean none.
    const uint32_t handle = ++table.LastHandle;
    table.Printers.emplace(handle, std::move(printer));
    return handle;
}

Spool::Printer* Find(uint32_t handle) {
    Table& table = Open();
    // The check for 0 matters because an empty cache also holds handle 0.
    if (handle != 0 && handle == table.FoundHandle) {
        return table.Found;
    }
    const auto found = table.Printers.find(handle);
    if (found == table.Printers.end()) {
        return nullptr;
    }
    table.FoundHandle = handle;
    table.Found = found->second.get();
    return table.Found;
}

void Close(uint32_t handle) {
    Table& table = Open();
    // The cache must be cleared before the erase destroys the printer, or Find would return a
    // dangling pointer.
    if (handle == table.FoundHandle) {
        table.FoundHandle = 0;
        table.Found = nullptr;
    }
    table.Printers.erase(handle);
}

} // namespace ChannelHandles
