#pragma once
// The marking texts of the text project files of the program's older releases (".NVP"): one row a
// marking with its lines 1 to 5 in columns 1 to 5, in file order. The file is walked field by field
// in the comma-separated value form of the version 4.2 files (projectfiles/ExchangeValueReader.h);
// the texts are in the machine's ANSI code page.
//
// The first field picks the layout: "Projektdatei Version 4.2", "4.0", "3.1", "3.0" or "2.0"
// exactly; any other first field is the oldest layout, whose first field is already data. Then, with
// the fields skipped per layout (oldest / 4.0 and 4.2 / 3.0 and 3.1 / 2.0):
//   project:    skip 2/2/2/1, base plates P
//   base plate: skip 5/4/4/4, segment records S, lines after them T
//   segment:    oldest: skip 1, markings M, skip 4; 4.0 and 4.2: skip 2, M; 2.0 to 3.1: skip 1, M;
//               then the group size G
//   when G > 0: a line skipped, then M markings of skip 3/1/1/1 and five texts; after the k-th
//               marking of a group (k from 1) with k > G a new G is read, and when it is above 0 k
//               starts again at 1 after a skipped line
//   after the S segments: T lines skipped.
// Every count comes from the file and nothing is allocated by one: a count larger than the file ends
// at its end. A field that is no number where a count stands, or the end of the file inside a record,
// fails the read (BadDocument, with the line, column and reason of the field as the result's
// reason); the rows before stay.

#include "import/RowSink.h"
#include "import/TextDecoding.h"

#include <filesystem>
#include <string_view>

namespace Import {

ReadResult WalkOldProject(std::string_view bytes, const CodePages& codePages, RowSink& sink);
ReadResult ReadOldProjectFile(const std::filesystem::path& file, const CodePages& codePages, RowSink& sink);

} // namespace Import
