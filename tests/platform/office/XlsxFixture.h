#pragma once
// Writes small .xlsx files for tests with libzip: sheets of cells given as sheetData XML, the shared
// strings, a style table whose style 1 shows a date (built-in format 14), style 2 a custom date format
// and style 3 a plain number, and the 1904 date system when asked.

#include "tests/platform/office/DocxFixture.h"

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace XlsxFixture {

struct Workbook {
    std::vector<std::pair<std::string, std::string>> sheets; // name, sheetData content
    std::vector<std::string> sharedStrings;                  // si content: "<t>a</t>" or rich runs
    bool date1904 = false;
};

inline std::string Xml(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n" + body;
}

inline std::map<std::string, std::string> Entries(const Workbook& book) {
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    std::map<std::string, std::string> entries;
    std::string sheets;
    std::string relations;
    for (size_t i = 0; i < book.sheets.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        sheets +=
            "<sheet name=\"" + book.sheets[i].first + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        relations += "<Relationship Id=\"rId" + n + "\" Type=\"" + rel +
                     "/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        entries["xl/worksheets/sheet" + n + ".xml"] = Xml("<worksheet xmlns=\"" + main + "\"><sheetData>" +
                                                          book.sheets[i].second + "</sheetData></worksheet>");
    }
    entries["xl/workbook.xml"] =
        Xml("<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel + "\"><workbookPr" +
            (book.date1904 ? " date1904=\"1\"" : "") + "/><sheets>" + sheets + "</sheets></workbook>");
    entries["xl/_rels/workbook.xml.rels"] =
        Xml("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
            relations + "<Relationship Id=\"rIdS\" Type=\"" + rel +
            "/sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rIdT\" Type=\"" + rel +
            "/styles\" Target=\"styles.xml\"/></Relationships>");
    std::string strings;
    for (const std::string& item : book.sharedStrings)
        strings += "<si>" + item + "</si>";
    entries["xl/sharedStrings.xml"] = Xml("<sst xmlns=\"" + main + "\">" + strings + "</sst>");
    entries["xl/styles.xml"] =
        Xml("<styleSheet xmlns=\"" + main +
            "\"><numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\\ hh:mm\"/></numFmts>"
            "<cellXfs count=\"4\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/>"
            "<xf numFmtId=\"2\"/></cellXfs></styleSheet>");
    const std::string type = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
    std::string overrides = "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" + type +
                            "sheet.main+xml\"/>"
                            "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"" +
                            type +
                            "sharedStrings+xml\"/><Override PartName=\"/xl/styles.xml\" ContentType=\"" +
                            type + "styles+xml\"/>";
    for (size_t i = 0; i < book.sheets.size(); ++i)
        overrides += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(i + 1) +
                     ".xml\" ContentType=\"" + type + "worksheet+xml\"/>";
    entries["[Content_Types].xml"] =
        Xml("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
            "Extension=\"rels\" "
            "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default "
            "Extension=\"xml\" "
            "ContentType=\"application/xml\"/>" +
            overrides + "</Types>");
    entries["_rels/.rels"] = Xml(
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
        "Id=\"rId1\" Type=\"" +
        rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    return entries;
}

inline void Write(const std::filesystem::path& file, const Workbook& book) {
    DocxFixture::WriteZip(file, Entries(book));
}

// The cells of the fixtures' first sheet: data from B3 on, shared and inline strings, 7.25, a date and
// a date with a time, a Boolean, an error value and a formula's text.
inline Workbook TagsWorkbook() {
    Workbook book;
    book.sharedStrings = {"<t>Gr\xC3\xBC\xC3\x9F"
                          "e</t>",
                          "<r><t>ri</t></r><r><rPr><b/></rPr><t>ch</t></r><rPh><t>x</t></rPh>"};
    book.sheets = {
        {"Tags",
         "<row r=\"3\"><c r=\"B3\" t=\"s\"><v>0</v></c><c r=\"C3\" t=\"inlineStr\"><is><t>inline</t></is></c>"
         "<c r=\"D3\"><v>7.25</v></c></row>"
         "<row r=\"4\"><c r=\"B4\" s=\"1\"><v>45000</v></c><c r=\"C4\" s=\"2\"><v>45000.5</v></c>"
         "<c r=\"D4\" t=\"b\"><v>1</v></c></row>"
         "<row r=\"5\"><c r=\"B5\" t=\"e\"><v>#DIV/0!</v></c><c r=\"C5\" t=\"str\"><f>A1</f><v>f</v></c>"
         "<c r=\"E5\" t=\"s\"><v>1</v></c></row>"},
        {"Empty", ""},
        {"Third", "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>third</t></is></c></row>"}};
    return book;
}

// The sheetData of rows x columns copies of one cell, written without references.
inline std::string RepeatedCells(const std::string& cell, int rows, int columns) {
    std::string row = "<row>";
    for (int c = 0; c < columns; ++c)
        row += cell;
    row += "</row>";
    std::string data;
    data.reserve(row.size() * static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        data += row;
    return data;
}

// A sheet of rows x columns cells that all refer to one shared string of the text: a small file
// that a reader copying the string into every cell makes into gigabytes.
inline Workbook RepeatedSharedString(const std::string& text, int rows, int columns) {
    Workbook book;
    book.sharedStrings = {"<t>" + text + "</t>"};
    book.sheets = {{"Amplified", RepeatedCells("<c t=\"s\"><v>0</v></c>", rows, columns)}};
    return book;
}

// A sheet of rows x columns cells holding the number 1 each: as many cells as a sheet's part holds.
inline Workbook TinyCells(int rows, int columns) {
    Workbook book;
    book.sheets = {{"Tiny", RepeatedCells("<c><v>1</v></c>", rows, columns)}};
    return book;
}

} // namespace XlsxFixture
