/*
 * Builds texts that carry computed values. ExpandText copies ordinary characters and hands each
 * undoubled single quote to ExpandEmbeddedValue, which either looks up a string variable or
 * evaluates an expression and prints it through FormatNumber. Text reaches a buffer through
 * AppendText, which cuts at the capacity without an error, so a long result is shortened and not
 * reported. A buffer needs its storage and capacity set first, as InitTextBuffer does; the storage
 * stays with the caller.
 */
#include "plotlib/engine/TextExpressions.h"

#include "plotlib/engine/CharacterClasses.h"
#include "plotlib/engine/ExpressionEvaluator.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/NumberFormat.h"
#include "plotlib/engine/Variables.h"

#include <cstring>
#include <string>

namespace Engine {

namespace {

// Precision of the default format; trailing zeros are removed from it.
constexpr int FreePrecision = 9;

// The defaults are the format of a number without a code.
struct NumberCode {
    bool ForceSign = false;
    bool ZeroPad = false;
    int Width = -1;     // -1: no width
    int Precision = -1; // -1: free
    char Separator = '.';
};

// Each part is optional and reading stops at the first character that does not fit, so it cannot
// fail: +08.3 uses 5 characters and gives the sign, zero padding, width 8 and precision 3, while X
// uses none and keeps the defaults.
uint16_t ReadNumberCode(const char* code, NumberCode& parsed) {
    if (code == nullptr) {
        return 0;
    }
    const char* p = code;
    if (*p == '+') {
        parsed.ForceSign = true;
        ++p;
    }
    // A leading 0 is taken as the padding mark and not as a width, so 0.2 pads, has no width and
    // has precision 2.
    if (*p == '0') {
        parsed.ZeroPad = true;
        ++p;
    }
    if (IsDigit(*p)) {
        parsed.Width = *p++ - '0';
    } else if (*p == 'N') {
        ++p;
    }
    // A separator counts only with a digit or N behind it; otherwise it stays unread and is not
    // part of the returned length.
    if ((*p == '.' || *p == ',') && (IsDigit(p[1]) || p[1] == 'N')) {
        parsed.Separator = *p;
        parsed.Precision = IsDigit(p[1]) ? p[1] - '0' : -1;
        p += 2;
    }
    return static_cast<uint16_t>(p - code);
}

std::string PrintNumber(double value, const NumberCode& code) {
    FormatSpec spec;
    spec.ForceSign = code.ForceSign;
    spec.ZeroPad = code.ZeroPad;
    spec.Conversion = 'f';
    spec.Precision = code.Precision < 0 ? FreePrecision : code.Precision;
    if (code.Width >= 0) {
        // The width of the code covers the places before the point, so the point and the decimals
        // are added: 4.2 asks for a field of 4 + 2 + 1 = 7, and 4 alone for 4 + 10 = 14.
        spec.Width = code.Width + (code.Precision < 0 ? FreePrecision + 1 : code.Precision + 1);
    }
    std::string text = FormatFloating(spec, value).value_or(std::string());
    // Zeros are removed only when there is a point, or a whole number such as 100 would become 1.
    // 2.500000000 ends as 2.5, and 3.000000000 loses its zeros and then the point.
    if (code.Precision < 0 && text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') {
            text.pop_back();
        }
        if (!text.empty() && text.back() == '.') {
            text.pop_back();
        }
    }
    // The separator is put in last because the trimming above looks for a point.
    const size_t point = text.find('.');
    if (point != std::string::npos) {
        text[point] = code.Separator;
    }
    return text;
}

// Copies up to MaxEmbeddedLength characters of source from position up to a colon or single quote.
std::string CopyEmbedded(const TextBuffer& source, size_t& at) {
    // Leaves at on the character that stopped the copy, so the caller can tell a colon from a
    // quote. An expression cut at the limit leaves at inside it, and the test for the closing
    // quote then fails.
    std::string part;
    while (at < source.Length && source.Characters[at] != ':' && source.Characters[at] != '\'' &&
           part.size() < static_cast<size_t>(MaxEmbeddedLength)) {
        part.push_back(source.Characters[at++]);
    }
    return part;
}

// Moves past the rest of a format code to the closing quote.
void SkipToQuote(const TextBuffer& source, size_t& at) {
    while (at < source.Length && source.Characters[at] != '\'') {
        ++at;
    }
}

} // namespace

void InitTextBuffer(TextBuffer& buffer, uint8_t capacity, char* storage) {
    buffer.Capacity = capacity;
    buffer.Characters = storage;
    // The search stops at the capacity, so storage without a NUL is not read beyond it. The NUL
    // written next may land at index capacity, which is why the storage needs one byte more.
    buffer.Length = static_cast<uint8_t>(strnlen(storage, capacity));
    storage[buffer.Length] = '\0';
}

TextBuffer& ClearTextBuffer(TextBuffer& buffer) {
    buffer.Length = 0;
    buffer.Characters[0] = '\0';
    return buffer;
}

int16_t AppendText(const char* text, TextBuffer& buffer) {
    while (*text != '\0' && buffer.Length < buffer.Capacity) {
        buffer.Characters[buffer.Length++] = *text++;
    }
    buffer.Characters[buffer.Length] = '\0';
    return 0;
}

int16_t ReadQuotedText(const char*& position, TextBuffer& buffer) {
    // Works on a copy: position and buffer change only on success, so after an error the caller
    // can still read the same place in another way.
    const char* p = SkipBlanks(position);
    if (*p != '"') {
        return ReadSyntaxError;
    }
    ++p;
    std::string text;
    for (;;) {
        if (IsLineEnd(*p)) {
            return ReadSyntaxError;
        }
        if (*p == '"') {
            // A doubled quote stands for one and does not end the text: "5"" pipe" gives 5" pipe.
            if (p[1] != '"') {
                ++p;
                break;
            }
            text.push_back('"');
            p += 2;
            continue;
        }
        text.push_back(*p++);
    }
    AppendText(text.c_str(), buffer);
    position = SkipBlanks(p);
    return 0;
}

int16_t FormatNumber(double value, TextBuffer& buffer, const char* code, uint16_t& codeLength) {
    NumberCode parsed;
    codeLength = ReadNumberCode(code, parsed);
    AppendText(PrintNumber(value, parsed).c_str(), buffer);
    return 0;
}

int16_t ExpandEmbeddedValue(const TextBuffer& source, uint8_t& position, TextBuffer& destination) {
    // position is on the opening quote, so the content starts one further.
    size_t at = static_cast<size_t>(position) + 1;
    if (at < source.Length && source.Characters[at] == '&') {
        const std::string name = CopyEmbedded(source, at);
        // The name still carries its ampersand, so a size of 1 means that no name follows it.
        if (name.size() == 1) {
            return ReadSyntaxError;
        }
        const int16_t slot = LookupVariable(name.c_str());
        if (slot == NoVariable || Variables.Slots[slot].Type != VariableString) {
            return ReadUnknownVariable;
        }
        AppendText(std::string(VariableText(slot)).c_str(), destination);
        // A format code after a string variable has no effect and is passed over.
        SkipToQuote(source, at);
    } else {
        // The copy ends in a carriage return, so the evaluator meets a line end where the source
        // has a colon or a quote.
        const std::string expression = CopyEmbedded(source, at) + CarriageReturn;
        const char* p = expression.c_str();
        double value = 0.0;
        const int16_t result = EvaluateExpression(p, value);
        if (result != 0 && result != 3) {
            return result;
        }
        const char* code = nullptr;
        std::string codeText;
        if (at < source.Length && source.Characters[at] == ':') {
            ++at;
            // The code text is the whole rest of the source, closing quote included; used tells
            // how much of it was the format code.
            codeText.assign(source.Characters + at, source.Length - at);
            code = codeText.c_str();
        }
        uint16_t used = 0;
        FormatNumber(value, destination, code, used);
        at += used;
    }
    // Anything left between the code and the quote is an error, as the Z in 5.2Z; the number has
    // been appended by then.
    if (at >= source.Length || source.Characters[at] != '\'') {
        return ReadSyntaxError;
    }
    // at is below source.Length, itself a uint8_t, so at + 1 still fits.
    position = static_cast<uint8_t>(at + 1);
    return 0;
}

int16_t ExpandText(const TextBuffer& source, TextBuffer& destination) {
    uint8_t position = 0;
    int16_t result = 0;
    // A full destination ends the loop with result 0, and errors in the rest of the source go
    // unseen.
    while (position < source.Length && destination.Length < destination.Capacity) {
        const char c = source.Characters[position];
        if (c != '\'') {
            const char single[2] = {c, '\0'};
            AppendText(single, destination);
            ++position;
        } else if (position + 1 < source.Length && source.Characters[position + 1] == '\'') {
            AppendText("'", destination);
            position = static_cast<uint8_t>(position + 2);
        } else {
            // position moves on only when this succeeds, so each pass either gets further or
            // leaves the loop.
            result = ExpandEmbeddedValue(source, position, destination);
            if (result != 0) {
                break;
            }
        }
    }
    destination.Characters[destination.Length] = '\0';
    return result;
}

} // namespace Engine
