#pragma once
// Lines of an element exchange file: values separated by commas, each line ended by CR LF. Texts
// stand in double quotes in the machine's code page, numbers in the C locale (a point before any
// fraction, no exponent), a null as #NULL#.
//
// The format has no escape: a text holding a double quote, or a character the code page lacks, cannot
// be written, and the line is refused with a reason that names the text.

#include "platform/db/DbValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ExchangeFile {

class ValueWriter {
public:
    explicit ValueWriter(int32_t codePage) : codePage_(codePage) {}

    // Appends one line; throws AppError for a text that cannot be written.
    void Line(const std::vector<Db::Value>& values);
    const std::string& Bytes() const { return bytes_; }

private:
    void Append(const Db::Value& value);

    int32_t codePage_;
    std::string bytes_;
};

} // namespace ExchangeFile
