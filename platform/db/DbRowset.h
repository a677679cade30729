#pragma once
// Db::Rowset: the whole result of one query, read before the rowset is handed out, so its record
// count is known before the first row is looked at. Fields are found by index or by name (without
// regard to case); a Null field is a Value whose IsNull() is true.

#include "platform/db/DbValue.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Db {

class Rowset {
public:
    class Row {
    public:
        const Value& operator[](std::size_t field) const;
        // Throws AppError(ErrSubscriptOutOfRange) for a name that is not a field of the rowset.
        const Value& operator[](std::string_view field) const;

    private:
        friend class Rowset;
        Row(const Rowset& rowset, std::size_t row) : rowset_(rowset), row_(row) {}
        const Rowset& rowset_;
        std::size_t row_;
    };

    Rowset() = default;
    Rowset(std::vector<std::string> fieldNames, std::vector<Value> values);

    std::size_t RecordCount() const { return fieldNames_.empty() ? 0 : values_.size() / fieldNames_.size(); }
    bool Empty() const { return RecordCount() == 0; }
    std::size_t FieldCount() const { return fieldNames_.size(); }
    const std::string& FieldName(std::size_t field) const { return fieldNames_.at(field); }
    // The index of the first field of that name, compared without regard to case.
    std::optional<std::size_t> FieldIndex(std::string_view name) const;

    // Throws AppError(ErrSubscriptOutOfRange) for a row or field out of range.
    Row operator[](std::size_t row) const;
    const Value& At(std::size_t row, std::size_t field) const;
    const Value& At(std::size_t row, std::string_view field) const;

private:
    std::vector<std::string> fieldNames_;
    std::vector<Value> values_; // row after row
};

} // namespace Db
