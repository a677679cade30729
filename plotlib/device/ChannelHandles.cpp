#include "plotlib/device/ChannelHandles.h"

#include <map>

namespace ChannelHandles {
namespace {

struct Table {
    std::map<uint32_t, std::unique_ptr<Spool::Printer>> Printers;
    uint32_t LastHandle = 0;
};

Table& Open() {
    static Table table;
    return table;
}

} // namespace

uint32_t Add(std::unique_ptr<Spool::Printer> printer) {
    Table& table = Open();
    const uint32_t handle = ++table.LastHandle;
    table.Printers.emplace(handle, std::move(printer));
    return handle;
}

Spool::Printer* Find(uint32_t handle) {
    const auto found = Open().Printers.find(handle);
    return found != Open().Printers.end() ? found->second.get() : nullptr;
}

void Close(uint32_t handle) {
    Open().Printers.erase(handle);
}

} // namespace ChannelHandles
