#pragma once
// The text of a machine settings file, split into its sections:
//
//   [SOFTWARE\norvane]
//   conDatabase=Norvane.mdb
//   ColorSelection=064;064;255
//
// A section line names a key; "name=value" lines below it are its values. Lines end at CR LF, LF or
// CR. Blanks around a key or value name are dropped; the value is everything after the first "=" up to
// the line end, taken verbatim: no comments, quotes or lists are parsed inside it. Lines beginning with
// ";" or "#" (after blanks), lines without "=" and lines before the first section are passed over.
// Sections of the same key (letter case aside) are one.

#include <istream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Registry {

// A value as the file writes it: the name in its own letter case, the value verbatim.
struct NamedValue {
    std::string Name;
    std::string Value;
};

class MachineSections {
public:
    // Reads to the end of in; the caller checks in.bad() for a read error.
    static MachineSections Parse(std::istream& in);

    // The values of the key in file order, letter case of the key aside; a name may stand more than
    // once. Empty when the key is missing.
    const std::vector<NamedValue>& Values(std::string_view key) const;
    // The first value of that name, letter case of key and name aside; nullopt when missing.
    std::optional<std::string> Read(std::string_view key, std::string_view valueName) const;

private:
    std::map<std::string, std::vector<NamedValue>> keys_; // by folded key
};

} // namespace Registry
