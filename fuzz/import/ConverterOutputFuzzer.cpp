// catdoc's output: any bytes turned into document text (every LF after a CR) and read into rows
// without crashing; with the tab kept no field holds a tab, without it none at all.

#include "import/TextReader.h"
#include "platform/office/OfficeDocuments.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::string text =
        Office::ConverterText(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            std::abort();
    Import::TextOptions options;
    options.tab = (data[0] & 1) != 0;
    options.semicolon = (data[0] & 2) != 0;
    Import::RowCollector rows;
    Import::ReadDocumentText(text, options, 1252, rows);
    for (const auto& row : rows.rows)
        for (const std::string& field : row)
            if (field.find('\t') != std::string::npos)
                std::abort();
    return 0;
}
