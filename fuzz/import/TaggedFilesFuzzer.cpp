// Old project files, WSCX files and .csv workbooks from outside: any bytes, the first byte choosing
// the reader, walked without crashing or hanging on their counts; a failed read ends its rows too.

#include "import/CsvSheet.h"
#include "import/OldProjectReader.h"
#include "import/WscxReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    Import::RowCollector rows;
    Import::ReadResult result;
    switch (data[0] % 3) {
    case 0:
        result = Import::WalkOldProject(bytes, {1252, 1250}, rows);
        break;
    case 1:
        result = Import::SplitWscx(bytes, {1252, 1250}, rows);
        break;
    default:
        result = Import::SplitCsv(bytes, {1252, 1250}, rows);
        break;
    }
    if (rows.begun != rows.ended || (!result.Ok() && result.stopped))
        std::abort();
    return 0;
}
