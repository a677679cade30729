#pragma once
// The text of the per-user settings file: named values in sections, in the INI dialect the program's
// settings files have always been written in (Qt's QSettings in its INI format, UTF-8), so that a file
// of an earlier version reads as it was written and a file written here reads there.
//
// A line "[name]" begins a section ("[General]" is the one of the values before any section); a line
// "key=value" is a value, its key and its text escaped as that dialect escapes them; a line beginning
// with ";" is a comment. Sections and keys are compared as written, letter case included. A value
// keeps the text the file holds until it is set, so that values the program does not read (a list, a
// value of another version) are written back as they were. Comments and lines without "=" are not
// kept.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Settings {

class IniText {
public:
    // The sections and values of a file's bytes; a leading UTF-8 byte-order mark is passed over.
    static IniText Parse(std::string_view bytes);

    // The text of the value; nullopt when there is none or the file holds no text there (a list of
    // values, a value of another type, an invalid one).
    std::optional<std::string> Value(std::string_view section, std::string_view name) const;
    // The value's text from now on; a new section or key goes after those there are.
    void Set(std::string_view section, std::string_view name, std::string_view text);

    // The bytes of the file: the sections in order, a blank line between two, each "key=value" a line.
    std::string Bytes() const;

    // A text as the file holds it after "=", and back; Unescaped gives nullopt where Value does.
    static std::string Escaped(std::string_view text);
    static std::optional<std::string> Unescaped(std::string_view held);

private:
    struct Entry {
        std::string name;
        std::string held; // the text after "=" as the file holds it
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    Section& SectionNamed(std::string_view name);

    std::vector<Section> sections_;
};

} // namespace Settings
