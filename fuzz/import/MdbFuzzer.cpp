// .mdb database files from outside: any bytes opened in memory, every table read without crashing.
// The reader runs libmdb in a child process; a crash of the child is contained and counted, not
// a finding (ContainedChildren.h): the target fails only when this process does.

#include "fuzz/import/ContainedChildren.h"
#include "fuzz/import/TableSinkCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ContainedChildren::Contain("fuzz_import_mdb");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Office::OpenedSource opened =
        Office::OpenMdbBytes(std::string(reinterpret_cast<const char*>(data), size));
    if (opened.source)
        ReadAll(*opened.source);
    return 0;
}
