/*
 * Runs the database connection against real SQLite files in a temporary folder. The fixture builds
 * a small file from the schema through a separate SQLite handle, then opens it read-write, so each
 * test starts from two elements and one label. The tests go from opening through queries, bound
 * values and error kinds to transactions, savepoints, read-only use and attached files. Many end
 * by counting rows, which shows what a refused or undone statement left behind.
 */
#include "platform/db/DbConnection.h"

#include "platform/db/DbError.h"
#include "platform/db/DbSavepoint.h"
#include "tests/platform/db/ScratchDb.h"
#include "tests/support/FifoFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>

namespace {

// Names compare without case. The unique index on Usr1 lets NULL repeat, as SQLite does, so tests
// can add further elements with NULL there. The raw string keeps the backslash in the label name
// as it is.
constexpr const char* Schema = R"sql(
CREATE TABLE Elements (ElementName TEXT (100) COLLATE NOCASE PRIMARY KEY, Usr1 TEXT, Flag INTEGER);
CREATE TABLE Labels (LabelName TEXT COLLATE NOCASE PRIMARY KEY, ElementName TEXT NOT NULL
  REFERENCES Elements (ElementName) ON UPDATE CASCADE ON DELETE CASCADE);
CREATE UNIQUE INDEX ByUsr1 ON Elements (Usr1);
INSERT INTO Elements VALUES ('E1', 'a', -1), ('E2', NULL, 0);
INSERT INTO Labels VALUES ('L1\E1', 'E1');
)sql";

class DbConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = folder.Path() / "Test.mdb";
        TestDb::RunSql(file, Schema);
        con.Open(file, Db::OpenMode::ReadWrite);
    }
    // The table name is joined into the text because SQL parameters can stand for values only.
    int64_t Count(const char* table) {
        return con.Query(std::string("SELECT COUNT(*) FROM ") + table).At(0, 0).Integer();
    }

    // The folder is declared first and so destroyed last, after the connection.
    TestDb::ScratchFolder folder;
    std::filesystem::path file;
    Db::Connection con;
};

// SQLite opens lazily and notices a wrong header only at the first read, so Open itself must read
// from the file to fail here. Read-write mode must not create the missing file either.
TEST(DbOpen, AMissingFileOrANonDatabaseFailsInOpenAndCreatesNothing) {
    TestDb::ScratchFolder folder;
    const auto missing = folder.Path() / "Missing.mdb";
    const auto text = folder.Path() / "Text.mdb";
    std::ofstream(text)
        << "This is not a database file, but it is long enough to have a header of some sort.";
    for (const auto mode : {Db::OpenMode::ReadOnly, Db::OpenMode::ReadWrite}) {
        Db::Connection con;
        EXPECT_THROW(con.Open(missing, mode), Db::Error);
        EXPECT_FALSE(std::filesystem::exists(missing));
        EXPECT_THROW(con.Open(text, mode), Db::Error);
        EXPECT_FALSE(con.IsOpen());
    }
}

// A file that a FIFO takes the place of after the connection's check holds no open of the engine's:
// the engine's open never waits for a writer.
TEST(DbOpen, TheEnginesOwnOpenOfAFifoDoesNotWait) {
    TestDb::ScratchFolder folder;
    const auto file = folder.Path() / "Test.mdb";
    TestDb::RunSql(file, Schema);
    Db::Connection con;
    con.Open(file, Db::OpenMode::ReadOnly);
    const TestSupport::FifoFile fifo(folder.Path() / "Swapped.mdb");
    const auto start = std::chrono::steady_clock::now();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(fifo.Path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    // SQLite may hand out a handle even when the open fails, so it is closed in both cases.
    sqlite3_close(db);
    EXPECT_LT(std::chrono::steady_clock::now() - start, TestSupport::FifoFile::ReleaseAfter);
}

// Field names match without regard to case. A row or field that does not exist throws, while a
// query without matches gives an empty rowset.
TEST_F(DbConnectionTest, RowsetsAreReadWholeWithFieldsByNameOrIndex) {
    const Db::Rowset rs = con.Query("SELECT ElementName, Usr1 FROM Elements ORDER BY ElementName");
    ASSERT_EQ(rs.RecordCount(), 2u);
    EXPECT_EQ(rs[0]["elementname"].Text(), "E1");
    EXPECT_EQ(rs[0][1].Text(), "a");
    EXPECT_TRUE(rs[1]["USR1"].IsNull());
    EXPECT_THROW(rs[2], AppError);
    EXPECT_THROW(rs[0]["NoSuchField"], AppError);
    EXPECT_TRUE(con.Query("SELECT * FROM Elements WHERE ElementName = ?", {"none"}).Empty());
}

// Pasted into the text, the value would turn the condition into one that is true for every row.
// Bound, it is compared as a plain string and matches none. A placeholder without a value and a
// second statement in one call are both refused.
TEST_F(DbConnectionTest, ValuesAreBoundNeverPasted) {
    const char* hostile = "x' OR '1'='1";
    EXPECT_TRUE(con.Query("SELECT * FROM Elements WHERE ElementName = ?", {hostile}).Empty());
    EXPECT_EQ(con.Execute("UPDATE Elements SET Usr1 = ? WHERE ElementName = ?", {hostile, "e2"}), 1);
    EXPECT_EQ(con.Query("SELECT Usr1 FROM Elements WHERE ElementName = 'E2'").At(0, 0).Text(), hostile);
    EXPECT_THROW(con.Query("SELECT * FROM Elements WHERE ElementName = ?"), AppError);
    EXPECT_THROW(con.Execute("DELETE FROM Labels; DELETE FROM Elements"), AppError);
    EXPECT_EQ(Count("Elements"), 2);
}

TEST_F(DbConnectionTest, OnlyKeyViolationsAreDuplicateKeys) {
    // Hands the caught error back for inspection. If nothing was thrown, the test is marked as
    // failed and a blank error lets the remaining checks run.
    auto failure = [&](const char* sql) -> Db::Error {
        try {
            con.Execute(sql);
        } catch (const Db::Error& e) {
            return e;
        }
        ADD_FAILURE() << "no error from " << sql;
        return Db::Error(0, "");
    };
    // The primary key collides through its case-blind collation, E3 through the index on Usr1. The
    // foreign key and NOT NULL failures below share SQLite's general constraint code, so that code
    // alone cannot tell them apart.
    EXPECT_TRUE(failure("INSERT INTO Elements VALUES ('e1', 'b', 0)").IsDuplicateKey());
    EXPECT_TRUE(failure("INSERT INTO Elements VALUES ('E3', 'a', 0)").IsDuplicateKey());
    EXPECT_FALSE(failure("INSERT INTO Labels VALUES ('L2', 'NoSuchElement')").IsDuplicateKey());
    EXPECT_FALSE(failure("INSERT INTO Labels VALUES ('L3', NULL)").IsDuplicateKey());
    const Db::Error missing = failure("SELECT * FROM NoSuchTable");
    EXPECT_FALSE(missing.IsDuplicateKey());
    EXPECT_EQ(missing.number, ErrDatabase);
    EXPECT_NE(std::string(missing.what()).find("no such table"), std::string::npos);
}

// SQLite leaves foreign keys off by default for each connection, so the cascade depends on the
// connection having them on. The update reports 1 because cascaded rows are not counted.
TEST_F(DbConnectionTest, ForeignKeysCascade) {
    EXPECT_EQ(con.Execute("UPDATE Elements SET ElementName = 'E9' WHERE ElementName = 'E1'"), 1);
    EXPECT_EQ(con.Query("SELECT ElementName FROM Labels").At(0, 0).Text(), "E9");
    con.Execute("DELETE FROM Elements WHERE ElementName = 'E9'");
    EXPECT_EQ(Count("Labels"), 0);
}

TEST_F(DbConnectionTest, ASavepointUndoesOnlyItsOwnPartOfTheCallersTransaction) {
    con.BeginTrans();
    con.Execute("INSERT INTO Elements VALUES ('E3', NULL, 0)");
    {
        // Leaving the block without Release undoes E4 only; the outer transaction stays open and
        // keeps E3.
        Db::Savepoint inner(con);
        con.Execute("INSERT INTO Elements VALUES ('E4', NULL, 0)");
    }
    EXPECT_TRUE(con.InTransaction());
    {
        Db::Savepoint kept(con);
        con.Execute("INSERT INTO Elements VALUES ('E5', NULL, 0)");
        kept.Release();
    }
    con.CommitTrans();
    // Two elements from the schema plus E3 and E5.
    EXPECT_EQ(Count("Elements"), 4);
    EXPECT_TRUE(con.Query("SELECT * FROM Elements WHERE ElementName = 'E4'").Empty());
}

TEST_F(DbConnectionTest, ATransactionLeftWithoutCommitRollsBack) {
    try {
        Db::Transaction transaction(con);
        con.Execute("DELETE FROM Labels");
        // E1 exists already, so this throws before Commit is reached. Unwinding destroys the
        // transaction, which brings back the label deleted above.
        con.Execute("INSERT INTO Elements VALUES ('E1', NULL, 0)");
        transaction.Commit();
    } catch (const Db::Error&) {
    }
    EXPECT_FALSE(con.InTransaction());
    EXPECT_EQ(Count("Labels"), 1);
}

TEST_F(DbConnectionTest, AReadOnlyConnectionRefusesWrites) {
    con.Close();
    // Closing a closed connection does nothing.
    con.Close();
    con.Open(file, Db::OpenMode::ReadOnly);
    EXPECT_TRUE(con.IsReadOnly());
    EXPECT_THROW(con.Execute("DELETE FROM Labels"), Db::Error);
    EXPECT_EQ(Count("Labels"), 1);
}

// The statements would succeed on an open connection, so the error can only come from the closed
// state.
TEST_F(DbConnectionTest, AClosedConnectionFailsEveryStatement) {
    con.Close();
    EXPECT_THROW(con.Query("SELECT 1"), AppError);
    EXPECT_THROW(con.Execute("SELECT 1"), AppError);
}

TEST_F(DbConnectionTest, ASecondFileIsReachableWhenAttached) {
    const auto other = folder.Path() / "Other.mdb";
    TestDb::RunSql(other, "CREATE TABLE Elements (ElementName TEXT); INSERT INTO Elements VALUES ('U1');");
    con.Attach(other, "usr");
    // Both files have a table of this name, so the prefixes main and usr are needed to tell them
    // apart.
    EXPECT_EQ(con.Execute("INSERT INTO main.Elements (ElementName) SELECT ElementName FROM usr.Elements"), 1);
    // Frees the name, so the next Attach fails because of its file and not because usr is taken.
    con.Detach("usr");
    EXPECT_THROW(con.Attach(folder.Path() / "Missing.mdb", "usr"), Db::Error);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Missing.mdb"));
    EXPECT_THROW(con.Attach(other, "usr; DROP TABLE Labels"), AppError);
    EXPECT_EQ(Count("Elements"), 3);
}

} // namespace
