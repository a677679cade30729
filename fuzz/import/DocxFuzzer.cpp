// .docx files from outside: any bytes as a zip in memory, its document part parsed into text without
// crashing; a document's text ends with its last line's CR LF.

#include "platform/office/OfficeDocuments.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Office::DocumentText document =
        Office::ReadDocxBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!document.Ok() && !document.text.empty())
        std::abort();
    if (document.Ok() && !document.text.empty() && !document.text.ends_with("\r\n"))
        std::abort();
    return 0;
}
