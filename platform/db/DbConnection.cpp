/*
 * Opens SQLite databases and runs single statements on them, turning engine failures into
 * exceptions. Open and Attach share one path: the file is checked, the engine's open call is
 * wrapped once for the process, and a first read proves the content is a database. Query and
 * Execute both go through Prepare, which compiles the text and binds the values, then step the
 * statement to its end. The connection handle is the shared state: Handle() refuses work while it
 * is null, and Close() returns the object to a state from which it can be opened again.
 */
#include "platform/db/DbConnection.h"

#include "platform/db/DbError.h"
#include "platform/error/QuotedText.h"
#include "platform/files/RegularFile.h"

#include <fcntl.h>
#include <sqlite3.h>

#include <cctype>
#include <memory>
#include <mutex>
#include <string>

namespace Db {

namespace {

// Finalizes on each way out of a scope, so an exception thrown by Query, Execute or Prepare leaves
// no statement behind on the connection.
struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Accepts "SELECT 1; " but not "SELECT 1; SELECT 2". A comment after the statement also counts as
// text and is refused.
bool IsBlankTail(const char* tail) {
    for (; *tail != '\0'; ++tail)
        if (!std::isspace(static_cast<unsigned char>(*tail)) && *tail != ';')
            return false;
    return true;
}

// A schema name cannot be bound to a placeholder, so Attach and Detach join it into the statement
// text. This test keeps it a single word: "usr2" passes, "2usr" and "a b" do not.
bool IsPlainName(std::string_view name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())))
        return false;
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

// The index counts from 1, as the engine's placeholders do. SQLITE_TRANSIENT makes the engine copy
// the text, so the Value need not outlive the call.
void Bind(sqlite3_stmt* statement, int index, const Value& value, int& rc) {
    if (value.IsNull())
        rc = sqlite3_bind_null(statement, index);
    else if (value.IsInteger())
        rc = sqlite3_bind_int64(statement, index, value.Integer());
    else if (value.IsReal())
        rc = sqlite3_bind_double(statement, index, value.Real());
    else
        rc = sqlite3_bind_text(statement, index, value.Text().data(), static_cast<int>(value.Text().size()),
                               SQLITE_TRANSIENT);
}

Value ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return Value(static_cast<int64_t>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
        return Value();
    default: {
        // The text is fetched before its length, because fetching may convert the value and the
        // byte count must be that of the converted form. Passing the length keeps zero bytes
        // inside a text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return Value(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
    }
    }
}

// The engine's own open of a file, which every connection's files go through.
sqlite3_syscall_ptr& EngineOpen() {
    // Kept in a static because the replacement is a plain function pointer and has no other place
    // to find the call it wraps.
    static sqlite3_syscall_ptr open = nullptr;
    return open;
}

// The engine's open, without waiting: a file swapped for a FIFO after it was checked would hold
// the engine's open until some program wrote to it. Regular files read and write as before.
int OpenWithoutWaiting(const char* path, int flags, int mode) {
    return reinterpret_cast<int (*)(const char*, int, int)>(EngineOpen())(path, flags | O_NONBLOCK, mode);
}

void NeverWaitInOpen() {
    static std::once_flag once;
    // A second run would fetch OpenWithoutWaiting itself as the engine's open, and the wrapper
    // would then call itself without end.
    std::call_once(once, [] {
        sqlite3_vfs* files = sqlite3_vfs_find("unix");
        // The system call members exist from version 3 of the structure on. Without them the
        // engine's open stays as it is.
        if (files == nullptr || files->iVersion < 3 || files->xGetSystemCall == nullptr)
            return;
        // The original must be stored before the wrapper is installed, since the wrapper calls
        // through it.
        EngineOpen() = files->xGetSystemCall(files, "open");
        if (EngineOpen() != nullptr)
            files->xSetSystemCall(files, "open", reinterpret_cast<sqlite3_syscall_ptr>(OpenWithoutWaiting));
    });
}

// What is wrong with the file before the engine sees it: it must be a regular file within the
// data files' bound.
void CheckDataFile(const std::filesystem::path& file) {
    const OutsideFile::OpenedFile checked = OutsideFile::OpenRegularFile(file, MaxDataFileBytes);
    if (!checked.outcome.Ok())
        throw Error(SQLITE_CANTOPEN, QuotedPath(file.string()) + ": " + checked.outcome.Reason());
}

} // namespace

Connection::~Connection() {
    Close();
}

void Connection::Open(const std::filesystem::path& file, OpenMode mode) {
    if (db_ != nullptr)
        throw AppError(ErrFileAlreadyOpen, "The connection is already open");
    CheckDataFile(file);
    NeverWaitInOpen();
    // Without SQLITE_OPEN_CREATE a file that disappears after the check is not made anew.
    // SQLITE_OPEN_NOMUTEX means that two threads must not use one connection at the same time.
    const int flags = (mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and has to be
        // closed. The text is copied first because closing frees it.
        const std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw Error(rc, text + ": " + QuotedPath(file.string()));
    }
    db_ = db;
    readOnly_ = mode == OpenMode::ReadOnly;
    file_ = file;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, BusyTimeoutMs);
    try {
        // The engine opens files lazily, so a file that is no database is noticed only at the
        // first read. This query forces that read.
        Query("PRAGMA schema_version");
        // The setting belongs to the connection, not to the file, so it is made anew at each open.
        Execute("PRAGMA foreign_keys=ON");
    } catch (const Error& e) {
        Close();
        throw Error(e.engineCode, e.description() + ": " + QuotedPath(file.string()));
    }
}

void Connection::OpenMemory(std::string_view script) {
    if (db_ != nullptr)
        throw AppError(ErrFileAlreadyOpen, "The connection is already open");
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY |
                                       SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                                   nullptr);
    if (rc != SQLITE_OK) {
        const std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw Error(rc, text);
    }
    db_ = db;
    readOnly_ = false;
    file_.clear();
    char* message = nullptr;
    // The copy supplies the terminating zero that sqlite3_exec needs and a string_view does not
    // promise.
    const int made = sqlite3_exec(db_, std::string(script).c_str(), nullptr, nullptr, &message);
    if (made != SQLITE_OK) {
        // The message is engine memory: it is copied into text, then freed with sqlite3_free.
        const std::string text = message != nullptr ? message : sqlite3_errstr(made);
        sqlite3_free(message);
        Close();
        throw Error(made, text);
    }
}

void Connection::Close() {
    if (db_ == nullptr)
        return;
    sqlite3_close_v2(db_);
    db_ = nullptr;
    readOnly_ = false;
    file_.clear();
}

sqlite3* Connection::Handle() const {
    if (db_ == nullptr)
        throw AppError(ErrDatabase, "Operation is not allowed when the object is closed.");
    return db_;
}

void Connection::Fail(int code) const {
    throw Error(code, sqlite3_errmsg(db_));
}

namespace {

// Reports failure in two ways: engine errors come back in rc, which the caller must test before
// stepping, while a wrong statement count or value count throws AppError at once.
Statement Prepare(sqlite3* db, std::string_view sql, const Params& params, int& rc) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, &tail);
    // Owned from here on, so the throws below finalize it.
    Statement statement(raw);
    if (rc != SQLITE_OK)
        return statement;
    // A blank or comment-only text compiles without error but gives a null statement. The tail is
    // copied because it points into sql, which need not end in a zero.
    if (statement == nullptr || !IsBlankTail(std::string(tail, sql.data() + sql.size()).c_str()))
        throw AppError(ErrDatabase, "A statement text must hold exactly one statement: " + std::string(sql));
    if (sqlite3_bind_parameter_count(statement.get()) != static_cast<int>(params.size()))
        throw AppError(ErrDatabase,
                       "The statement's placeholders and its values do not match: " + std::string(sql));
    // params[0] goes to placeholder 1, params[1] to placeholder 2; the first failure ends the loop
    // with its code in rc.
    for (std::size_t i = 0; i < params.size() && rc == SQLITE_OK; ++i)
        Bind(statement.get(), static_cast<int>(i + 1), params[i], rc);
    return statement;
}

} // namespace

Rowset Connection::Query(std::string_view sql, const Params& params) const {
    sqlite3* db = Handle();
    int rc = SQLITE_OK;
    const Statement statement = Prepare(db, sql, params, rc);
    if (rc != SQLITE_OK)
        Fail(rc);
    const int columns = sqlite3_column_count(statement.get());
    std::vector<std::string> names;
    for (int c = 0; c < columns; ++c)
        names.emplace_back(sqlite3_column_name(statement.get(), c));
    std::vector<Value> values;
    // Values are appended row after row, the layout Rowset relies on: 3 rows of 2 columns give 6
    // values.
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW)
        for (int c = 0; c < columns; ++c)
            values.push_back(ColumnValue(statement.get(), c));
    // Any end other than SQLITE_DONE is a failure, and the rows read so far are dropped with the
    // exception.
    if (rc != SQLITE_DONE)
        Fail(rc);
    return Rowset(std::move(names), std::move(values));
}

int64_t Connection::Execute(std::string_view sql, const Params& params) {
    sqlite3* db = Handle();
    int rc = SQLITE_OK;
    const Statement statement = Prepare(db, sql, params, rc);
    if (rc != SQLITE_OK)
        Fail(rc);
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        Fail(rc);
    return sqlite3_changes64(db);
}

void Connection::BeginTrans() {
    Execute("BEGIN");
}

void Connection::CommitTrans() {
    Execute("COMMIT");
}

void Connection::RollbackTrans() {
    Execute("ROLLBACK");
}

bool Connection::InTransaction() const {
    // The engine leaves autocommit mode while a transaction is open, whether BEGIN or an outermost
    // SAVEPOINT started it.
    return sqlite3_get_autocommit(Handle()) == 0;
}

void Connection::Attach(const std::filesystem::path& file, std::string_view schemaName) {
    if (!IsPlainName(schemaName))
        throw AppError(ErrInvalidProcedureCall, "Invalid schema name: " + std::string(schemaName));
    CheckDataFile(file);
    NeverWaitInOpen();
    Execute("ATTACH DATABASE ? AS " + std::string(schemaName), {file.string()});
    try {
        // Attaching is as lazy as opening, so the first read is forced here too.
        Query("PRAGMA " + std::string(schemaName) + ".schema_version");
    } catch (const Error&) {
        // Frees the schema name, so that a later Attach can use it again.
        Detach(schemaName);
        throw;
    }
}

void Connection::Detach(std::string_view schemaName) {
    if (!IsPlainName(schemaName))
        throw AppError(ErrInvalidProcedureCall, "Invalid schema name: " + std::string(schemaName));
    Execute("DETACH DATABASE " + std::string(schemaName));
}

} // namespace Db
