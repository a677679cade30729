/*
 * Builds the SQL for the component rows of a label from a table description, leaving the label
 * names as parameters.
 */
#include "data/ComponentTables.h"

namespace Database {

namespace {

std::string InsertInto(const ComponentTable& table) {
    return "INSERT INTO " + std::string(table.name) + " (LabelName, " + std::string(table.columns) + ")";
}

} // namespace

std::string SelectComponents(const ComponentTable& table) {
    return "SELECT " + std::string(table.columns) + " FROM " + std::string(table.name) +
           " WHERE LabelName = ?";
}

std::string InsertComponent(const ComponentTable& table) {
    // One placeholder for the label name plus one per column: Markings with 5 columns gets six.
    // columnCount must therefore match the columns text.
    std::string sql = InsertInto(table) + " VALUES (?";
    for (int i = 0; i < table.columnCount; ++i)
        sql += ", ?";
    return sql + ")";
}

std::string CopyComponents(const ComponentTable& table) {
    return InsertInto(table) + " SELECT ?, " + std::string(table.columns) + " FROM " +
           std::string(table.name) + " WHERE LabelName = ?";
}

// LabelName is selected rather than bound, so the copy keeps its stored spelling and the statement
// takes one parameter.
std::string CopyComponentsFrom(const ComponentTable& table, std::string_view schema) {
    return InsertInto(table) + " SELECT LabelName, " + std::string(table.columns) + " FROM " +
           std::string(schema) + "." + std::string(table.name) + " WHERE LabelName = ?";
}

} // namespace Database
