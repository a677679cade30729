/*
 * Reads INI bytes into sections of entries and writes them back. Parse lets NextLine cut the bytes
 * into lines, unescapes the names at once and keeps the text after the first "=" raw; Value
 * unescapes that text when asked, and Bytes writes it out untouched, so unread values survive. Set
 * escapes the new text straight away, which keeps the held form the one form of a stored value.
 * Names go the other way: they are stored plain and escaped in Bytes. Keys and values have
 * separate escapes, "%XX" and backslashes, and their functions must not be mixed.
 */
#include "platform/settings/SettingsIni.h"

#include <algorithm>
#include <cstdint>

namespace Settings {

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsHexDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The digit of an escape the dialect writes, in small letters.
char HexDigit(unsigned value) {
    return static_cast<char>(value < 10 ? '0' + value : 'a' + value - 10);
}

// The character must be a hexadecimal digit; the callers test it before, since anything else falls
// through to the sum for capital letters.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return IsSpace(c) || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// U+20AC takes the three-byte form: E2 from its top four bits, then 82 and AC with six bits each.
void AppendUtf8(std::string& out, char32_t c) {
    if (c >= 0xD800 && c <= 0xDFFF)
        c = 0xFFFD; // half of a pair, which no text holds alone
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The UTF-16 units of a UTF-8 text, as the dialect escapes a key unit by unit; a byte that begins no
// character stands for itself.
std::vector<char16_t> Utf16Units(std::string_view text) {
    std::vector<char16_t> units;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The leading bits of the first byte give the length: 110 for two bytes, 1110 for three,
        // 11110 for four. A continuation byte such as 0x80 gives 0 and so is not whole.
        const std::size_t length = lead < 0x80       ? 1
                                   : lead >> 5 == 6  ? 2
                                   : lead >> 4 == 14 ? 3
                                   : lead >> 3 == 30 ? 4
                                                     : 0;
        bool whole = length > 0 && i + length <= text.size();
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (std::size_t k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = next >> 6 == 2;
            c = (c << 6) | (next & 0x3F);
        }
        if (!whole) {
            // Only the one byte is used up, so the bytes behind it are tried afresh: E9 followed
            // by "a" gives the units E9 and 61.
            units.push_back(lead);
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            // U+1F600 less 0x10000 is F600, whose upper ten bits 3D give D83D and lower ten bits
            // 200 give DE00.
            units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(c));
        }
        i += length;
    }
    return units;
}

// A section's or key's name as the file holds it: "/" as "\", letters, digits, "_", "-" and "."
// as they are, every other unit "%XX" or "%UXXXX".
std::string EscapedKey(std::string_view name) {
    std::string held;
    for (const char16_t unit : Utf16Units(name)) {
        if (unit == '/') {
            // A backslash in the name itself goes out as "%5C" below, so it cannot be taken for a
            // slash.
            held += '\\';
        } else if ((unit >= 'a' && unit <= 'z') || (unit >= 'A' && unit <= 'Z') ||
                   (unit >= '0' && unit <= '9') || unit == '_' || unit == '-' || unit == '.') {
            held += static_cast<char>(unit);
        } else if (unit <= 0xFF) {
            held += '%';
            held += kHexDigits[unit / 16];
            held += kHexDigits[unit % 16];
        } else {
            // Four digits, the highest first: U+20AC becomes "%U20AC", while U+00E9 above needs
            // just "%E9".
            held += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                held += kHexDigits[(unit >> shift) & 0xF];
        }
    }
    return held;
}

// Reads a held name from left to right; a "%" without the two or four digits it calls for is kept
// as it stands, so "50%" stays "50%".
std::string UnescapedKey(std::string_view held) {
    std::string name;
    std::size_t i = 0;
    while (i < held.size()) {
        const char c = held[i];
        if (c == '\\') {
            name += '/';
            ++i;
            continue;
        }
        if (c == '%' && i + 1 < held.size()) {
            const std::size_t first = held[i + 1] == 'U' ? i + 2 : i + 1;
            const std::size_t digits = held[i + 1] == 'U' ? 4 : 2;
            if (first + digits <= held.size() &&
                std::all_of(held.begin() + static_cast<std::ptrdiff_t>(first),
                            held.begin() + static_cast<std::ptrdiff_t>(first + digits),
                            [](char d) { return IsHexDigit(static_cast<unsigned char>(d)); })) {
                char32_t unit = 0;
                for (std::size_t k = first; k < first + digits; ++k)
                    unit = unit * 16 + static_cast<char32_t>(HexValue(held[k]));
                AppendUtf8(name, unit);
                i = first + digits;
                continue;
            }
        }
        // Other bytes stand for the characters of their codes.
        AppendUtf8(name, static_cast<unsigned char>(c));
        ++i;
    }
    return name;
}

// The next line of the file from pos on: its text (the "key=value" or "[section]" after leading
// blanks) and where its first "=" outside quotes stands, or npos. A line ends at a line break or
// a ";" outside quotes; a line that begins with ";" is a comment and passed over. False at the end.
bool NextLine(std::string_view data, std::size_t& pos, std::string_view& line, std::size_t& equals) {
    equals = std::string_view::npos;
    std::size_t start = pos;
    while (start < data.size() && IsSpace(data[start]))
        ++start;
    bool inQuotes = false;
    std::size_t i = start;
    while (i < data.size()) {
        const char c = data[i++];
        if (c == '=') {
            // Counted from start, and the first one only: in "a=b=c" the key is "a" and the value
            // "b=c".
            if (!inQuotes && equals == std::string_view::npos)
                equals = i - 1 - start;
        } else if (c == '\n' || c == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            // The character after a backslash is taken unseen, so an escaped quote does not open
            // or close quotes and an escaped line break does not end the line; a CR and LF pair
            // counts as one.
            if (i < data.size()) {
                const char escaped = data[i++];
                if (i < data.size() &&
                    ((escaped == '\n' && data[i] == '\r') || (escaped == '\r' && data[i] == '\n')))
                    ++i;
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';') {
            if (i == start + 1) {
                while (i < data.size() && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < data.size() && IsSpace(data[i]))
                    ++i;
                start = i;
            } else if (!inQuotes) {
                // The ";" is left for the next call: after "a=1;note" that call begins at the ";"
                // and passes over "note" as a comment.
                --i;
                break;
            }
        }
    }
    pos = i;
    line = data.substr(start, i - start);
    // A line cut short by a break or ";" holds at least one character, so an empty one means that
    // the data is used up.
    return !line.empty();
}

// The text a value's held form stands for, and whether it is a list (a "," outside quotes).
struct Unheld {
    std::string text;
    bool list = false;
};

Unheld UnescapedValue(std::string_view held) {
    Unheld result;
    std::string& text = result.text;
    bool inQuotes = false;
    bool quoted = false;
    // The length of text that chopBlanks must leave alone: blanks that came from quotes or escapes
    // belong to the value, bare ones at its end do not.
    std::size_t chopLimit = 0;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < held.size() && (held[i] == ' ' || held[i] == '\t'))
            ++i;
        chopLimit = text.size();
    };
    const auto chopBlanks = [&] {
        // For "a\t " the escape sets the limit to 2, so the bare blank at the end goes and the tab
        // stays.
        while (text.size() > chopLimit && (text.back() == ' ' || text.back() == '\t'))
            text.pop_back();
    };
    // An escape of digits in the base, as long as they go: the character of that code.
    const auto number = [&](char32_t start, int base) {
        char32_t code = start;
        while (i < held.size()) {
            const char d = held[i];
            const bool digit =
                base == 16 ? IsHexDigit(static_cast<unsigned char>(d)) : (d >= '0' && d <= '7');
            if (!digit)
                break;
            code = code * static_cast<char32_t>(base) + static_cast<char32_t>(HexValue(d));
            ++i;
        }
        // Just the low sixteen bits count, so "\x20ac" is U+20AC; overflow of code in a long run
        // of digits wraps and does not disturb them.
        AppendUtf8(text, code & 0xFFFF);
        chopLimit = text.size();
    };
    // A value that ends in a backslash, or in "\x", keeps the blanks before it.
    bool cut = false;
    skipBlanks();
    while (i < held.size()) {
        const char c = held[i];
        if (c == '\\') {
            if (++i >= held.size()) {
                cut = true;
                break;
            }
            const char e = held[i++];
            static constexpr std::string_view kFrom = "abfnrtv\"?'\\";
            static constexpr std::string_view kTo = "\a\b\f\n\r\t\v\"?'\\";
            if (const std::size_t k = kFrom.find(e); k != std::string_view::npos) {
                text += kTo[k];
            } else if (e == 'x') {
                if (i >= held.size()) {
                    cut = true;
                    break;
                }
                if (IsHexDigit(static_cast<unsigned char>(held[i]))) {
                    number(0, 16);
                    continue;
                }
            } else if (e >= '0' && e <= '7') {
                number(static_cast<char32_t>(e - '0'), 8);
                continue;
            } else if ((e == '\n' || e == '\r') && i < held.size() && (held[i] == '\n' || held[i] == '\r') &&
                       held[i] != e) {
                ++i; // a line continued
            }
            // An escape in none of the forms above adds nothing, but the text before it still
            // keeps its blanks.
            chopLimit = text.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            // After a closing quote the bare blanks are skipped and the quoted text is put under
            // the limit, so its own blanks stay.
            if (!inQuotes)
                skipBlanks();
        } else if (c == ',' && !inQuotes) {
            // The text starts again with each item, so for a list the text left is just the last
            // item; Unescaped looks at the flag first and drops it.
            result.list = true;
            ++i;
            quoted = false;
            text.clear();
            skipBlanks();
        } else {
            const std::size_t end = held.find_first_of(inQuotes ? "\\\"" : "\\\",", i + 1);
            const std::size_t stop = end == std::string_view::npos ? held.size() : end;
            text.append(held.substr(i, stop - i));
            i = stop;
        }
    }
    if (!quoted && !cut)
        chopBlanks();
    return result;
}

} // namespace

IniText IniText::Parse(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    IniText ini;
    std::string section;
    std::size_t pos = 0;
    std::string_view line;
    std::size_t equals = 0;
    while (NextLine(bytes, pos, line, equals)) {
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            const std::string_view held =
                Trimmed(line.substr(1, (close == std::string_view::npos ? line.size() : close) - 1));
            const auto folded = [](std::string_view text) {
                std::string lower(text);
                std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
                    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
                });
                return lower;
            };
            // The held form is compared before it is unescaped. "%general" is how a section really
            // named General is written, to tell it from the nameless one; the "%" goes and the
            // letter case stays.
            if (folded(held) == "general")
                section.clear();
            else if (folded(held) == "%general")
                section = std::string(held.substr(1));
            else
                section = UnescapedKey(held);
            continue;
        }
        if (equals == std::string_view::npos)
            continue;
        // Trimmed before unescaping, so that a blank written as "%20" at either end stays in the
        // name.
        const std::string name = UnescapedKey(Trimmed(line.substr(0, equals)));
        const std::string held(line.substr(equals + 1));
        // A section comes to be with its first value, so one without values leaves no trace; a
        // section that comes twice is joined into one.
        Section& into = ini.SectionNamed(section);
        const auto found = std::find_if(into.entries.begin(), into.entries.end(),
                                        [&](const Entry& entry) { return entry.name == name; });
        // A key given twice keeps its first place and takes the later text.
        if (found != into.entries.end())
            found->held = held;
        else
            into.entries.push_back({name, held});
    }
    return ini;
}

// The reference points into sections_, and adding another section may move the elements, so it
// must be used before the next call.
IniText::Section& IniText::SectionNamed(std::string_view name) {
    const auto found = std::find_if(sections_.begin(), sections_.end(),
                                    [&](const Section& section) { return section.name == name; });
    if (found != sections_.end())
        return *found;
    sections_.push_back({std::string(name), {}});
    return sections_.back();
}

std::optional<std::string> IniText::Value(std::string_view section, std::string_view name) const {
    for (const Section& held : sections_)
        if (held.name == section)
            for (const Entry& entry : held.entries)
                if (entry.name == name)
                    return Unescaped(entry.held);
    return std::nullopt;
}

// The name is stored plain, as Bytes escapes it, while the text is escaped here; passing an
// already escaped text would escape it twice.
void IniText::Set(std::string_view section, std::string_view name, std::string_view text) {
    Section& into = SectionNamed(section);
    const auto found = std::find_if(into.entries.begin(), into.entries.end(),
                                    [&](const Entry& entry) { return entry.name == name; });
    if (found != into.entries.end())
        found->held = Escaped(text);
    else
        into.entries.push_back({std::string(name), Escaped(text)});
}

std::string IniText::Bytes() const {
    std::string bytes;
    for (const Section& section : sections_) {
        if (section.entries.empty())
            continue;
        if (!bytes.empty())
            bytes += '\n';
        std::string held = EscapedKey(section.name);
        std::string lower = held;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
        // The bare word general in any letter case would be read as the nameless section, so a
        // section of that name gets the "%" that Parse looks for.
        bytes += held.empty() ? "[General]" : lower == "general" ? "[%General]" : "[" + held + "]";
        bytes += '\n';
        for (const Entry& entry : section.entries)
            bytes += EscapedKey(entry.name) + "=" + entry.held + "\n";
    }
    return bytes;
}

std::string IniText::Escaped(std::string_view text) {
    // A text beginning with "@" would read as a typed value: it is held with "@@"; one with a NUL
    // character as "@String(...)".
    std::string value(text);
    if (value.find('\0') != std::string::npos)
        value = "@String(" + value + ")";
    else if (value.starts_with('@'))
        value.insert(value.begin(), '@');
    std::string held;
    bool needsQuotes = false;
    bool hexAfter = false; // the escape before would swallow a hexadecimal digit
    for (const char c : value) {
        const auto code = static_cast<unsigned char>(c);
        // Bare, a ";" would end the line in NextLine and a "," would make the value a list in
        // UnescapedValue.
        if (c == ';' || c == ',' || c == '=')
            needsQuotes = true;
        // Escapes of digits run on as long as digits follow. A character of code 1 before "a"
        // would give "\x1a", so the "a" goes out as "\x61"; that escape is open too, so hexAfter
        // stays set.
        if (hexAfter && IsHexDigit(code)) {
            held += "\\x";
            held += HexDigit(code / 16);
            held += HexDigit(code % 16);
            continue;
        }
        hexAfter = false;
        static constexpr std::string_view kFrom = "\a\b\f\n\r\t\v";
        static constexpr std::string_view kTo = "abfnrtv";
        if (c == '\0') {
            held += "\\0";
            hexAfter = true;
        } else if (const std::size_t k = kFrom.find(c); k != std::string_view::npos) {
            held += '\\';
            held += kTo[k];
        } else if (c == '"' || c == '\\') {
            held += '\\';
            held += c;
        } else if (code <= 0x1F) {
            held += "\\x";
            if (code >= 16)
                held += '1';
            held += HexDigit(code % 16);
            hexAfter = true;
        } else {
            held += c;
        }
    }
    // UnescapedValue drops bare blanks at both ends, so they need quotes; a tab there has already
    // become "\t".
    if (needsQuotes || (!held.empty() && (held.front() == ' ' || held.back() == ' ')))
        held = "\"" + held + "\"";
    return held;
}

std::optional<std::string> IniText::Unescaped(std::string_view held) {
    Unheld value = UnescapedValue(held);
    if (value.list)
        return std::nullopt;
    std::string& text = value.text;
    if (!text.starts_with('@'))
        return text;
    // A doubled "@" stands for a plain text's own: "@@a" gives "@a".
    if (text.starts_with("@@"))
        return text.substr(1);
    if (text.ends_with(')')) {
        // For "@String(ab)" the wrapper has 8 of the 11 characters, and taking off the ")" leaves
        // 2.
        for (std::string_view wrapper : {"@String(", "@ByteArray("})
            if (text.starts_with(wrapper))
                return text.substr(wrapper.size(), text.size() - wrapper.size() - 1);
        if (text == "@Invalid()" || text.starts_with("@Variant(") || text.starts_with("@DateTime("))
            return std::nullopt;
        // A rectangle, size or point of as many numbers as it has, each after a blank or before a ")".
        const auto numbers = [&](std::string_view typed) {
            // In "@Size(3 4)" the blank and the ")" make 2, so it is a typed value; "@Size(big)"
            // makes 1 and stays a text.
            return std::count_if(text.begin() + static_cast<std::ptrdiff_t>(typed.size()), text.end(),
                                 [](char c) { return c == ' ' || c == ')'; });
        };
        for (const auto& [typed, count] : {std::pair{std::string_view("@Rect("), 4}, {"@Size(", 2}, {"@Point(", 2}})
            if (text.starts_with(typed) && numbers(typed) == count)
                return std::nullopt;
    }
    return text;
}

} // namespace Settings
