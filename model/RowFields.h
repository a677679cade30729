#pragma once
// Typed reads of a field of a data-file row into the model's records: a 32-bit field as it is, a
// 16-bit one with an overflow error outside its type.

#include "data/CheckedMath.h"
#include "platform/db/DbRowset.h"

#include <cstdint>

namespace RowFields {

template <class Field> int32_t Int(const Db::Rowset::Row& row, Field field) {
    return Db::ToInt32(row[field]);
}
template <class Field> int16_t Short(const Db::Rowset::Row& row, Field field) {
    return CheckedMath::To16(Int(row, field));
}

} // namespace RowFields
