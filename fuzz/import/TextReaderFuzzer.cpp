// Text files from outside: any bytes, the first byte choosing the separators or a fixed length,
// read into rows without crashing, within the row and field limits, no field longer than a fixed
// length and none holding a byte below 32 but the tab where it is kept.

#include "import/TextReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t choice = data[0];
    Import::TextOptions options;
    options.fixedLength = (choice & 0x80) != 0;
    options.lengthText = std::to_string(choice & 0x0F);
    options.tab = (choice & 1) != 0;
    options.space = (choice & 2) != 0;
    options.comma = (choice & 4) != 0;
    options.semicolon = (choice & 8) != 0;
    if ((choice & 0x40) != 0)
        options.other = "|";
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    Import::RowCollector rows;
    const Import::ReadResult result = Import::ReadTextBytes(bytes, options, {1252, 1250}, rows);
    if (rows.rows.size() > static_cast<size_t>(Import::MaxRows) || (rows.begun && !rows.ended))
        std::abort();
    const size_t length = static_cast<size_t>(choice & 0x0F);
    for (const auto& row : rows.rows) {
        if (row.size() > static_cast<size_t>(Import::MaxFields))
            std::abort();
        for (const std::string& field : row) {
            if (options.fixedLength && result.Ok() && field.size() > length)
                std::abort();
            for (const char c : field)
                if (static_cast<unsigned char>(c) < 32)
                    std::abort();
        }
    }
    return 0;
}
