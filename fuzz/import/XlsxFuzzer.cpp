// .xlsx workbooks from outside: any bytes as a zip in memory, every sheet read without crashing.

#include "fuzz/import/TableSinkCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Office::OpenedSource opened =
        Office::OpenXlsxBytes(std::string(reinterpret_cast<const char*>(data), size));
    if (opened.source)
        ReadAll(*opened.source);
    return 0;
}
