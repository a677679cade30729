/*
 * Reads single values from the data files through short SELECT statements and writes options back
 * to the user file. Each typed getter hands Lookup a converter; Lookup fetches the first field
 * through FirstValue and turns an exception into the empty result. GetRange instead runs under
 * Messages::Guard, and SaveOption reports a failure only through its result. The named helpers at
 * the end fix the connection and table for these calls.
 */
#include "data/Database.h"

#include "data/DataState.h"
#include "shell/ErrorBoundary.h"

#include <optional>

namespace Database {

namespace {

// Names cannot be bound as parameters, so they are spliced in as text, while compared values stay
// placeholders. PenOfFontHeight(35) gives "SELECT Pen FROM FontHeights WHERE FontHeight = ? LIMIT
// 1" with 35 bound.
std::string SelectStatement(Db::SqlText table, Db::SqlText field, const Condition& condition) {
    std::string sql = "SELECT ";
    sql.append(field.View()).append(" FROM ").append(table.View());
    if (!condition.text.Empty())
        sql.append(" WHERE ").append(condition.text.View());
    // Without an ORDER BY, the condition must pick out one row, or which match is returned is left
    // to the engine.
    return sql.append(" LIMIT 1");
}

// The first field of the first row; nullopt when there is no row.
std::optional<Db::Value> FirstValue(const Db::Connection& connection, Db::SqlText table, Db::SqlText field,
                                    const Condition& condition) {
    const Db::Rowset rowset = connection.Query(SelectStatement(table, field, condition), condition.values);
    if (rowset.Empty())
        return std::nullopt;
    return rowset.At(0, 0);
}

// Runs the lookup and converts its value; any error gives the empty result and sets *failed.
template <class Result, class Convert>
Result Lookup(const Db::Connection& connection, Db::SqlText table, Db::SqlText field,
              const Condition& condition, bool* failed, Convert convert) {
    if (failed != nullptr)
        *failed = false;
    try {
        const std::optional<Db::Value> value = FirstValue(connection, table, field, condition);
        // A missing row skips convert and leaves *failed False. The conversion sits inside the
        // try, so a value it rejects counts as a failure just like a rejected query.
        return value ? convert(*value) : Result{};
    } catch (const std::exception&) {
        if (failed != nullptr)
            *failed = true;
        return Result{};
    }
}

} // namespace

bool GetBooleanValue(const Db::Connection& connection, Db::SqlText table, Db::SqlText field,
                     const Condition& condition, bool* failed) {
    return Lookup<bool>(connection, table, field, condition, failed,
                        [](const Db::Value& v) { return Db::ToBool(v); });
}

double GetDoubleValue(const Db::Connection& connection, Db::SqlText table, Db::SqlText field,
                      const Condition& condition, bool* failed) {
    return Lookup<double>(connection, table, field, condition, failed,
                          [](const Db::Value& v) { return Db::ToDouble(v); });
}

int32_t GetLongValue(const Db::Connection& connection, Db::SqlText table, Db::SqlText field,
                     const Condition& condition, bool* failed) {
    // Null is answered before Db::ToInt32 sees it, so it gives 0 without setting *failed.
    return Lookup<int32_t>(connection, table, field, condition, failed,
                           [](const Db::Value& v) { return v.IsNull() ? 0 : Db::ToInt32(v); });
}

std::string GetStringValue(const Db::Connection& connection, Db::SqlText table, Db::SqlText field,
                           const Condition& condition, bool* failed) {
    return Lookup<std::string>(connection, table, field, condition, failed,
                               [](const Db::Value& v) { return Db::ToText(v); });
}

bool GetRange(const std::string& topic, int32_t& minimum, int32_t& maximum, int32_t& step) {
    minimum = maximum = step = 0;
    bool found = false;
    Messages::Guard("Database.GetRange", [&] {
        const Db::Rowset rowset =
            conDatabase.Query("SELECT Min, Max, Step FROM Ranges WHERE Topic = ?", {topic});
        // Leaves only the lambda: found stays False and no error box appears.
        if (rowset.Empty())
            return;
        // All three are converted before any output is assigned, so a bad Step cannot leave
        // Minimum and Maximum filled beside a False result.
        const int32_t values[] = {Db::ToInt32(rowset.At(0, 0)), Db::ToInt32(rowset.At(0, 1)),
                                  Db::ToInt32(rowset.At(0, 2))};
        minimum = values[0];
        maximum = values[1];
        step = values[2];
        found = true;
    });
    return found;
}

bool SaveOption(Db::SqlText table, Db::SqlText field, const Db::Value& value) {
    std::string sql = "UPDATE ";
    sql.append(table.View()).append(" SET ").append(field.View()).append(" = ?");
    try {
        // An UPDATE that matches no row is no error, so an empty table also gives True.
        conUser.Execute(sql, {value});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// No failed flag is passed on, so a switch that cannot be read counts as off.
bool OptionIsOn(Db::SqlText field) {
    return GetBooleanValue(conUser, "Options", field);
}

bool SetOptionOn(Db::SqlText field, bool on) {
    return SaveOption("Options", field, on);
}

std::string PenOfFontHeight(int32_t fontHeight) {
    return GetStringValue(conDatabase, "FontHeights", "Pen", {"FontHeight = ?", {fontHeight}});
}

std::string EngravingToolOfFontHeight(int32_t fontHeight) {
    return GetStringValue(conDatabase, "FontHeights", "EngravingTool", {"FontHeight = ?", {fontHeight}});
}

} // namespace Database
