#pragma once
// The rows an element exchange file carries, read from and written to the tables of its sections
// (ExchangeSections.h): a section's rows of one element, in the catalogue or the user file, and the
// import's rows into the user file. Table and column names come only from the sections' table; every
// value is bound.

#include "platform/db/DbConnection.h"
#include "platform/db/DbRowset.h"

#include <cstddef>
#include <string>

namespace ExchangeRows {

// The section's columns of the rows of the element, in the order of their rowid: the rows naming the
// element, or those of its labels; from the catalogue the fixture rows carry the base plate's type.
// A catalogue element's labels are those of its ElementLabels rows, a user element's those named
// after it (the part after the first backslash, or the whole name without one, compared without
// regard to case).
Db::Rowset SectionRows(const Db::Connection& connection, std::size_t section, bool catalogue,
                       const std::string& elementName);
// Inserts one row of the section, its values in the order of the section's columns.
void InsertSectionRow(Db::Connection& user, std::size_t section, const Db::Params& values);

// Tells whether the user file holds an element of that name.
bool HasUserElement(const Db::Connection& user, const std::string& elementName);
// Inserts a designed user element of that name in no folder.
void InsertUserElement(Db::Connection& user, const std::string& elementName);

} // namespace ExchangeRows
