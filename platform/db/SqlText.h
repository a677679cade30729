#pragma once
// Db::SqlText: a piece of statement text that is a program constant. Only a string literal converts
// to it (the constructor runs at compile time), so a value read or typed at run time cannot become
// statement text by mistake; such values go into Params. A column or table name chosen at run time
// from the program's own names (a tree level, a font column) goes through Name().

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Db {

class SqlText {
public:
    constexpr SqlText() = default;
    template <std::size_t N> consteval SqlText(const char (&text)[N]) : text_(text, N - 1) {}

    // The name in brackets, "[Grp2]". Throws AppError(ErrInvalidProcedureCall) for an empty name or one
    // holding a bracket or a control character. The text lives until the program ends.
    static SqlText Name(std::string_view name);

    constexpr std::string_view View() const { return text_; }
    constexpr bool Empty() const { return text_.empty(); }

private:
    constexpr explicit SqlText(std::string_view text, int) : text_(text) {}
    std::string_view text_;
};

// A statement joined of its pieces in order: program constants, names from SqlText::Name and the
// conditions built of them. Every value still goes into Params.
std::string Statement(std::initializer_list<std::string_view> pieces);

} // namespace Db
