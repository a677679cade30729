#include "platform/db/SqlText.h"

#include "platform/error/AppError.h"

#include <set>
#include <string>

namespace Db {

SqlText SqlText::Name(std::string_view name) {
    bool plain = !name.empty();
    for (const char c : name)
        plain = plain && c != '[' && c != ']' && static_cast<unsigned char>(c) >= 0x20 && c != 0x7f;
    if (!plain)
        throw AppError(ErrInvalidProcedureCall, "Invalid column or table name: " + std::string(name));
    // The program's own names are few, so keeping each once for the run costs nothing.
    static std::set<std::string, std::less<>> names;
    const auto it = names.insert("[" + std::string(name) + "]").first;
    return SqlText(*it, 0);
}

std::string Statement(std::initializer_list<std::string_view> pieces) {
    std::string sql;
    for (const std::string_view piece : pieces)
        sql.append(piece);
    return sql;
}

} // namespace Db
