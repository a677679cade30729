#pragma once
// Db::Connection: one open data file (SQLite 3).
//
// Open never creates a file and never waits: a missing file, one that is no regular file (a folder,
// a FIFO, a device) or beyond MaxDataFileBytes, or one that is not a database, fails in Open itself,
// its path quoted as every text from outside is.
// Every connection enforces foreign keys. Statements take their values only through "?" placeholders
// and a Params list; a statement text holds exactly one statement. Every failure throws Db::Error
// (an AppError numbered ErrDatabase) with the engine's text.
//
// Transactions: BeginTrans/CommitTrans/RollbackTrans for a caller that owns the whole change (a dialog
// storing an element); Db::Savepoint (DbSavepoint.h) for a procedure that may run inside one.

#include "platform/db/DbRowset.h"
#include "platform/db/DbValue.h"

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

struct sqlite3;

namespace Db {

enum class OpenMode { ReadOnly, ReadWrite };

// The largest data file opened: the engine the data files come from holds at most 2 GB in one.
inline constexpr off_t MaxDataFileBytes = off_t{2} << 30;

class Connection {
public:
    // Time a statement waits for another program's lock on the file before it fails.
    static constexpr int BusyTimeoutMs = 5000;

    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing data file. Throws when a connection is open already.
    void Open(const std::filesystem::path& file, OpenMode mode);
    // Opens a database of memory, no file, made by the statements of a schema script (";" between
    // them, comments allowed); it is gone with Close. Throws when a statement fails or a connection is
    // open already.
    void OpenMemory(std::string_view script);
    // Closes the connection when it is open; rolls back an unfinished transaction. Harmless twice.
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    bool IsReadOnly() const { return readOnly_; }
    const std::filesystem::path& File() const { return file_; }

    // Runs a query and reads its whole result.
    Rowset Query(std::string_view sql, const Params& params = {}) const;
    // Runs a statement that returns no rows; returns the number of rows it changed.
    int64_t Execute(std::string_view sql, const Params& params = {});

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const;

    // Makes a second data file reachable under schemaName ("usr.Elements"), opened in this
    // connection's mode and never created. The file must exist and be a database; schemaName is a
    // program constant of letters, digits and '_'. Not inside a transaction.
    void Attach(const std::filesystem::path& file, std::string_view schemaName);
    void Detach(std::string_view schemaName);

private:
    sqlite3* Handle() const;
    [[noreturn]] void Fail(int code) const;

    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    std::filesystem::path file_;
};

} // namespace Db
