#pragma once
// Db::Savepoint: a nested unit of work. Inside a caller's transaction it is a SAVEPOINT of that
// transaction; without one it is a transaction of its own. Release() keeps the work; leaving the
// scope without Release() (an exception, an early return) undoes it and only it.

#include "platform/db/DbConnection.h"

#include <string>

namespace Db {

class Savepoint {
public:
    explicit Savepoint(Connection& connection);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void Release();

private:
    Connection& connection_;
    std::string name_;
    bool done_ = false;
};

// Db::Transaction: a transaction owned by one scope. Commit() keeps the work; leaving the scope
// without Commit() rolls it back.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    Connection& connection_;
    bool done_ = false;
};

} // namespace Db
