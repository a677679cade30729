/*
 * Turns a description of tables into the bytes of a Jet database with 4096-byte pages, and can
 * write them to a file. The pages have a fixed order: the file header, the usage maps, the
 * definition and data page of the catalogue MSysObjects, then one definition and one data page for
 * each table. Page numbers are calculated from that order, so catalogue rows, map pointers and
 * page owners agree only while the pages are appended in the same sequence. Definitions and rows
 * are built from the same column layout. Content that does not fit its single page throws
 * std::length_error.
 */
#include "tests/import/JetFixture.h"

#include "platform/office/Tables.h"

#include <array>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace JetFixture {

namespace {

constexpr size_t PageSize = 4096;
constexpr uint8_t TypeLong = 0x04;
constexpr uint8_t TypeDouble = 0x07;
constexpr uint8_t TypeDate = 0x08;
constexpr uint8_t TypeText = 0x0A;
constexpr uint8_t TypeLongBinary = 0x0B;
constexpr uint8_t TypeMemo = 0x0C;

using Page = std::array<uint8_t, PageSize>;

// Writes the low byte first whatever the host's byte order, and ignores the bits above 16. Put32
// relies on this when it passes the whole value for the lower half.
void Put16(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}
void Put32(uint8_t* at, uint32_t value) {
    Put16(at, value);
    Put16(at + 2, value >> 16);
}
void Append16(std::string& bytes, uint32_t value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
}
void Append32(std::string& bytes, uint32_t value) {
    Append16(bytes, value);
    Append16(bytes, value >> 16);
}

// UTF-8 of Latin-1 characters as UCS-2.
std::string Ucs2(const std::string& text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        uint32_t unit = c;
        // Joins a two-byte sequence: C3 BC gives (3 << 6) | 0x3C = 0xFC, stored as FC 00. Longer
        // sequences are not joined and each of their bytes would become a unit, so texts must stay
        // below U+0800.
        if ((c & 0xE0) == 0xC0 && i + 1 < text.size())
            unit = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3Fu);
        Append16(bytes, unit);
    }
    return bytes;
}

Page DefinitionPage(const std::string& password) {
    Page page{};
    // Twenty bytes are four of prefix, the fifteen letters and blanks of the name, and the
    // literal's closing zero.
    std::memcpy(page.data(), "\x00\x01\x00\x00Standard Jet DB", 20);
    page[0x14] = 0x01;
    // Holds the header bytes from 0x18 to 0x97 before masking, which is why 0x18 is taken off each
    // page offset below.
    std::array<uint8_t, 128> plain{};
    const double created = 45000.25;
    std::memcpy(plain.data() + (0x72 - 0x18), &created, sizeof created);
    // The whole days of the creation date are a second mask over the password. 45000 is 0xAFC8, so
    // the mask bytes are C8 AF 00 00, repeated. The date must therefore be the one stored at 0x72,
    // or a reader gets another password.
    const auto days = static_cast<uint32_t>(static_cast<int32_t>(created));
    const std::string units = Ucs2(password);
    // The field has 40 bytes, room for 20 characters. A shorter password is filled up with zeros,
    // which are masked as well, and a longer one is cut.
    for (size_t i = 0; i < 40; ++i) {
        const uint8_t byte = i < units.size() ? static_cast<uint8_t>(units[i]) : 0;
        plain[0x42 - 0x18 + i] = static_cast<uint8_t>(byte ^ static_cast<uint8_t>(days >> (8 * (i % 4))));
    }
    const std::array<uint8_t, 128> mask = Office::JetHeaderMask();
    // Comes last because it covers the date and the password field alike. Being an XOR, the same
    // mask takes it off again.
    for (size_t i = 0; i < plain.size(); ++i)
        page[0x18 + i] = plain[i] ^ mask[i];
    return page;
}

// A data page of the rows, each row's bytes given; rows stand from the page's end downwards.
Page DataPage(uint32_t owner, const std::vector<std::string>& rows) {
    Page page{};
    page[0] = 0x01;
    page[1] = 0x01;
    Put32(&page[4], owner);
    Put16(&page[12], static_cast<uint32_t>(rows.size()));
    size_t end = PageSize;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The row offsets grow upwards from byte 14 while the rows grow downwards. The space for
        // all offsets is counted from the first row on, so a later offset cannot overwrite a row.
        if (end < 14 + 2 * rows.size() + rows[i].size())
            throw std::length_error("the rows do not fit one data page");
        end -= rows[i].size();
        std::memcpy(&page[end], rows[i].data(), rows[i].size());
        // Only the start of a row is stored. Rows of 10 and 5 bytes start at 4086 and 4081, and
        // each ends where the one before it starts.
        Put16(&page[14 + 2 * i], static_cast<uint32_t>(end));
    }
    // The free bytes between the offsets and the lowest row: for those two rows 4081 - 18 = 4063.
    Put16(&page[2], static_cast<uint32_t>(end - (14 + 2 * rows.size())));
    return page;
}

struct ColumnLayout {
    uint8_t type;
    bool fixed;
    uint16_t size; // bytes; 0 for a memo
};

ColumnLayout LayoutOf(ColumnType type) {
    switch (type) {
    case ColumnType::Long:
        return {TypeLong, true, 4};
    case ColumnType::Double:
        return {TypeDouble, true, 8};
    case ColumnType::Date:
        return {TypeDate, true, 8};
    case ColumnType::Memo:
        return {TypeMemo, false, 0};
    case ColumnType::LongBinary:
        return {TypeLongBinary, false, 0};
    case ColumnType::Text:
        break;
    }
    // 510 bytes are 255 UCS-2 units. The size only goes into the definition; RowOf does not cut a
    // text to it.
    return {TypeText, false, 510};
}

// The two vectors run parallel to the table's columns, one entry each, so an index into the
// columns serves for both.
struct Layout {
    std::vector<ColumnLayout> columns;
    std::vector<uint16_t> fixedOffset; // or the variable column's number
    uint16_t fixedBytes = 0;
    uint16_t variables = 0;
};

// Fixed and variable columns are numbered apart. Long, Text, Double gives the entries 0, 0 and 4:
// the Text is variable column 0 and takes no fixed bytes, so the Double follows the Long directly.
// The fixed part is then 12 bytes.
Layout LayoutOf(const std::vector<Column>& columns) {
    Layout layout;
    for (const Column& column : columns) {
        const ColumnLayout c = LayoutOf(column.type);
        layout.columns.push_back(c);
        if (c.fixed) {
            layout.fixedOffset.push_back(layout.fixedBytes);
            layout.fixedBytes = static_cast<uint16_t>(layout.fixedBytes + c.size);
        } else {
            layout.fixedOffset.push_back(layout.variables++);
        }
    }
    return layout;
}

// A definition page: the table block, the columns and their names, no indexes.
Page DefinitionOf(const std::vector<Column>& columns, uint32_t rows, bool system, uint32_t usageMap,
                  uint32_t freeMap) {
    const Layout layout = LayoutOf(columns);
    std::string block(63, '\0');
    auto* b = reinterpret_cast<uint8_t*>(block.data());
    b[0] = 0x02;
    b[1] = 0x01;
    Put32(b + 12, 1625);
    Put32(b + 16, rows);
    b[40] = system ? 0x53 : 0x4E;
    Put16(b + 41, static_cast<uint32_t>(columns.size()));
    Put16(b + 43, layout.variables);
    Put16(b + 45, static_cast<uint32_t>(columns.size()));
    Put32(b + 55, usageMap);
    Put32(b + 59, freeMap);
    for (size_t i = 0; i < columns.size(); ++i) {
        const ColumnLayout& c = layout.columns[i];
        std::string entry(25, '\0');
        auto* e = reinterpret_cast<uint8_t*>(entry.data());
        e[0] = c.type;
        Put32(e + 1, 1625);
        Put16(e + 5, static_cast<uint32_t>(i));
        // A column fills only one of its two place fields: a variable one its number here, a fixed
        // one its offset further down. The other stays 0.
        Put16(e + 7, c.fixed ? 0 : layout.fixedOffset[i]);
        Put16(e + 9, static_cast<uint32_t>(i));
        if (c.type == TypeText || c.type == TypeMemo)
            Put16(e + 11, 0x409);
        e[15] = static_cast<uint8_t>((c.fixed ? 0x01 : 0x00) | 0x02);
        Put16(e + 21, c.fixed ? layout.fixedOffset[i] : 0);
        Put16(e + 23, c.size);
        block += entry;
    }
    for (const Column& column : columns) {
        const std::string name = Ucs2(column.name);
        Append16(block, static_cast<uint32_t>(name.size()));
        block += name;
    }
    Append16(block, 0xFFFF);
    // The length leaves out the first eight bytes and is known only now that the names are in. The
    // address is fetched anew because appending may have moved the string, which makes the earlier
    // pointer b invalid.
    Put32(reinterpret_cast<uint8_t*>(block.data()) + 8, static_cast<uint32_t>(block.size() - 8));
    if (block.size() > PageSize)
        throw std::length_error("the table definition does not fit one page");
    Page page{};
    std::memcpy(page.data(), block.data(), block.size());
    Put16(&page[2], static_cast<uint32_t>(PageSize - block.size() - 8));
    return page;
}

// One row: its column count, the fixed columns, the variable ones, their end and offsets in reverse,
// their count and the null mask.
std::string RowOf(const std::vector<Column>& columns, const std::vector<Value>& values) {
    // The same layout as in the definition page; a row built from another one would be read at the
    // wrong offsets.
    const Layout layout = LayoutOf(columns);
    std::string row;
    Append16(row, static_cast<uint32_t>(columns.size()));
    std::string fixed(layout.fixedBytes, '\0');
    std::vector<std::string> variables(layout.variables);
    // One bit for each column, rounded up to whole bytes: six columns need one byte, nine need
    // two. A set bit means that a value is there.
    std::vector<uint8_t> nulls((columns.size() + 7) / 8, 0);
    for (size_t i = 0; i < columns.size(); ++i) {
        // Missing values at the end of a row count as Null. A Null keeps its bit clear, its fixed
        // bytes zero or its variable part empty.
        const Value& value = i < values.size() ? values[i] : Value{};
        if (!value)
            continue;
        nulls[i / 8] = static_cast<uint8_t>(nulls[i / 8] | (1u << (i % 8)));
        auto* at = reinterpret_cast<uint8_t*>(fixed.data()) + layout.fixedOffset[i];
        switch (columns[i].type) {
        case ColumnType::Long:
            // A value of another type than the column's makes std::get throw, so a Long needs an
            // int32_t and a Date a double.
            Put32(at, static_cast<uint32_t>(std::get<int32_t>(*value)));
            break;
        case ColumnType::Double:
        case ColumnType::Date: {
            const double number = std::get<double>(*value);
            std::memcpy(at, &number, sizeof number);
            break;
        }
        case ColumnType::Text:
            variables[layout.fixedOffset[i]] = Ucs2(std::get<std::string>(*value));
            break;
        case ColumnType::LongBinary:
            throw std::invalid_argument("long binaries are written as Nulls only");
        case ColumnType::Memo: {
            const std::string text = Ucs2(std::get<std::string>(*value));
            std::string memo;
            // The twelve-byte head of a memo whose text follows in the row itself, which the top
            // bit says. For "ab" the text is 4 bytes long and the first word is 0x80000004.
            Append32(memo, static_cast<uint32_t>(text.size()) | 0x80000000u);
            Append32(memo, 0);
            Append32(memo, 0);
            variables[layout.fixedOffset[i]] = memo + text;
            break;
        }
        }
    }
    row += fixed;
    std::vector<uint32_t> offsets;
    for (const std::string& variable : variables) {
        // Offsets count from the start of the row, including the two bytes of the column count.
        offsets.push_back(static_cast<uint32_t>(row.size()));
        row += variable;
    }
    if (layout.variables > 0) {
        // The end of the data is taken before these numbers are added. With one Long and the texts
        // "a" and "bc" the texts start at 6 and 8 and end at 12, so 12, 8, 6 and the count 2 are
        // written.
        Append16(row, static_cast<uint32_t>(row.size()));
        for (auto offset = offsets.rbegin(); offset != offsets.rend(); ++offset)
            Append16(row, *offset);
        Append16(row, layout.variables);
    }
    row.append(reinterpret_cast<const char*>(nulls.data()), nulls.size());
    return row;
}

// A type 0 usage map row that marks one page.
std::string UsageMap(uint32_t pageNumber) {
    // Five bytes of head and 64 of bits cover the pages 0 to 511; a higher number would fall
    // outside the string. Page 11 sets bit 3 of byte 6.
    std::string map(69, '\0');
    map[5 + pageNumber / 8] = static_cast<char>(1u << (pageNumber % 8));
    return map;
}

} // namespace

std::string Bytes(const Database& database) {
    const std::vector<Column> catalogue = {{"Id", ColumnType::Long},    {"ParentId", ColumnType::Long},
                                           {"Name", ColumnType::Text},  {"Type", ColumnType::Long},
                                           {"Flags", ColumnType::Long}, {"LvProp", ColumnType::LongBinary}};
    // Pages: 0 definition, 1 usage maps, 2 and 3 MSysObjects, then two for each table.
    std::vector<std::string> maps;
    std::vector<std::string> catalogueRows;
    // The row takes the low byte and the page the bits above it: row 3 of page 1 is 0x103.
    const auto pointer = [](uint32_t page, uint32_t row) { return (page << 8) | row; };
    // Rows 0 and 1 of the map page belong to the catalogue, one for its used pages and one for its
    // pages with free space. Both name page 3, its only data page.
    maps.push_back(UsageMap(3));
    maps.push_back(UsageMap(3));
    // An object's Id is the page of its definition, here 2. LvProp is left out and so becomes
    // Null, the only value RowOf accepts for a long binary.
    catalogueRows.push_back(
        RowOf(catalogue, {2, 0, std::string("MSysObjects"), 1, static_cast<int32_t>(0x80000002)}));
    for (size_t t = 0; t < database.tables.size(); ++t) {
        // The first table gets pages 4 and 5, the second 6 and 7. The loop that appends the pages
        // repeats this formula, and both must change together.
        const auto definition = static_cast<int32_t>(4 + 2 * t);
        maps.push_back(UsageMap(static_cast<uint32_t>(definition + 1)));
        maps.push_back(UsageMap(static_cast<uint32_t>(definition + 1)));
        catalogueRows.push_back(RowOf(catalogue, {definition, 0, database.tables[t].name, 1, 0}));
    }
    std::vector<Page> pages;
    pages.push_back(DefinitionPage(database.password));
    // Each map takes 69 bytes and a two-byte offset, so 57 fit on this page. Two belong to the
    // catalogue, which leaves room for 27 tables at most.
    pages.push_back(DataPage(0, maps));
    pages.push_back(DefinitionOf(catalogue, static_cast<uint32_t>(catalogueRows.size()), true, pointer(1, 0),
                                 pointer(1, 1)));
    pages.push_back(DataPage(2, catalogueRows));
    for (size_t t = 0; t < database.tables.size(); ++t) {
        const Table& table = database.tables[t];
        const auto definition = static_cast<uint32_t>(4 + 2 * t);
        std::vector<std::string> rows;
        for (const auto& values : table.rows)
            rows.push_back(RowOf(table.columns, values));
        // The first two map rows are the catalogue's, so table t has rows 2 + 2t and 3 + 2t, in
        // the order in which the maps were added above.
        pages.push_back(DefinitionOf(table.columns, static_cast<uint32_t>(rows.size()), false,
                                     pointer(1, static_cast<uint32_t>(2 + 2 * t)),
                                     pointer(1, static_cast<uint32_t>(3 + 2 * t))));
        pages.push_back(DataPage(definition, rows));
    }
    std::string bytes;
    for (const Page& page : pages)
        bytes.append(reinterpret_cast<const char*>(page.data()), page.size());
    return bytes;
}

void Write(const std::filesystem::path& file, const Database& database) {
    // The file is emptied before the bytes are built, so a description that does not fit throws
    // and leaves an empty file behind.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const std::string bytes = Bytes(database);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in the same failed state, so this one check covers both
    // opening and writing.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace JetFixture
