/*
 * Turns one sheet or table into text rows for the import's sink. ReadTable settles which entry is
 * read, then the source drives a TableRows: Start once with the shape, then Add for each row,
 * whose cells become text in the font's code page and go through the row feed. Finish joins how
 * the feed ended, how the source ended and the count of cells without a value into one result.
 */
#include "import/TableRead.h"

#include "import/CellText.h"
#include "import/TextDecoding.h"

#include <optional>

namespace Import {

namespace {

class TableRows : public Office::TableSink {
public:
    // The locale and the sink are held by reference, so both must outlive this object.
    TableRows(TableKind kind, int32_t fontCodePage, const QLocale& locale, RowSink& sink)
        : kind_(kind), decoder_(fontCodePage), locale_(locale), feed_(sink) {}

    void Start(const Office::TableShape& shape) override {
        firstColumn_ = shape.firstColumn;
        row_ = shape.firstRow;
        // Without Begin here the feed's Finish leaves out End as well, so an empty table never
        // touches the sink.
        if (shape.rows <= 0)
            return;
        feed_.Begin();
        feed_.Reserve(kind_ == TableKind::Database ? shape.rows : 0, shape.columns);
    }

    bool Add(std::vector<Office::Cell> cells) override {
        std::vector<std::string> fields;
        fields.reserve(cells.size());
        RowLeftOut leftOut;
        UncomputedCells uncomputed;
        for (const Office::Cell& cell : cells) {
            // The size is taken before the push and so counts from 0: with a first column of 3,
            // the second cell is noted at sheet column 3 + 1 = 4.
            if (cell.type == Office::CellType::Uncomputed)
                uncomputed.Note(row_, firstColumn_ + static_cast<int32_t>(fields.size()));
            // The bound only spares decoding the rest of a huge cell; the text may still come out
            // longer than it, which is how the feed notices the field and counts it as cut.
            fields.push_back(decoder_.Decode(CellText(cell, locale_), MaxFieldBytes));
            // After the push the size is the grid column from 1, so the same second cell is noted
            // as column 2, not as its sheet column.
            leftOut.Note(decoder_.TakeLeftOut(), static_cast<int32_t>(fields.size()));
        }
        // Kept for Finish, because the source only learns from the returned false that it should
        // end, not why.
        ended_ = feed_.Add(std::move(fields), leftOut);
        // A row past a limit is not handed over; one the sink stopped at is.
        if (uncomputed.count > 0 && (!ended_ || ended_->Ok())) {
            // The first row with such cells gives the place; later rows lie below it and add only
            // to the count.
            if (uncomputed_.count == 0)
                uncomputed_ = uncomputed;
            else
                uncomputed_.count += uncomputed.count;
        }
        ++row_;
        return !ended_;
    }

    ReadResult Finish(Office::Failure failure) {
        // The feed's own ending goes before the source's failure, so a passed limit is reported as
        // that limit whatever the source returns.
        ReadResult result = feed_.Finish(ended_ ? *ended_ : ResultOf(failure));
        result.uncomputed = uncomputed_;
        return result;
    }

private:
    TableKind kind_;
    TextDecoder decoder_;
    const QLocale& locale_;
    RowFeed feed_;
    std::optional<ReadResult> ended_;
    // The sheet's place of the row being handed over and of its first cell.
    int32_t row_ = 0;
    int32_t firstColumn_ = 0;
    UncomputedCells uncomputed_;
};

} // namespace

ReadError ErrorOf(Office::Failure failure) {
    switch (failure) {
    case Office::Failure::None:
    case Office::Failure::Stopped:
        return ReadError::None;
    case Office::Failure::CannotOpen:
        return ReadError::CannotOpen;
    case Office::Failure::NotADocument:
        return ReadError::NotADocument;
    case Office::Failure::MissingPart:
    case Office::Failure::BadXml:
    case Office::Failure::BadContent:
    case Office::Failure::ConverterFailed:
        return ReadError::BadDocument;
    case Office::Failure::Protected:
        return ReadError::Protected;
    case Office::Failure::TooLarge:
        return ReadError::ContentTooLarge;
    case Office::Failure::TooManyCells:
        return ReadError::TooManyCells;
    case Office::Failure::TooMuchText:
        return ReadError::TooMuchText;
    case Office::Failure::NoConverter:
        return ReadError::NoConverter;
    case Office::Failure::TimedOut:
        return ReadError::TimedOut;
    }
    // Reached only by a value outside the enumerators, as each case above returns.
    return ReadError::BadDocument;
}

ReadResult ResultOf(Office::Failure failure, const std::string& reason) {
    // A file refused at its opening has its reason; a part or an output over its cap has none.
    const ReadError error =
        failure == Office::Failure::TooLarge && !reason.empty() ? ReadError::TooLarge : ErrorOf(failure);
    return {error, failure == Office::Failure::Stopped, false, reason};
}

ReadResult ReadTable(Office::TabularSource& source, TableKind kind, SheetChoice& choice, int32_t fontCodePage,
                     const QLocale& locale, RowSink& sink) {
    // Only the first read fills the names. The choice becomes 0 even when the list is empty, which
    // the size check below then turns into BadDocument.
    if (choice.chosen < 0) {
        choice.names = source.Names();
        choice.chosen = 0;
    }
    // A file without a sheet or table is none of its kind, whatever its header says.
    if (static_cast<size_t>(choice.chosen) >= source.Names().size())
        return {ReadError::BadDocument};
    TableRows rows(kind, fontCodePage, locale, sink);
    const Office::Failure failure = source.Read(static_cast<size_t>(choice.chosen), rows);
    return rows.Finish(failure);
}

} // namespace Import
