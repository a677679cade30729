// Plate lists as any program may write them, and the section "[PROJECT]" of an edited Import.ini: the
// list text, its frame and every entry read without crashing; faults only as AppError.

#include "import/PlateList.h"
#include "platform/error/AppError.h"
#include "shell/TextLines.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = FileAccess::LinesOf(bytes);
    const std::string text = Import::PlateListText(lines);
    if (Import::HasPlateListFrame(text)) {
        Import::PlateListReader reader(text);
        try {
            for (int entry = 0; entry < 1000 && !reader.AtClosingTag(); ++entry) {
                const Import::PlateEntry plate = reader.Next();
                if (plate.fields.size() > Import::MaxPlateFields)
                    __builtin_trap();
                (void)plate.Field(Import::MaxPlateFields + 1);
            }
        } catch (const AppError&) {
        }
    }
    try {
        Import::ReadProjectSection(lines);
    } catch (const AppError&) {
    }
    return 0;
}
