// .xls workbooks from outside: any bytes in a temporary file (freexl reads files only), every sheet
// read without crashing.
// The reader runs freexl in a child process; a crash of the child is contained and counted, not
// a finding (ContainedChildren.h): the target fails only when this process does.

#include "fuzz/import/ContainedChildren.h"
#include "fuzz/import/TableSinkCheck.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ContainedChildren::Contain("fuzz_import_xls");
    return 0;
}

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
