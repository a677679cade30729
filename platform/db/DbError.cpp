/*
 * Recognises duplicate keys by the extended result code, so Db::Error must carry it unreduced: a
 * plain SQLITE_CONSTRAINT does not match.
 */
#include "platform/db/DbError.h"

#include <sqlite3.h>

namespace Db {

bool Error::IsDuplicateKey() const {
    return engineCode == SQLITE_CONSTRAINT_PRIMARYKEY || engineCode == SQLITE_CONSTRAINT_UNIQUE;
}

bool IsDuplicateKey(const std::exception& e) {
    const auto* error = dynamic_cast<const Error*>(&e);
    return error != nullptr && error->IsDuplicateKey();
}

} // namespace Db
