#pragma once
// Plate lists (".TRB"): the list text, its plate entries and the section "[PROJECT]" of Import.ini
// that names the base plate and manufacturer of the project the list becomes. No Qt.
//
// The list text is every line of the file joined end to end, CR LF pairs left in it removed and
// blanks trimmed at both ends. It begins with "[PLATES]:" and ends with "[/PLATES]" (any case);
// between them stand entries, each ended by ":": the element name, then fields separated by ";".
// A field's value is the text after its first "=" with blanks trimmed, or the field as it stands
// without "="; at most MaxPlateFields fields count.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Import {

inline constexpr std::size_t MaxPlateFields = 12;

std::string PlateListText(const std::vector<std::string>& lines);
// Whether the text begins with "[PLATES]:" and ends with "[/PLATES]", ignoring case.
bool HasPlateListFrame(const std::string& text);

struct PlateEntry {
    std::string elementName; // trimmed; empty: the entry takes no segment
    std::vector<std::string> fields;
    // Field number (from 1); "" past the entry's fields.
    std::string Field(std::size_t number) const;
};

// Walks the entries of a framed list text from the first character after "[PLATES]:".
class PlateListReader {
public:
    explicit PlateListReader(std::string text);
    // The nine characters at the reading position are "[/PLATES]" (any case).
    bool AtClosingTag() const;
    // The entry at the reading position, the position moved past its ":". Throws AppError when no
    // ":" follows (an indented closing tag is read as such an entry).
    PlateEntry Next();

private:
    std::string text_;
    std::size_t position_;
};

struct ProjectInfo {
    std::string basePlateName;
    std::string manufacturerName;
};

// The two key lines of the first "[PROJECT]" header (trimmed, any case), empty lines and lines with
// ";" in the first column skipped. The key stands untrimmed before the first "=" and is compared
// case-sensitively; the value is trimmed. nullopt at another key; throws AppError when the header or
// a key line is missing or a key line has no "=".
std::optional<ProjectInfo> ReadProjectSection(const std::vector<std::string>& lines);

} // namespace Import
