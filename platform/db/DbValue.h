#pragma once
// Db::Value: one field or parameter of a statement: Null, a whole number, a real number or a text.
// Booleans are stored the Jet way, True as -1 and False as 0.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Db {

struct Null {};

class Value {
public:
    Value() = default;
    Value(Null) {}
    Value(int32_t v) : data_(int64_t{v}) {}
    Value(int64_t v) : data_(v) {}
    Value(bool v) : data_(int64_t{v ? -1 : 0}) {}
    Value(double v) : data_(v) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::string_view v) : data_(std::string(v)) {}
    Value(std::string v) : data_(std::move(v)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(data_); }
    bool IsInteger() const { return std::holds_alternative<int64_t>(data_); }
    bool IsReal() const { return std::holds_alternative<double>(data_); }
    bool IsText() const { return std::holds_alternative<std::string>(data_); }

    // The stored alternative as it is; only valid for the matching Is...().
    int64_t Integer() const { return std::get<int64_t>(data_); }
    double Real() const { return std::get<double>(data_); }
    const std::string& Text() const { return std::get<std::string>(data_); }

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, int64_t, double, std::string> data_;
};

// The values bound to a statement's "?" placeholders, in order.
using Params = std::vector<Value>;

// Conversions with the rules of the program's typed reads. Each throws AppError: ErrTypeMismatch for
// Null or a text that is not a number, ErrOverflow for a value outside the target's range.
double ToDouble(const Value& v);
// Rounds a fractional value to the nearest whole number, a half to the even neighbour.
int32_t ToInt32(const Value& v);
// A number is True when it is not 0; the texts "True" and "False" (any case) are accepted too.
bool ToBool(const Value& v);
// The text form: numbers in the C locale, Null as "".
std::string ToText(const Value& v);

} // namespace Db
