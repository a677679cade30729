// Delimited text from outside: any bytes, the first byte choosing the separators, split into rows
// without crashing, and each field free of bytes below 32.

#include "import/DelimitedText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t choice = data[0];
    const Import::Separators separators{(choice & 1) != 0, (choice & 2) != 0, (choice & 4) != 0,
                                        (choice & 8) != 0};
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    Import::RowCollector rows;
    Import::SplitDelimitedText(bytes, separators, {1250, 1252}, rows);
    for (const auto& row : rows.rows)
        for (const std::string& field : row)
            for (const char c : field)
                if (static_cast<unsigned char>(c) < 32)
                    std::abort();
    return 0;
}
