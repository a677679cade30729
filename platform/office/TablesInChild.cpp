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

constexpr std::size_t AnswerCap = std::size_t{1} << 30;
constexpr uint64_t LastFailure = static_cast<uint64_t>(Failure::Protected);
constexpr uint64_t LastCellType = static_cast<uint64_t>(CellType::Error);

// One sheet or table as the child's sink saw it.
struct ReadTable : TableSink {
    Failure failure = Failure::None;
    bool started = false;
    TableShape shape;
    std::vector<std::vector<Cell>> rows;

    void Start(const TableShape& given) override {
        started = true;
        shape = given;
    }
    bool Add(std::vector<Cell> cells) override {
        rows.push_back(std::move(cells));
        return true;
    }
};

class Writer {
public:
    void Number(uint64_t value) { Raw(&value, sizeof value); }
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

std::string ReadEverything(const std::function<OpenedSource()>& open) {
    Writer out;
    OpenedSource opened = open();
    out.Number(static_cast<uint64_t>(opened.failure));
    if (opened.failure != Failure::None)
        return out.Bytes();
    const std::vector<std::string>& names = opened.source->Names();
    out.Number(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        ReadTable table;
        table.failure = opened.source->Read(i, table);
        out.Text(names[i]);
        out.Number(static_cast<uint64_t>(table.failure));
        out.Number(table.started ? 1 : 0);
        for (const int32_t value :
             {table.shape.firstRow, table.shape.firstColumn, table.shape.rows, table.shape.columns})
            out.Signed(value);
        out.Number(table.rows.size());
        for (const std::vector<Cell>& row : table.rows) {
            out.Number(row.size());
            for (const Cell& cell : row) {
                out.Number(static_cast<uint64_t>(cell.type));
                out.Raw(&cell.number, sizeof cell.number);
                out.Text(cell.text);
            }
        }
    }
    return out.Bytes();
}

bool WriteAll(int output, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(output, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// What the child read, handed to the caller's sinks as the reader would have.
class ReplayedTables : public TabularSource {
public:
    const std::vector<std::string>& Names() const override { return names_; }
    Failure Read(std::size_t index, TableSink& sink) override {
        if (index >= tables_.size())
            return Failure::MissingPart;
        const ReadTable& table = tables_[index];
        if (table.started)
            sink.Start(table.shape);
        for (const std::vector<Cell>& row : table.rows)
            if (!sink.Add(row))
                return Failure::Stopped;
        return table.failure;
    }

    // The open's failure; BadContent when the bytes break their own form.
    Failure Take(const std::string& bytes) {
        Reader in(bytes);
        uint64_t opened = 0;
        if (!in.Number(opened) || opened > LastFailure)
            return Failure::BadContent;
        if (static_cast<Failure>(opened) != Failure::None)
            return static_cast<Failure>(opened);
        uint64_t count = 0;
        if (!in.Number(count))
            return Failure::BadContent;
        for (uint64_t i = 0; i < count; ++i) {
            std::string name;
            ReadTable table;
            uint64_t failure = 0;
            uint64_t started = 0;
            uint64_t rows = 0;
            if (!in.Text(name) || !in.Number(failure) || failure > LastFailure || !in.Number(started) ||
                !in.Signed(table.shape.firstRow) || !in.Signed(table.shape.firstColumn) ||
                !in.Signed(table.shape.rows) || !in.Signed(table.shape.columns) || !in.Number(rows))
                return Failure::BadContent;
            table.failure = static_cast<Failure>(failure);
            table.started = started != 0;
            for (uint64_t r = 0; r < rows; ++r) {
                uint64_t cells = 0;
                if (!in.Number(cells))
                    return Failure::BadContent;
                std::vector<Cell> row;
                for (uint64_t c = 0; c < cells; ++c) {
                    uint64_t type = 0;
                    Cell cell;
                    if (!in.Number(type) || type > LastCellType ||
                        !in.Raw(&cell.number, sizeof cell.number) || !in.Text(cell.text))
                        return Failure::BadContent;
                    cell.type = static_cast<CellType>(type);
                    row.push_back(std::move(cell));
                }
                table.rows.push_back(std::move(row));
            }
            names_.push_back(std::move(name));
            tables_.push_back(std::move(table));
        }
        return in.AtEnd() ? Failure::None : Failure::BadContent;
    }

private:
    std::vector<std::string> names_;
    std::vector<ReadTable> tables_;
};

} // namespace

OpenedSource OpenInChild(const std::function<OpenedSource()>& open, const KeepWaiting& keepWaiting) {
    const ProgramRun run =
        RunInChild([&open](int output) { return WriteAll(output, ReadEverything(open)) ? 0 : 1; },
                   ConverterTimeout, AnswerCap, keepWaiting);
    switch (run.end) {
    case ProgramRun::End::Exited:
        if (run.exitCode == 0)
            break;
        return {Failure::BadContent};
    case ProgramRun::End::TimedOut:
        return {Failure::TimedOut};
    case ProgramRun::End::TooMuchOutput:
        return {Failure::TooLarge};
    case ProgramRun::End::Stopped:
        return {Failure::Stopped};
    default:
        return {Failure::BadContent};
    }
    auto tables = std::make_unique<ReplayedTables>();
    if (const Failure failure = tables->Take(run.output); failure != Failure::None)
        return {failure};
    return {Failure::None, std::move(tables)};
}

} // namespace Office
