#include "import/DelimitedText.h"

#include "platform/codepage/CodePage.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Import {

namespace {

// Whether the bytes are UTF-8 with at least one character beyond ASCII.
bool IsUtf8Beyond7Bit(const std::string& bytes) {
    bool beyond = false;
    for (size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        size_t length = 1;
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4;
        else
            return false;
        if (i + length > bytes.size())
            return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        beyond = beyond || length > 1;
        i += length;
    }
    return beyond;
}

bool IsSeparator(char c, const Separators& s) {
    return (s.tab && c == '\t') || (s.semicolon && c == ';') || (s.comma && c == ',') ||
           (s.space && c == ' ');
}

} // namespace

int32_t ImportTable::Columns() const {
    size_t widest = 0;
    for (const auto& row : rows)
        widest = std::max(widest, row.size());
    return static_cast<int32_t>(widest);
}

ImportTable SplitDelimitedText(const std::string& bytes, const Separators& separators, int32_t codePage) {
    std::string text = bytes;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    if (IsUtf8Beyond7Bit(text))
        text = CodePage::FromUtf8Lossy(text, CodePage::UsableCodePage(codePage));
    ImportTable table;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    bool rowStarted = false;
    const auto endField = [&] {
        row.push_back(std::move(field));
        field.clear();
    };
    const auto endRow = [&] {
        endField();
        table.rows.push_back(std::move(row));
        row.clear();
        rowStarted = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else if (static_cast<unsigned char>(c) >= 32) {
                field += c;
            }
            continue;
        }
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            endRow();
            if (static_cast<int32_t>(table.rows.size()) > MaxRows)
                return {{}, ReadError::TooManyRows};
            continue;
        }
        rowStarted = true;
        if (IsSeparator(c, separators))
            endField();
        else if (c == '"' && field.empty())
            quoted = true;
        else if (static_cast<unsigned char>(c) >= 32)
            field += c;
    }
    if (rowStarted || !field.empty() || !row.empty())
        endRow();
    if (static_cast<int32_t>(table.rows.size()) > MaxRows)
        return {{}, ReadError::TooManyRows};
    return table;
}

ImportTable ReadDelimitedText(const std::filesystem::path& file, const Separators& separators,
                              int32_t codePage) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return {{}, ReadError::CannotOpen};
    if (size > MaxFileBytes)
        return {{}, ReadError::TooLarge};
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {{}, ReadError::CannotOpen};
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return {{}, ReadError::CannotOpen};
    return SplitDelimitedText(bytes, separators, codePage);
}

} // namespace Import
