// The rating-plate and type-plate sections of an edited Import.ini: every cell line of both sections
// read without crashing, and the cut of the one-decimal cells; faults only as AppError.

#include "import/RatingPlateSection.h"
#include "platform/error/AppError.h"
#include "shell/TextLines.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = FileAccess::LinesOf(bytes);
    for (const char* element : {Import::RatingPlateElement, "KRV Typ"}) {
        Import::CellLineReader reader(lines, Import::RatingPlateHeader(element));
        if (!reader.Found())
            continue;
        try {
            for (int line = 0; line < 1000; ++line) {
                const std::optional<Import::CellPlace> cell = reader.Next();
                if (!cell)
                    break;
                if (cell->column < 1 || cell->column > 26 || cell->row < 1)
                    __builtin_trap();
            }
        } catch (const AppError&) {
        }
    }
    for (const std::string& line : lines) {
        if (Import::CutAfterOneDecimal(line).size() > line.size())
            __builtin_trap();
        (void)Import::LanguageOf(line);
    }
    return 0;
}
