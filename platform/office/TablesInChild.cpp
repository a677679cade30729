/*
 * Runs a table reader in a forked child and turns the bytes it sends back into an ordinary source.
 * In the child, ListNames or ReadOne opens the source and writes its answer through Writer; in the
 * parent, Reader takes the same fields back in the same order. OpenInChild spends one child on the
 * names and returns a ChildTables, whose Read starts another child and replays that answer into
 * the caller's sink. The fields carry no marks of their own, so a change to what one side writes
 * needs the same change where the other side reads.
 */
#include "platform/office/TablesInChild.h"

#include "platform/office/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace Office {

namespace {

// The highest value ReadFailure accepts: a Failure added after Protected would arrive as
// BadContent until this names it.
constexpr uint64_t LastFailure = static_cast<uint64_t>(Failure::Protected);
// The same bound for a cell's type in Replay, where a higher one ends the whole Read as
// BadContent.
constexpr uint64_t LastCellType = static_cast<uint64_t>(CellType::Uncomputed);

// The most a child hands back: the names of the sheets or tables, or one Read within its CellBudget
// (each row a tag and a count, each cell its type, number and text's length before the text) after
// the table's column names.
constexpr std::size_t NamesAnswerCap = std::size_t{16} << 20;
// A cell costs 3 * 8 = 24 bytes besides its text, and a row 2 * 8 = 16 before its cells. The last
// 1 MiB is room for the opening failure, the start record with its column names, and the end
// record.
constexpr std::size_t ReadAnswerCap = MaxTableTextBytes + MaxTableCells * 3 * sizeof(uint64_t) +
                                      (MaxTableCells + MaxSheetRows) * 2 * sizeof(uint64_t) +
                                      (std::size_t{1} << 20);

// The records of a Read's answer, after the opening's failure.
enum Tag : uint64_t { EndTag = 0, StartTag = 1, RowTag = 2 };

// Numbers go out as they lie in memory, which suffices because the forked child and its parent are
// the same program on the same machine.
class Writer {
public:
    void Number(uint64_t value) { Raw(&value, sizeof value); }
    // Widened with its sign: -1 becomes 64 one bits, which Reader::Signed narrows back to -1.
    void Signed(int32_t value) { Number(static_cast<uint64_t>(static_cast<int64_t>(value))); }
    void Text(const std::string& text) {
        Number(text.size());
        bytes_ += text;
    }
    void Raw(const void* value, std::size_t size) { bytes_.append(static_cast<const char*>(value), size); }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Keeps at_ at or below the size of the bytes, so that the subtractions below can't wrap. It only
// refers to the string, which must outlive it. A failed Text may already have taken the length, so
// callers stop at the first false.
class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    bool Number(uint64_t& value) { return Raw(&value, sizeof value); }
    bool Signed(int32_t& value) {
        uint64_t raw = 0;
        if (!Number(raw))
            return false;
        value = static_cast<int32_t>(static_cast<int64_t>(raw));
        return true;
    }
    bool Text(std::string& text) {
        uint64_t size = 0;
        // The length is compared with what is left, not added to at_, where a huge one could
        // overflow: with 10 bytes left, a length of 11 or of 2^64 - 1 is refused before anything
        // is allocated.
        if (!Number(size) || size > bytes_.size() - at_)
            return false;
        text.assign(bytes_, at_, size);
        at_ += size;
        return true;
    }
    bool Raw(void* value, std::size_t size) {
        if (size > bytes_.size() - at_)
            return false;
        std::memcpy(value, bytes_.data() + at_, size);
        at_ += size;
        return true;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    const std::string& bytes_;
    std::size_t at_ = 0;
};

// The child's sink: every row into the answer as it comes.
class AnswerSink : public TableSink {
public:
    explicit AnswerSink(Writer& out) : out_(out) {}
    void Start(const TableShape& shape) override {
        out_.Number(StartTag);
        for (const int32_t value : {shape.firstRow, shape.firstColumn, shape.rows, shape.columns})
            out_.Signed(value);
        out_.Number(shape.columnNames.size());
        for (const std::string& name : shape.columnNames)
            out_.Text(name);
    }
    bool Add(std::vector<Cell> cells) override {
        out_.Number(RowTag);
        out_.Number(cells.size());
        for (const Cell& cell : cells) {
            out_.Number(static_cast<uint64_t>(cell.type));
            out_.Raw(&cell.number, sizeof cell.number);
            out_.Text(cell.text);
        }
        // The child can't know whether the caller wants more rows; the caller's sink is asked only
        // in Replay, once the child is done.
        return true;
    }

private:
    Writer& out_;
};

// Runs in the child. The count and names follow only a Failure::None: for sheets "A" and "BC" the
// answer is 8 + 8 + (8 + 1) + (8 + 2) = 35 bytes.
std::string ListNames(const std::function<OpenedSource()>& open) {
    Writer out;
    const OpenedSource opened = open();
    out.Number(static_cast<uint64_t>(opened.failure));
    if (opened.failure != Failure::None)
        return out.Bytes();
    const std::vector<std::string>& names = opened.source->Names();
    out.Number(names.size());
    for (const std::string& name : names)
        out.Text(name);
    return out.Bytes();
}

// Runs in the child, which opens the source afresh and gathers the whole answer in its own memory
// before any of it is sent.
std::string ReadOne(const std::function<OpenedSource()>& open, std::size_t index) {
    Writer out;
    const OpenedSource opened = open();
    out.Number(static_cast<uint64_t>(opened.failure));
    if (opened.failure != Failure::None)
        return out.Bytes();
    AnswerSink sink(out);
    const Failure failure = opened.source->Read(index, sink);
    // The reader's failure is known only after its rows, so it closes the answer; rows handed over
    // before a failure still reach the caller.
    out.Number(EndTag);
    out.Number(static_cast<uint64_t>(failure));
    return out.Bytes();
}

bool WriteAll(int output, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One write may take only part of the bytes, so each turn goes on from what is done.
        const ssize_t wrote = ::write(output, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before it wrote anything; errno has meaning only when the
        // result is negative.
        if (wrote < 0 && errno == EINTR)
            continue;
        // Zero counts as a failure too, or the loop could turn forever without progress.
        if (wrote <= 0)
            return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// The answer of a child that wrote it, or the failure of one that did not.
struct ChildAnswer {
    Failure failure = Failure::None;
    std::string bytes{};
};

ChildAnswer RunReader(const std::function<std::string()>& read, std::size_t cap,
                      const KeepWaiting& keepWaiting) {
    // The child ends with 0 only when its whole answer was written. The lambda runs there, so
    // nothing it changes in memory is seen here; the output is the only way back.
    ProgramRun run = RunInChild([&read](int output) { return WriteAll(output, read()) ? 0 : 1; },
                                ConverterTimeout, cap, keepWaiting);
    const Failure failure = FailureOf(run, Failure::BadContent);
    // The bytes stay empty on a failure, so a partial answer is never parsed.
    if (failure != Failure::None)
        return {failure};
    return {Failure::None, std::move(run.output)};
}

// A failure as the answer gives it; BadContent for a value no failure has.
bool ReadFailure(Reader& in, Failure& failure) {
    uint64_t value = 0;
    // Checked before the cast, so that no caller compares a Failure outside the enum; on false,
    // failure keeps its earlier value.
    if (!in.Number(value) || value > LastFailure)
        return false;
    failure = static_cast<Failure>(value);
    return true;
}

// One Read's answer into the sink as the reader would have handed it; BadContent from where the
// bytes break their own form, the rows before it handed over.
Failure Replay(const std::string& bytes, TableSink& sink) {
    Reader in(bytes);
    Failure failure = Failure::None;
    if (!ReadFailure(in, failure))
        return Failure::BadContent;
    if (failure != Failure::None)
        return failure;
    for (;;) {
        uint64_t tag = 0;
        if (!in.Number(tag))
            return Failure::BadContent;
        // The end record must be the last thing in the answer: bytes left after it make even a
        // Failure::None into BadContent.
        if (tag == EndTag)
            return ReadFailure(in, failure) && in.AtEnd() ? failure : Failure::BadContent;
        if (tag == StartTag) {
            TableShape shape;
            uint64_t names = 0;
            // The count of names is bounded before the resize, so that a damaged one can't ask for
            // a huge allocation.
            if (!in.Signed(shape.firstRow) || !in.Signed(shape.firstColumn) || !in.Signed(shape.rows) ||
                !in.Signed(shape.columns) || !in.Number(names) || names > MaxSheetColumns)
                return Failure::BadContent;
            shape.columnNames.resize(names);
            for (std::string& name : shape.columnNames)
                if (!in.Text(name))
                    return Failure::BadContent;
            sink.Start(shape);
            continue;
        }
        uint64_t count = 0;
        if (tag != RowTag || !in.Number(count))
            return Failure::BadContent;
        // Grown cell by cell rather than reserved from count, which is unchecked: a count too high
        // fails when the bytes run out.
        std::vector<Cell> row;
        for (uint64_t c = 0; c < count; ++c) {
            uint64_t type = 0;
            Cell cell;
            if (!in.Number(type) || type > LastCellType || !in.Raw(&cell.number, sizeof cell.number) ||
                !in.Text(cell.text))
                return Failure::BadContent;
            cell.type = static_cast<CellType>(type);
            row.push_back(std::move(cell));
        }
        if (!sink.Add(std::move(row)))
            return Failure::Stopped;
    }
}

// The names the first child listed; each Read from a child of its own.
class ChildTables : public TabularSource {
public:
    ChildTables(std::function<OpenedSource()> open, KeepWaiting keepWaiting, std::vector<std::string> names)
        : open_(std::move(open)), keepWaiting_(std::move(keepWaiting)), names_(std::move(names)) {}

    const std::vector<std::string>& Names() const override { return names_; }
    Failure Read(std::size_t index, TableSink& sink) override {
        // The names were fixed at opening, so a wrong index is refused without starting a child.
        if (index >= names_.size())
            return Failure::MissingPart;
        const ChildAnswer answer =
            RunReader([&] { return ReadOne(open_, index); }, ReadAnswerCap, keepWaiting_);
        if (answer.failure != Failure::None)
            return answer.failure;
        return Replay(answer.bytes, sink);
    }

private:
    std::function<OpenedSource()> open_;
    KeepWaiting keepWaiting_;
    std::vector<std::string> names_;
};

} // namespace

OpenedSource OpenInChild(std::function<OpenedSource()> open, KeepWaiting keepWaiting) {
    // open is only lent to this child; it moves into the returned source at the end, once the
    // whole answer has proved well formed.
    const ChildAnswer answer = RunReader([&open] { return ListNames(open); }, NamesAnswerCap, keepWaiting);
    if (answer.failure != Failure::None)
        return {answer.failure};
    Reader in(answer.bytes);
    Failure failure = Failure::None;
    if (!ReadFailure(in, failure))
        return {Failure::BadContent};
    // Two failures are told apart: answer.failure says whether the child delivered an answer, this
    // one what open reported inside it.
    if (failure != Failure::None)
        return {failure};
    uint64_t count = 0;
    if (!in.Number(count))
        return {Failure::BadContent};
    std::vector<std::string> names;
    for (uint64_t i = 0; i < count; ++i) {
        std::string name;
        if (!in.Text(name))
            return {Failure::BadContent};
        names.push_back(std::move(name));
    }
    if (!in.AtEnd())
        return {Failure::BadContent};
    return {Failure::None,
            std::make_unique<ChildTables>(std::move(open), std::move(keepWaiting), std::move(names))};
}

} // namespace Office
