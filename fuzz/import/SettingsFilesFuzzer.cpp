// The settings files Import.ini and TAV.ini as anyone may edit them: any lines read for the marking
// parameters and for the label roles of an element without crashing; faults only as AppError.

#include "import/ImportIni.h"
#include "import/TavIni.h"
#include "platform/error/AppError.h"
#include "shell/TextLines.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = FileAccess::LinesOf(bytes);
    // The first line names the section and the element looked for.
    const std::string name = lines.empty() ? std::string() : lines[0];
    try {
        MarkingFormat format;
        Import::ReadMarkingParameters(lines, name, format);
    } catch (const AppError&) {
    }
    try {
        Import::FindTavLabelNames(lines, name);
    } catch (const AppError&) {
    }
    return 0;
}
