/*
 * Picks the separator of a CSV text from its first line and passes the text on to the
 * delimited-text splitter, from memory or from a file.
 */
#include "import/CsvSheet.h"

#include "import/ReadFile.h"
#include "import/TextReader.h"

namespace Import {

Separators CsvSeparator(std::string_view bytes) {
    int semicolons = 0;
    int commas = 0;
    bool quoted = false;
    for (const char c : bytes) {
        // A doubled quote flips the state twice and so changes nothing; line ends inside quotes do
        // not end the counted line.
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\r' || c == '\n'))
            break;
        else if (!quoted && c == ';')
            ++semicolons;
        else if (!quoted && c == ',')
            ++commas;
    }
    // The comma wins a tie, also at 0 to 0; "a;b;c,d" counts 2 to 1 and gives the semicolon.
    Separators separators;
    (semicolons > commas ? separators.semicolon : separators.comma) = true;
    return separators;
}

std::string CsvSheetName(const std::filesystem::path& file) {
    return file.stem().string();
}

ReadResult SplitCsv(std::string_view bytes, const CodePages& codePages, RowSink& sink) {
    ReadResult result = SplitDelimitedText(bytes, CsvSeparator(bytes), codePages, sink);
    result.notText = LooksLikeNoText(bytes);
    return result;
}

ReadResult ReadCsvFile(const std::filesystem::path& file, const CodePages& codePages, RowSink& sink) {
    return ReadFileWith(file, [&](std::string_view bytes) { return SplitCsv(bytes, codePages, sink); });
}

} // namespace Import
