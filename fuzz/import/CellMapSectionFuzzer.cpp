// The element sections of an edited Import.ini that map workbook cells onto markings: every record
// and cell reference read without crashing; faults only as AppError.

#include "import/CellMapSection.h"
#include "platform/error/AppError.h"
#include "shell/TextLines.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = FileAccess::LinesOf(bytes);
    // The first line names the element: the section follows the line "[" name "]".
    const std::string name = lines.empty() ? std::string() : lines[0];
    Import::CellMapReader reader(lines, name);
    MarkingFormat format;
    try {
        for (int record = 0; record < 1000 && !reader.AtEnd(); ++record) {
            const Import::CellMapRecord read = reader.Next(format);
            if (read.kind == Import::CellMapRecord::Kind::SectionEnd)
                break;
            if (read.kind == Import::CellMapRecord::Kind::Filled && read.fixedText.empty()) {
                const Import::CellPlace cell = Import::ParseCellReference(read.cell);
                if (cell.column < 1 || cell.column > 26 || cell.row < 1)
                    __builtin_trap();
            }
        }
    } catch (const AppError&) {
    }
    return 0;
}
