#pragma once
// The table of a transport's result codes: one row per code, its name and its text, in an array
// indexed by the code. The code's enum ends in Count, which sizes the array.

#include <array>
#include <cstddef>
#include <string_view>

namespace Results {

struct ResultRow {
    std::string_view Name;
    std::string_view Text;
};

template <class Code> using ResultRows = std::array<ResultRow, static_cast<std::size_t>(Code::Count)>;

template <class Code> constexpr const ResultRow& RowOf(const ResultRows<Code>& rows, Code code) {
    return rows[static_cast<std::size_t>(code)];
}

} // namespace Results
