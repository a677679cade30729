#pragma once
// The cells of one .xlsx worksheet part into a table sink (Tables.h), and what the sheet reader
// shares with the reader of the workbook's other parts: the shared strings, kept once, and the text
// of a string item.
//
// The part is parsed twice as it is inflated: first for its used range and for the faults that
// refuse the sheet before any row is handed over, then for its rows, each handed over as soon as a
// cell of a later row begins, within one CellBudget. Only the rows handed over hold copies of the
// shared strings they refer to.

#include "platform/office/Tables.h"
#include "platform/office/XmlPartParser.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Office {

// A whole number of the whole text; nullopt for anything else.
std::optional<int64_t> Whole(std::string_view text);
// "1" or "true", as the format writes a true Boolean.
bool IsTrue(std::string_view text);

// Which text of a string item (si, is) is its text: that of t elements outside phonetic runs (rPh).
class StringText {
public:
    void Start(std::string_view name);
    void End(std::string_view name);
    bool Takes() const { return inText_ && phonetic_ == 0; }
    void Reset() { *this = {}; }

private:
    bool inText_ = false;
    int phonetic_ = 0;
};

// A workbook's shared strings, all in one block of text; a cell refers to one by its index.
class SharedStrings {
public:
    // Text of the string being built.
    void Append(std::string_view text) { text_.append(text); }
    // Ends the string being built.
    void Close() { ends_.push_back(static_cast<uint32_t>(text_.size())); }
    std::size_t Count() const { return ends_.size(); }
    std::string_view At(std::size_t index) const;

private:
    // The strings' texts come out of one part of at most MaxPartBytes.
    static_assert(MaxPartBytes < UINT32_MAX);
    std::string text_;
    std::vector<uint32_t> ends_;
};

// What a sheet's cells are read with.
struct SheetLookups {
    const SharedStrings& strings;
    // By style index: whether the style shows a date.
    const std::vector<bool>& dateStyles;
    bool date1904 = false;
};

Failure ReadSheetPart(zip_t* archive, const std::string& part, const SheetLookups& lookups, Pacer& pacer,
                      TableSink& sink);

} // namespace Office
