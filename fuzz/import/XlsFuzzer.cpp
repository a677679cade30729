// .xls workbooks from outside: any bytes in a temporary file (freexl reads files only), every sheet
// read without crashing.
// The reader runs freexl in a child process: freexl's own crashes show as the child's sanitizer
// reports (and its crash files) while the target carries on; the target fails when this process does.

#include "fuzz/import/TableSinkCheck.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("norvane-fuzz-" + std::to_string(getpid()) + ".xls");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Office::OpenedSource opened = Office::OpenXls(file);
    if (opened.source)
        ReadAll(*opened.source);
    return 0;
}
