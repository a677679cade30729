#pragma once
// Storing the element of an exchange file "Export Version 5.0.0010" (data/ExchangeSections.h) as a new
// element of the user library, all in one savepoint of the user file: the Elements row (in no
// folder, marked designed) first, then the sections in their fixed order. A section that stands
// out of that order ends the reading, and what was read before it is kept; after ElementLabels
// nothing more is read. A row is simply the next values of the file, so a value too many shifts the
// rest. An empty ToolType is stored as null; TRUE and FALSE in a number column as -1 and 0.
//
// The file's first value must be the header (a file whose first value cannot be read is no exchange
// file either), and its second, the element name, not empty or blank. Every ElementName of the rows
// must be that name, every label of the Labels rows belong to it (the part of the label's name after
// its first backslash, or the whole name without one, is the element name, letter case aside), and
// every label name of the components and placements one of the file's own Labels rows: a file cannot
// add rows to other elements or labels of the library. The element name and every text of a row must
// fit its column of the user file (data/ExchangeSections.h) and hold no control character. A refused name
// or row is named in the failure, at its line and column; nothing is stored.

#include "platform/db/DbConnection.h"
#include "projectfiles/ExchangeFailure.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ExchangeFile {

struct ImportOutcome {
    enum class Result {
        Stored,          // name holds the element stored
        NotExchangeFile, // the first value is not the header
        Unnamed,         // the element name is empty or blank
        Exists,          // name is already an element of the library (letter case aside)
        Failed,          // failure says why; nothing was stored
    };
    Result result = Result::Failed;
    std::string name;
    Failure failure;
};

ImportOutcome ImportElement(Db::Connection& user, std::string_view bytes, int32_t codePage);

} // namespace ExchangeFile
