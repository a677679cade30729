#include "projectfiles/ExchangeValueReader.h"

#include "platform/codepage/CodePage.h"
#include "platform/error/QuotedText.h"
#include "platform/registry/FoldedName.h"

#include <charconv>
#include <cmath>

namespace ExchangeFile {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

} // namespace

std::string Failure::Describe() const {
    if (line <= 0)
        return reason;
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
}

Failure FailureOf(std::string_view location, const std::exception& error) {
    const std::string where(location);
    if (const auto* value = dynamic_cast<const ValueError*>(&error))
        return {where, value->number, value->line, value->column, value->what()};
    if (const auto* app = dynamic_cast<const AppError*>(&error))
        return {where, app->number, 0, 0, app->what()};
    return {where, ErrInvalidProcedureCall, 0, 0, error.what()};
}

ValueReader::ValueReader(std::string_view bytes, int32_t codePage) : bytes_(bytes), codePage_(codePage) {}

int32_t ValueReader::Column() const {
    return static_cast<int32_t>(position_ - lineStart_) + 1;
}

void ValueReader::Fail(int32_t number, const std::string& reason) const {
    throw ValueError(number, valueLine_, valueColumn_, reason);
}

bool ValueReader::LineEnd() {
    if (AtEnd() || !IsLineEnd(bytes_[position_]))
        return false;
    if (bytes_[position_] == '\r' && position_ + 1 < bytes_.size() && bytes_[position_ + 1] == '\n')
        ++position_;
    ++position_;
    ++line_;
    lineStart_ = position_;
    return true;
}

ValueReader::Token ValueReader::Next() {
    while (!AtEnd() && IsBlank(bytes_[position_]))
        ++position_;
    valueLine_ = line_;
    valueColumn_ = Column();
    if (AtEnd())
        Fail(ErrInputPastEnd, "the file ends where a value is expected");
    Token token;
    if (bytes_[position_] == '"') {
        const std::size_t close = bytes_.find('"', position_ + 1);
        if (close == std::string_view::npos)
            Fail(ErrInputPastEnd, "the quote of the value is never closed");
        token.bytes = std::string(bytes_.substr(position_ + 1, close - position_ - 1));
        token.tag = Tag::Quoted;
        // Line ends inside the quotes count for the lines after it.
        for (std::size_t i = position_ + 1; i < close; ++i) {
            if (bytes_[i] == '\n' || (bytes_[i] == '\r' && (i + 1 >= close || bytes_[i + 1] != '\n'))) {
                ++line_;
                lineStart_ = i + 1;
            }
        }
        position_ = close + 1;
        while (!AtEnd() && bytes_[position_] != ',' && !IsLineEnd(bytes_[position_]))
            ++position_;
    } else {
        const std::size_t start = position_;
        while (!AtEnd() && bytes_[position_] != ',' && !IsLineEnd(bytes_[position_]))
            ++position_;
        token.bytes = std::string(bytes_.substr(start, position_ - start));
        if (token.bytes == "#TRUE#")
            token.tag = Tag::True;
        else if (token.bytes == "#FALSE#")
            token.tag = Tag::False;
        else if (token.bytes == "#NULL#")
            token.tag = Tag::Null;
    }
    if (!AtEnd() && bytes_[position_] == ',')
        ++position_;
    else
        LineEnd();
    return token;
}

std::string ValueReader::Bytes() {
    Token token = Next();
    switch (token.tag) {
    case Tag::True:
        return "True";
    case Tag::False:
        return "False";
    case Tag::Null:
        Fail(ErrTypeMismatch, "a null where a text is expected");
    default:
        return std::move(token.bytes);
    }
}

std::string ValueReader::Text() {
    const std::string bytes = Bytes();
    std::size_t failedAt = 0;
    auto text = CodePage::ToUtf8Checked(bytes, codePage_, failedAt);
    if (!text)
        Fail(ErrTypeMismatch, "byte " + std::to_string(failedAt + 1) +
                                  " of the text is no character of code page " + std::to_string(codePage_));
    return std::move(*text);
}

std::optional<double> ValueReader::Number(const Token& token) const {
    if (token.tag == Tag::True || Registry::EqualsFolded(token.bytes, "TRUE"))
        return -1.0;
    if (token.tag == Tag::False || Registry::EqualsFolded(token.bytes, "FALSE"))
        return 0.0;
    std::string_view digits = token.bytes;
    while (!digits.empty() && IsBlank(digits.back()))
        digits.remove_suffix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

int64_t ValueReader::Whole(int64_t minimum, int64_t maximum) {
    const Token token = Next();
    if (token.tag == Tag::Null)
        Fail(ErrTypeMismatch, "a null where a number is expected");
    const auto number = Number(token);
    if (!number)
        Fail(ErrTypeMismatch, Quoted(token.bytes) + " is not a number");
    const double rounded = std::nearbyint(*number);
    if (rounded < static_cast<double>(minimum) || rounded > static_cast<double>(maximum))
        Fail(ErrOverflow, Quoted(token.bytes) + " is out of range");
    return static_cast<int64_t>(rounded);
}

int16_t ValueReader::Int16() {
    return static_cast<int16_t>(Whole(INT16_MIN, INT16_MAX));
}

int32_t ValueReader::Int32() {
    return static_cast<int32_t>(Whole(INT32_MIN, INT32_MAX));
}

bool ValueReader::Truth() {
    const Token token = Next();
    if (token.tag == Tag::Null)
        Fail(ErrTypeMismatch, "a null where a truth value is expected");
    const auto number = Number(token);
    if (!number)
        Fail(ErrTypeMismatch, Quoted(token.bytes) + " is not a truth value");
    return *number != 0;
}

void ValueReader::Any() {
    Next();
}

void ValueReader::SkipLine() {
    valueLine_ = line_;
    valueColumn_ = Column();
    while (!AtEnd() && !IsLineEnd(bytes_[position_]))
        ++position_;
    LineEnd();
}

std::optional<std::string> FirstValue(std::string_view bytes, int32_t codePage) {
    try {
        ValueReader reader(bytes, codePage);
        return reader.Text();
    } catch (const ValueError&) {
        return std::nullopt;
    }
}

} // namespace ExchangeFile
