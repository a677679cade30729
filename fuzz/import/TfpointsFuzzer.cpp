// Tfpoints files from outside: any bytes decoded and read by the line rules without crashing; a
// file read to its end holds a format id for every format and at least one identification.

#include "import/TfpointsReader.h"
#include "platform/error/AppError.h"
#include "shell/TextLines.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Import::TfpointsData file;
    try {
        if (Import::ReadTfpoints(FileAccess::LinesOf(Import::TfpointsText(bytes, 1252)), file) &&
            (file.Formats.empty() || file.FormatIds.size() != file.Formats.size() ||
             file.Identifications.empty()))
            std::abort();
    } catch (const AppError&) {
        // A run-time fault of the file: the importer shows it in the error box.
    }
    return 0;
}
