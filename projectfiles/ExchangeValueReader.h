#pragma once
// The values of the comma-separated text files the program reads from older releases and from other
// installations: element exchange files of versions 5.0.0010 and 4.3, and version 4.2 text projects.
//
// A comma or a line end (CR LF, LF or CR) ends a value, so a row is simply the next n values wherever
// the lines end. Blanks before a value are skipped; an empty line is one empty value. A value that
// starts with a double quote runs to the next double quote (commas and line ends inside belong to
// it), and whatever follows up to the next comma or line end is dropped; a quote that is never closed
// ends the file early. The unquoted tokens #TRUE# and #FALSE# read as True and False, #NULL# as a null.
//
// Typed reads throw ValueError with the value's line and column: at the end of the file, for a null,
// for a text the code page cannot convert and for a number that is not one or out of range. Numbers
// are read in the C locale; a fraction is rounded to the nearest whole number, a half to the even one.

#include "projectfiles/ExchangeFailure.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ExchangeFile {

class ValueReader {
public:
    // bytes are the file's; texts are converted from codePage to UTF-8.
    ValueReader(std::string_view bytes, int32_t codePage);

    // A text value in UTF-8; True and False give "True" and "False".
    std::string Text();
    // A text value as the file's bytes (marking lines keep their code page).
    std::string Bytes();
    int16_t Int16();
    int32_t Int32();
    // #TRUE#, #FALSE#, the words True and False in any case, or a number (not 0 is True).
    bool Truth();
    // A value read and dropped, a null included.
    void Any();
    // Drops everything up to and including the next line end.
    void SkipLine();

    bool AtEnd() const { return position_ >= bytes_.size(); }
    std::size_t BytesLeft() const { return bytes_.size() - position_; }
    // Where the next value starts.
    int32_t Line() const { return line_; }
    int32_t Column() const;

    // A failure at the place of the value read last.
    [[noreturn]] void Fail(int32_t number, const std::string& reason) const;

private:
    enum class Tag { Plain, Quoted, True, False, Null };
    struct Token {
        std::string bytes;
        Tag tag = Tag::Plain;
    };
    Token Next();
    // A number, or a reason why the token is none.
    std::optional<double> Number(const Token& token) const;
    int64_t Whole(int64_t minimum, int64_t maximum);
    // Consumes a line end at the position; false when there is none.
    bool LineEnd();

    std::string_view bytes_;
    int32_t codePage_;
    std::size_t position_ = 0;
    int32_t line_ = 1;
    std::size_t lineStart_ = 0;
    int32_t valueLine_ = 1;
    int32_t valueColumn_ = 1;
};

// The first value of the file as text, or nullopt when it has none that reads as a text.
std::optional<std::string> FirstValue(std::string_view bytes, int32_t codePage);

} // namespace ExchangeFile
