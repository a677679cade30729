#pragma once
// Writing one element of the catalogue or of the user library as an element exchange file
// "Export Version 5.0.0010" (data/ExchangeSections.h): the header, the element name as given, then each
// section that has rows, its rows in the order they were stored.
//
// Every label name is written "<label>\<element>": the catalogue's names without a backslash get
// the element name appended, the user library's stand as stored. A null ToolType is written as the
// empty text, any other null as #NULL#. The element name in the EngravingParameter, FixtureIDs and
// ElementLabels rows is the one given, not the stored one.

#include "platform/db/DbConnection.h"
#include "projectfiles/ExchangeFailure.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ExchangeFile {

enum class ElementSource { Catalogue, UserLibrary };

struct ExportOutcome {
    std::optional<std::string> bytes; // the whole file; nullopt after a failure
    Failure failure;
};

// The file's bytes; a failed query, a section of more rows than the import takes, or a text that
// cannot be written (ValueWriter) fails.
ExportOutcome ExportElement(const Db::Connection& connection, ElementSource source,
                            const std::string& elementName, int32_t codePage);

} // namespace ExchangeFile
