#include "projectfiles/ExchangeValueWriter.h"

#include "platform/codepage/CodePage.h"
#include "platform/error/AppError.h"
#include "platform/error/QuotedText.h"

#include <charconv>

namespace ExchangeFile {

void ValueWriter::Line(const std::vector<Db::Value>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            bytes_ += ',';
        Append(values[i]);
    }
    bytes_ += "\r\n";
}

void ValueWriter::Append(const Db::Value& value) {
    char digits[400]; // the longest fixed form of a double
    if (value.IsNull()) {
        bytes_ += "#NULL#";
    } else if (value.IsInteger()) {
        bytes_.append(digits, std::to_chars(digits, digits + sizeof digits, value.Integer()).ptr);
    } else if (value.IsReal()) {
        bytes_.append(
            digits,
            std::to_chars(digits, digits + sizeof digits, value.Real(), std::chars_format::fixed).ptr);
    } else {
        const std::string& text = value.Text();
        if (text.find('"') != std::string::npos)
            throw AppError(ErrInvalidProcedureCall,
                           "the text " + Quoted(text) +
                               " holds a double quote, which an exchange file cannot hold");
        std::size_t failedAt = 0;
        const auto bytes = CodePage::FromUtf8Checked(text, codePage_, failedAt);
        if (!bytes)
            throw AppError(ErrInvalidProcedureCall, "the text " + Quoted(text) +
                                                        " holds a character that code page " +
                                                        std::to_string(codePage_) + " lacks");
        bytes_ += '"';
        bytes_ += *bytes;
        bytes_ += '"';
    }
}

} // namespace ExchangeFile
