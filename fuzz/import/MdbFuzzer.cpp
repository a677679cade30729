// .mdb database files from outside: any bytes opened in memory, every table read without crashing.
// The reader runs libmdb in a child process: libmdb's own crashes show as the child's sanitizer
// reports (and its crash files) while the target carries on; the target fails when this process does.

#include "fuzz/import/TableSinkCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Office::OpenedSource opened =
        Office::OpenMdbBytes(std::string(reinterpret_cast<const char*>(data), size));
    if (opened.source)
        ReadAll(*opened.source);
    return 0;
}
