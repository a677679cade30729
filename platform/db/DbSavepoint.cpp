#include "platform/db/DbSavepoint.h"

namespace Db {

namespace {

// Names are unique per process, so nested savepoints never shadow one another.
std::string NextSavepointName() {
    static unsigned long counter = 0;
    return "sp" + std::to_string(++counter);
}

} // namespace

Savepoint::Savepoint(Connection& connection) : connection_(connection), name_(NextSavepointName()) {
    connection_.Execute("SAVEPOINT " + name_);
}

Savepoint::~Savepoint() {
    if (done_)
        return;
    try {
        connection_.Execute("ROLLBACK TO " + name_);
        connection_.Execute("RELEASE " + name_);
    } catch (...) {
        // A destructor must not throw; a failed undo leaves the outer transaction to roll back.
    }
}

void Savepoint::Release() {
    connection_.Execute("RELEASE " + name_);
    done_ = true;
}

Transaction::Transaction(Connection& connection) : connection_(connection) {
    connection_.BeginTrans();
}

Transaction::~Transaction() {
    if (!done_)
        try {
            connection_.RollbackTrans();
        } catch (...) {
            // A destructor must not throw; closing the connection rolls back what remains.
        }
}

void Transaction::Commit() {
    connection_.CommitTrans();
    done_ = true;
}

} // namespace Db
