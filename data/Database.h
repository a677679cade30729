#pragma once
// Database: the typed single-value lookups on any connection, the range lookup of the catalogue, the
// options of the user file and the tools the catalogue gives a font height.
//
// A lookup runs "SELECT <field> FROM <table> [WHERE <condition>]" and converts the first field of the
// first row. Table, field and condition are program constants (Db::SqlText); every value the condition
// compares is a "?" placeholder with its value in Condition::values. A lookup never shows a message:
// no row, a Null, a rejected statement, a closed connection or an unconvertible value give the empty
// result (False, 0, ""); the optional failed flag tells a failure from a row that holds the empty value.

#include "platform/db/DbConnection.h"
#include "platform/db/SqlText.h"

#include <cstdint>
#include <string>

namespace Database {

struct Condition {
    Db::SqlText text; // "ElementName = ? AND DeviceType = ?"; empty selects every row
    Db::Params values;
};

// A number is True when not 0. Null counts as a failure.
bool GetBooleanValue(const Db::Connection& connection, Db::SqlText table, Db::SqlText field,
                     const Condition& condition = {}, bool* failed = nullptr);
// Null counts as a failure.
double GetDoubleValue(const Db::Connection& connection, Db::SqlText table, Db::SqlText field,
                      const Condition& condition = {}, bool* failed = nullptr);
// A fractional value is rounded to the nearest whole number, a half to the even one; Null gives 0.
int32_t GetLongValue(const Db::Connection& connection, Db::SqlText table, Db::SqlText field,
                     const Condition& condition = {}, bool* failed = nullptr);
// Numbers in their text form; Null gives "".
std::string GetStringValue(const Db::Connection& connection, Db::SqlText table, Db::SqlText field,
                           const Condition& condition = {}, bool* failed = nullptr);

// Min, Max and Step of the catalogue's Ranges row of the topic. False with 0, 0, 0 when there is no
// such row, and also after the error box under "Database.GetRange" when the lookup fails.
bool GetRange(const std::string& topic, int32_t& minimum, int32_t& maximum, int32_t& step);

// Sets the column of every row of the user file's table (always Options) to the value (a Boolean is
// stored -1/0). Every failure (a read-only file, a missing column) is silent and leaves the stored value
// as it was; the result says whether the statement ran, for callers that care.
bool SaveOption(Db::SqlText table, Db::SqlText field, const Db::Value& value);
// A switch of the user file's Options table (Option01 prepares the pens, Option02 shows the plot
// message, ...), as GetBooleanValue reads it.
bool OptionIsOn(Db::SqlText field);
// Sets a switch of the Options table on or off, as SaveOption stores it.
bool SetOptionOn(Db::SqlText field, bool on);

// The pen and the engraving tool the catalogue's FontHeights row of the height names, as
// GetStringValue reads them: "" without a row.
std::string PenOfFontHeight(int32_t fontHeight);
std::string EngravingToolOfFontHeight(int32_t fontHeight);

} // namespace Database
