#pragma once
// What the import's readers hand their rows to, the limits of a read, and how a read ended. Plain
// code, so that the fuzz preset builds the readers alone.
//
// A reader calls Begin once when its source holds something to read (an empty source leaves the sink
// untouched), Add for every row in file order, and End once after the last row it gave (also after a
// stop or a failure once Begin has run). Add answers Stop when the operator asked to stop; the reader
// ends after that row and reports a stopped read.
//
// What a reader hands on is bounded here, whatever the file's format: a field longer than the longest
// marking line the output takes is cut to it before the sink sees it, and the read says how many were
// cut and where the first stood, so that no text enters the grids that a project could not produce.
// The characters that a reader's decoding left out (the font's code page lacks them) are counted
// here too, with the place of the first.

#include "data/ProjectRecords.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Import {

// The largest file read, the most rows taken (as many as the marking editor's grid takes) and the
// most fields of one row.
inline constexpr std::uintmax_t MaxFileBytes = 64u * 1024u * 1024u;
inline constexpr int32_t MaxRows = 100000;
inline constexpr int32_t MaxFields = 256;
// The longest field taken: a marking line's bound (fields are bytes in the font's code page).
inline constexpr std::size_t MaxFieldBytes = MaxMarkingTextLength;

enum class SinkAnswer { Go, Stop };

class RowSink {
public:
    virtual ~RowSink() = default;
    virtual void Begin() = 0;
    // After Begin, before the first row, from a reader that knows them: the rows it reserves (the
    // records of a database table; 0 reserves none) and the columns of its widest row.
    virtual void Reserve(int32_t rows, int32_t columns) {
        static_cast<void>(rows);
        static_cast<void>(columns);
    }
    // The row's fields from grid column 1 on; a row may have none (an empty line in fixed length).
    virtual SinkAnswer Add(std::vector<std::string> fields) = 0;
    virtual void End() = 0;
};

enum class ReadError {
    None,
    CannotOpen,      // missing, unreadable or locked
    TooLarge,        // more than MaxFileBytes, or an office file over its reader's bound
    ContentTooLarge, // a document part or converter output over its cap (platform/office)
    TooManyRows,     // more than MaxRows rows; the rows before stay
    TooManyFields,   // a row of more than MaxFields fields; the rows before stay
    TooManyCells,    // a sheet or table over its bound of cells (platform/office); the rows before stay
    TooMuchText,     // a sheet or table over its bound of text (platform/office); the rows before stay
    BadLength,       // a fixed length that is empty, 0 or beyond 32 bits
    NotADocument,    // not of the document kind its ending names
    BadDocument,     // a document whose text cannot be taken out, a database without a table
    Protected,       // a workbook or database protected by a password
    NoConverter,     // the converter program cannot be started
    TimedOut,        // the converter did not finish in time
};

// A cell of the raw grid, row and column from 1; column 0: somewhere in the row.
struct GridPlace {
    int32_t row = 0;
    int32_t column = 0;
};

// The characters a reader's decoding left out of a row's text, and the column (from 1) of the first
// where the reader knows it (0 where it decoded the row before splitting it).
struct RowLeftOut {
    std::size_t characters = 0;
    int32_t column = 0;
    // count characters left out of the field of the column.
    void Note(std::size_t count, int32_t fieldColumn) {
        if (count > 0 && characters == 0)
            column = fieldColumn;
        characters += count;
    }
};

// The cells of a workbook whose formulas were saved without their values (read as empty cells in
// their places): how many, and the place of the first in the sheet's order, absolute and from 1.
struct UncomputedCells {
    int64_t count = 0;
    int32_t firstRow = 0;
    int32_t firstColumn = 0;
    void Note(int32_t row, int32_t column) {
        if (count++ == 0 || row < firstRow || (row == firstRow && column < firstColumn)) {
            firstRow = row;
            firstColumn = column;
        }
    }
};

struct ReadResult {
    ReadError error = ReadError::None;
    // True when the sink answered Stop or the reader was told to stop (the read counts as done).
    bool stopped = false;
    // A file read as text that holds NUL bytes or mostly other control characters (TextReader.h):
    // most likely no text at all.
    bool notText = false;
    // Why a file was not read, in the words that follow its name ("it is not a regular file"), where
    // the opening says it.
    std::string reason{};
    // The rows the sink was given.
    int32_t rows = 0;
    // The fields cut to MaxFieldBytes, and the place of the first of them.
    int32_t cutFields = 0;
    GridPlace firstCut{};
    // The characters left out (the font's code page lacks them), and the place of the first.
    int64_t leftOut = 0;
    GridPlace firstLeftOut{};
    // The workbook's cells handed over whose formulas hold no value.
    UncomputedCells uncomputed{};
    bool Ok() const { return error == ReadError::None; }
};

// Hands a reader's rows to its sink within the limits.
class RowFeed {
public:
    explicit RowFeed(RowSink& sink) : sink_(sink) {}
    void Begin();
    // Passes the reservation on, within MaxRows and MaxFields.
    void Reserve(int32_t rows, int32_t columns);
    // Gives the row to the sink, its fields cut to MaxFieldBytes and the characters left out of it
    // counted; a result when the read ends with it: the sink's stop, or a limit passed (the row is
    // then not given).
    std::optional<ReadResult> Add(std::vector<std::string> fields, RowLeftOut leftOut = {});
    // Ends the sink when it was begun; the result passes through with the rows given, the fields cut
    // and the characters left out.
    ReadResult Finish(ReadResult result);

private:
    RowSink& sink_;
    int32_t rows_ = 0;
    int32_t cutFields_ = 0;
    GridPlace firstCut_;
    int64_t leftOut_ = 0;
    GridPlace firstLeftOut_;
    bool begun_ = false;
};

// Keeps every row; for tests, fuzzing and measuring.
class RowCollector : public RowSink {
public:
    void Begin() override { begun = true; }
    SinkAnswer Add(std::vector<std::string> fields) override;
    void End() override { ended = true; }

    std::vector<std::vector<std::string>> rows;
    bool begun = false;
    bool ended = false;
    // Stop is answered to the row of this number (from 1); 0 never.
    int32_t stopAt = 0;
};

} // namespace Import
