// ".mdb" database files through libmdb, read only (Tables.h).

#include "platform/office/OfficeFiles.h"
#include "platform/office/Tables.h"
#include "platform/office/TablesInChild.h"

#include <mdbtools.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

namespace Office {

namespace {

// Room for the longest value of a column: a memo of 65535 characters in UTF-8.
constexpr size_t BindBytes = 3 * 65536;
// Bytes of the head that OpenMdb asks for, and the page size IsWholePages uses for files that are
// not Jet 3.
constexpr size_t JetPageBytes = 4096;
constexpr unsigned int MaxJetColumns = 255;

// Page 0's masked part (JetHeaderMask) and what it holds.
constexpr size_t MaskedStart = 0x18;
// Offsets in page 0, not in the mask: JetHeaderHasPassword subtracts MaskedStart to find the
// matching mask byte, so 0x42 goes with mask byte 42.
constexpr size_t PasswordStart = 0x42;
constexpr size_t CreationDateStart = 0x72;

// Takes a decimal comma as well as a point: "12,50" becomes "12.50" and gives 12.5. The whole text
// has to be consumed, so "1,234.5" becomes "1.234.5", stops at the second point and gives nothing,
// as does empty text. from_chars ignores the locale.
std::optional<double> Number(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Relies on the formats set in MdbDatabase::Open: "1" for a true Boolean and the date pattern with
// a time of day.
Cell CellOf(int type, std::string text) {
    switch (type) {
    case MDB_BOOL:
        return {CellType::Boolean, {}, text == "1" ? 1.0 : 0.0};
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        // Number works on a copy, so text that does not parse is still unchanged, commas included,
        // for the Text cell below.
        if (const std::optional<double> number = Number(text))
            return {CellType::Number, {}, *number};
        return {CellType::Text, std::move(text)};
    case MDB_DATETIME:
        // Midnight counts as no time of day: "2024-03-05 00:00:00" loses its last 9 characters and
        // becomes "2024-03-05".
        if (text.ends_with(" 00:00:00"))
            text.resize(text.size() - 9);
        return {CellType::Date, std::move(text)};
    case MDB_OLE:
        return {};
    default:
        return {CellType::Text, std::move(text)};
    }
}

// Owns one libmdb handle and, for a database in memory, the bytes under it. Open has to succeed
// before Names and Read are of use. The handle is closed in the destructor's body, before bytes_
// is destroyed, so a buffer outlasts the handle opened on it. Copying is ruled out because two
// owners would close the same handle.
class MdbDatabase : public TabularSource {
public:
    explicit MdbDatabase(std::string bytes = {}) : bytes_(std::move(bytes)) {}
    ~MdbDatabase() override {
        if (mdb_ != nullptr)
            mdb_close(mdb_);
    }
    MdbDatabase(const MdbDatabase&) = delete;
    MdbDatabase& operator=(const MdbDatabase&) = delete;

    std::string& Bytes() { return bytes_; }

    // Takes over the handle even when it fails, leaving the destructor to close it. A null handle,
    // from a failed open, is reported as NotADocument.
    Failure Open(MdbHandle* mdb) {
        mdb_ = mdb;
        if (mdb_ == nullptr)
            return Failure::NotADocument;
        mdb_set_date_fmt(mdb_, "%Y-%m-%d %H:%M:%S");
        mdb_set_boolean_fmt_numbers(mdb_);
        // Has to agree with the size of the buffers that ReadRecords binds, since libmdb writes
        // values up to this size into them.
        mdb_set_bind_size(mdb_, BindBytes);
        if (mdb_read_catalog(mdb_, MDB_TABLE) == nullptr)
            return Failure::BadContent;
        for (unsigned int i = 0; i < mdb_->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
            if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry)) {
                // Both lists grow together, so an index into Names picks the matching catalogue
                // entry in Read.
                names_.emplace_back(entry->object_name);
                entries_.push_back(entry);
            }
        }
        return Failure::None;
    }

    const std::vector<std::string>& Names() const override { return names_; }

    Failure Read(std::size_t index, TableSink& sink) override {
        if (index >= entries_.size())
            return Failure::MissingPart;
        MdbTableDef* table = mdb_read_table(entries_[index]);
        if (table == nullptr)
            return Failure::BadContent;
        // The records are read in a function of their own so that its several early returns all
        // come back to the one release of the table definition.
        const Failure failure = ReadRecords(*table, sink);
        mdb_free_tabledef(table);
        return failure;
    }

private:
    Failure ReadRecords(MdbTableDef& table, TableSink& sink) {
        // The columns have to be known before they can be counted and bound; rewinding puts the
        // reading position before the first record.
        if (mdb_read_columns(&table) == nullptr || mdb_rewind_table(&table) != 0)
            return Failure::BadContent;
        const unsigned int columns = table.num_cols;
        // Every column gets room for its longest value: no more columns than a Jet table has.
        if (columns > MaxJetColumns || table.columns == nullptr || table.columns->len != columns)
            return Failure::BadContent;
        // libmdb keeps the addresses of these buffers and lengths after binding, so neither vector
        // may be resized while records are fetched. With 255 columns of 196608 bytes the buffers
        // take about 50 MB.
        std::vector<std::string> values(columns, std::string(BindBytes, '\0'));
        std::vector<int> lengths(columns, 0);
        for (unsigned int i = 0; i < columns; ++i)
            if (mdb_bind_column(&table, static_cast<int>(i) + 1, values[i].data(), &lengths[i]) == -1)
                return Failure::BadContent;
        // The record count comes from the table's definition, before a record has been read; it is
        // capped so that it fits the signed field.
        TableShape shape{1, 1, static_cast<int32_t>(std::min<unsigned int>(table.num_rows, INT32_MAX)),
                         static_cast<int32_t>(columns)};
        for (unsigned int i = 0; i < columns; ++i)
            shape.columnNames.emplace_back(
                static_cast<MdbColumn*>(g_ptr_array_index(table.columns, i))->name);
        // Comes before the first fetch, so a table without records still hands over its column
        // names.
        sink.Start(shape);
        CellBudget budget;
        unsigned int records = 0;
        for (; mdb_fetch_row(&table); ++records) {
            std::vector<Cell> cells(columns);
            std::size_t textBytes = 0;
            for (unsigned int i = 0; i < columns; ++i) {
                const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table.columns, i));
                // Keeps the reported length within the buffer: a negative one becomes 0, one above
                // BindBytes becomes BindBytes.
                const size_t length =
                    std::min<size_t>(static_cast<size_t>(std::max(lengths[i], 0)), BindBytes);
                // A length of 0 leaves the cell Empty. Otherwise the text ends at the first NUL
                // within the length and is copied out, because the next fetch writes into the same
                // buffer.
                if (length > 0)
                    cells[i] =
                        CellOf(column->col_type, values[i].substr(0, strnlen(values[i].data(), length)));
                textBytes += cells[i].text.size();
            }
            // Charged before the row is handed over, so the row that would pass a bound never
            // reaches the sink. Empty cells count as cells; numbers and Booleans add no text
            // bytes.
            if (const Failure failure = budget.Take(cells.size(), textBytes); failure != Failure::None)
                return failure;
            if (!sink.Add(std::move(cells)))
                return Failure::Stopped;
        }
        // libmdb ends a table quietly at a page it cannot read: fewer records than the table holds are
        // a cut file.
        return records < table.num_rows ? Failure::BadContent : Failure::None;
    }

    std::string bytes_;
    MdbHandle* mdb_ = nullptr;
    std::vector<std::string> names_;
    std::vector<MdbCatalogEntry*> entries_;
};

// On failure the database is destroyed on return, which closes the handle it had taken over.
OpenedSource Opened(std::unique_ptr<MdbDatabase> database, MdbHandle* mdb) {
    if (const Failure failure = database->Open(mdb); failure != Failure::None)
        return {failure};
    return {Failure::None, std::move(database)};
}

// A Jet or ACE file of whole pages (2048 bytes in Jet 3, 4096 from Jet 4 on): page 0 begins with the
// format's own name; a cut file has a part page at its end.
bool IsWholePages(std::string_view firstPage, std::uintmax_t size) {
    using namespace std::string_view_literals;
    // The 20 bytes are 4 leading bytes, the 15 characters of the name and a NUL; the sv literals
    // keep the NULs that a plain C string would end at.
    const std::string_view start = firstPage.substr(0, 20);
    if (firstPage.size() <= 0x14 || (start != "\x00\x01\x00\x00Standard Jet DB\x00"sv &&
                                     start != "\x00\x01\x00\x00Standard ACE DB\x00"sv))
        return false;
    // Byte 0x14 is 0 for Jet 3. A file of 10240 bytes is five whole pages there, but two and a
    // half pages of 4096 and so refused for later formats.
    return size % (firstPage[0x14] == 0 ? 2048 : JetPageBytes) == 0;
}

} // namespace

std::array<unsigned char, 128> JetHeaderMask() {
    const unsigned char key[4] = {0xC7, 0xDA, 0x39, 0x6B};
    std::array<unsigned char, 256> state;
    for (size_t i = 0; i < state.size(); ++i)
        state[i] = static_cast<unsigned char>(i);
    // Key scheduling: the four key bytes are used over and over to shuffle the 256 entries.
    for (size_t i = 0, j = 0; i < state.size(); ++i) {
        j = (j + state[i] + key[i % 4]) % 256;
        std::swap(state[i], state[j]);
    }
    std::array<unsigned char, 128> mask;
    // Generates the stream, swapping two entries before each byte is taken. XOR with the same
    // stream both masks and unmasks.
    for (size_t n = 0, i = 0, j = 0; n < mask.size(); ++n) {
        i = (i + 1) % 256;
        j = (j + state[i]) % 256;
        std::swap(state[i], state[j]);
        mask[n] = state[(state[i] + state[j]) % 256];
    }
    return mask;
}

// A page under 152 bytes does not hold the whole masked part and answers false; the callers in
// this file test IsWholePages first.
bool JetHeaderHasPassword(std::string_view page) {
    if (page.size() < MaskedStart + 128)
        return false;
    static const std::array<unsigned char, 128> mask = JetHeaderMask();
    const auto plain = [&](size_t offset) {
        return static_cast<unsigned char>(static_cast<unsigned char>(page[offset]) ^
                                          mask[offset - MaskedStart]);
    };
    const bool jet3 = page[0x14] == 0;
    std::array<unsigned char, 4> dateMask{};
    // From Jet 4 on the password is also XORed with the whole days of the creation date, low byte
    // first: 45000.75 gives 45000, or 0xAFC8, and so the bytes C8 AF 00 00. For Jet 3 dateMask
    // stays zero and changes nothing below.
    if (!jet3) {
        std::array<unsigned char, 8> date;
        for (size_t i = 0; i < date.size(); ++i)
            date[i] = plain(CreationDateStart + i);
        double days = 0;
        std::memcpy(&days, date.data(), sizeof days);
        // Converting a double outside the range of int32_t is undefined, so such a date, or one
        // that is not finite, counts as 0.
        const auto whole = std::isfinite(days) && days > INT32_MIN && days < INT32_MAX
                               ? static_cast<uint32_t>(static_cast<int32_t>(days))
                               : 0u;
        for (size_t i = 0; i < dateMask.size(); ++i)
            dateMask[i] = static_cast<unsigned char>(whole >> (8 * i));
    }
    const size_t length = jet3 ? 20 : 40;
    for (size_t i = 0; i < length; ++i)
        if ((plain(PasswordStart + i) ^ dateMask[i % 4]) != 0)
            return true;
    return false;
}

namespace {

OpenedSource OpenMdbBytesHere(std::string bytes) {
    if (!IsWholePages(bytes, bytes.size()))
        return {Failure::NotADocument};
    if (JetHeaderHasPassword(bytes))
        return {Failure::Protected};
    auto database = std::make_unique<MdbDatabase>(std::move(bytes));
    // The buffer's address is taken after the bytes have moved into the database. Handing on the
    // unique_ptr later does not move the object, so the address stays valid for libmdb.
    std::string& kept = database->Bytes();
    MdbHandle* mdb = kept.empty() ? nullptr : mdb_open_buffer(kept.data(), kept.size(), MDB_NOFLAGS);
    return Opened(std::move(database), mdb);
}

} // namespace

OpenedSource OpenMdb(const std::filesystem::path& file, const KeepWaiting& keepWaiting) {
    CheckedFile checked = CheckOfficeFile(file, MaxTableFileBytes, JetPageBytes);
    if (checked.failure != Failure::None)
        return {checked.failure, nullptr, checked.reason};
    if (!IsWholePages(checked.head, static_cast<std::uintmax_t>(checked.size)))
        return {Failure::NotADocument};
    // Both header tests use the head read here, so a file they refuse never costs a child process.
    if (JetHeaderHasPassword(checked.head))
        return {Failure::Protected};
    // Copies of the function share this one descriptor, which stays open as long as one of them
    // lives.
    auto kept = std::make_shared<OutsideFile::Descriptor>(std::move(checked.file));
    return OpenInChild(
        [kept] {
            return Opened(std::make_unique<MdbDatabase>(),
                          mdb_open(DescriptorPath(kept->Get()).c_str(), MDB_NOFLAGS));
        },
        keepWaiting);
}

OpenedSource OpenMdbBytes(std::string bytes) {
    auto kept = std::make_shared<const std::string>(std::move(bytes));
    // The bytes are copied for each run, since OpenMdbBytesHere moves its argument into the
    // database; the shared original stays whole for another run.
    return OpenInChild([kept] { return OpenMdbBytesHere(*kept); });
}

} // namespace Office
