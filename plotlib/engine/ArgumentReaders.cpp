// The argument syntax of every statement, one reader per syntax. They stay in one file because
// they share the cursor helpers and the fixed-field scanners, and read as one table.

#include "plotlib/engine/ArgumentReaders.h"

#include "plotlib/engine/CharacterClasses.h"
#include "plotlib/engine/ExpressionEvaluator.h"
#include "plotlib/engine/FixedFields.h"
#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/MemoryImage.h"
#include "plotlib/engine/MessageCodes.h"

#include <cmath>
#include <cstring>
#include <string>

namespace Engine {

namespace {

char At(const ArgumentCursor& cursor) {
    return *cursor.Position;
}

// Stops at the terminator, so a reader that advances once too often stays inside the text.
void Advance(ArgumentCursor& cursor) {
    if (*cursor.Position != '\0') {
        ++cursor.Position;
    }
}

int16_t ReadNumber(ArgumentCursor& cursor, double& value) {
    return EvaluateNumber(cursor.Position, value);
}

int16_t ReadWhole(ArgumentCursor& cursor, uint16_t& value) {
    return EvaluateWhole(cursor.Position, value);
}

// The evaluator works on unsigned 16-bit values, so -10 travels as 65526 and is cast back. The
// incoming value is handed over first and survives if the evaluator writes nothing.
int16_t ReadSigned(ArgumentCursor& cursor, int16_t& value) {
    auto whole = static_cast<uint16_t>(value);
    const int16_t result = ReadWhole(cursor, whole);
    value = static_cast<int16_t>(whole);
    return result;
}

// Both limits are included, and a NaN is refused because both comparisons fail.
bool InRange(double value, double low, double high) {
    return value >= low && value <= high;
}

// [X x][Y y]: only the last reader's result counts; a value that failed to evaluate stays 0.
int16_t ReadPoint(ArgumentCursor& cursor, double defaultValue) {
    StatementArguments& args = cursor.Arguments;
    args.X = defaultValue;
    args.Y = defaultValue;
    int16_t result = 0;
    if (At(cursor) == 'X') {
        Advance(cursor);
        result = ReadNumber(cursor, args.X);
    }
    if (At(cursor) == 'Y') {
        Advance(cursor);
        result = ReadNumber(cursor, args.Y);
    }
    return result;
}

// Turns every result but a syntax error into success, so a coordinate that failed to evaluate for
// another reason does not stop the statement.
int16_t LastReaderRule(int16_t result) {
    return result == ReadSyntaxError ? ReadSyntaxError : ReadOk;
}

// The cursor moves only when the scan succeeds, so after an error it still points at the field.
int16_t ScanDecimalField(ArgumentCursor& cursor, int16_t& value) {
    int consumed = 0;
    if (!ScanDecimal(FieldWindow(cursor.Position), value, consumed)) {
        return ReadSyntaxError;
    }
    cursor.Position += consumed;
    return ReadOk;
}

// At most width digits are taken; consumed tells the caller how many characters were really read,
// which some syntaxes check.
int16_t ScanHexField(ArgumentCursor& cursor, int width, uint32_t& value, int& consumed) {
    if (!ScanHex(FieldWindow(cursor.Position), width, value, consumed)) {
        return ReadSyntaxError;
    }
    cursor.Position += consumed;
    return ReadOk;
}

// A five-digit address: Address, Value1 = 1 when exactly five characters were read.
int16_t ReadLongAddress(ArgumentCursor& cursor) {
    uint32_t value = 0;
    int consumed = 0;
    if (ScanHexField(cursor, 5, value, consumed) != ReadOk) {
        return ReadSyntaxError;
    }
    cursor.Arguments.Address = value;
    cursor.Arguments.Value1 = consumed == 5 ? 1 : 0;
    return ReadOk;
}

// A quick first filter: it refuses the end of the text, letters above F and lower-case letters.
// Punctuation and control characters pass, so the hex scan must still decide.
bool NotAboveF(char c) {
    return c != '\0' && static_cast<unsigned char>(c) <= 'F';
}

// Reads an optional number and dot, a required number, and an optional dash and number: "2.10-5"
// gives Value1 2, Value2 10 and Value3 5, while "10" gives 65535, 10 and 1.
int16_t ReadRange(ArgumentCursor& cursor, int maximum) {
    StatementArguments& args = cursor.Arguments;
    const char* end = cursor.Position;
    while (!IsLineEnd(*end) && end - cursor.Position < RangeTextLimit) {
        ++end;
    }
    // A text of RangeTextLimit characters or more is skipped to the line end and reported as read,
    // with the arguments left as they were.
    if (end - cursor.Position >= RangeTextLimit) {
        cursor.Position = SkipToLineEnd(cursor.Position);
        return ReadOk;
    }
    std::string text(cursor.Position, end);
    const size_t dot = text.find('.');
    const size_t dash = text.find('-');
    // Both separators become a colon in a local copy, so one scanner handles the fields and the
    // dash is not taken for a minus sign.
    if (dot != std::string::npos) {
        text[dot] = ':';
    }
    if (dash != std::string::npos) {
        text[dash] = ':';
    }
    // 65535 marks a missing dot part and cannot be confused with a given one, which is limited to
    // 0..64.
    args.Value1 = 65535;
    args.Value3 = 1;
    size_t at = 0;
    // Scans one number at the running offset and steps over one colon behind it, so successive
    // calls walk through the fields.
    auto field = [&text, &at](int16_t& value) {
        int consumed = 0;
        if (!ScanDecimal(std::string_view(text).substr(at), value, consumed)) {
            return false;
        }
        at += static_cast<size_t>(consumed);
        if (at < text.size() && text[at] == ':') {
            ++at;
        }
        return true;
    };
    int16_t value = 0;
    if (dot != std::string::npos) {
        if (!field(value)) {
            return ReadSyntaxError;
        }
        if (value < 0 || value > 64) {
            return ReadBadParameter;
        }
        args.Value1 = static_cast<uint16_t>(value);
    }
    if (!field(value)) {
        return ReadSyntaxError;
    }
    if (value < 1 || value > maximum) {
        return ReadBadParameter;
    }
    args.Value2 = static_cast<uint16_t>(value);
    if (dash != std::string::npos) {
        if (!field(value)) {
            return ReadSyntaxError;
        }
        if (value < 0) {
            return ReadBadParameter;
        }
        // A count of 0 is taken as 1, so "10-0" means the same as "10".
        args.Value3 = value == 0 ? 1 : static_cast<uint16_t>(value);
    }
    // The cursor jumps to the end found at the start, so characters left behind the last field are
    // dropped; on the error returns it has not moved.
    cursor.Position = end;
    return ReadOk;
}

} // namespace

namespace Syntax {

int16_t None(ArgumentCursor&) {
    return ReadOk;
}

// Text points into the program itself rather than to a copy. It is set even when the line does not
// end in a carriage return and the reader fails.
int16_t RestOfLine(ArgumentCursor& cursor) {
    cursor.Arguments.Text = cursor.Position;
    cursor.Position = SkipToLineEnd(cursor.Position);
    return At(cursor) == CarriageReturn ? ReadOk : ReadSyntaxError;
}

// Checks for the carriage return without consuming it.
int16_t LineEnd(ArgumentCursor& cursor) {
    return At(cursor) == CarriageReturn ? ReadOk : ReadSyntaxError;
}

int16_t BlanksThenLineEnd(ArgumentCursor& cursor) {
    cursor.Position = SkipBlanks(cursor.Position);
    return LineEnd(cursor);
}

int16_t Flag(ArgumentCursor& cursor) {
    return EvaluateFlag(cursor.Position, cursor.Arguments.Value1);
}

int16_t Whole(ArgumentCursor& cursor) {
    return ReadWhole(cursor, cursor.Arguments.Value1);
}

int16_t Number(ArgumentCursor& cursor) {
    return ReadNumber(cursor, cursor.Arguments.X);
}

// Text receives the start of the label and Value1 its length, since the label is not terminated in
// the program text.
int16_t Label(ArgumentCursor& cursor) {
    return ReadLabelReference(cursor.Position, cursor.Arguments.Text, cursor.Arguments.Value1);
}

// ERR takes effect while it is read, on an active level or not; it is then a no-op.
int16_t ErrorLabel(ArgumentCursor& cursor) {
    const char* label = nullptr;
    uint16_t length = 0;
    // The label is kept per interpreter depth, so setting one at this depth leaves those of other
    // depths alone.
    const uint16_t depth = Interpreter.InterpreterDepth;
    if (ReadLabelReference(cursor.Position, label, length) == ReadOk) {
        Interpreter.ErrorLabel[depth] = label;
        Interpreter.ErrorLabelLength[depth] = length;
    } else {
        // An argument that is no label is not an error here: it removes the label of this depth.
        Interpreter.ErrorLabel[depth] = nullptr;
        Interpreter.ErrorLabelLength[depth] = 0;
    }
    Interpreter.LastErrorCode = 0;
    return ReadOk;
}

// Text gets the start of the whole statement, not of the condition, while Value1 gets the
// condition's current value.
int16_t LoopCondition(ArgumentCursor& cursor) {
    cursor.Arguments.Text = cursor.StatementStart;
    return Flag(cursor);
}

// Consumes nothing: Text marks where the list begins, and its items are left unread.
int16_t ListFollows(ArgumentCursor& cursor) {
    cursor.Arguments.Text = cursor.Position;
    return ReadOk;
}

int16_t Move(ArgumentCursor& cursor) {
    const char c = At(cursor);
    // A bare statement is allowed and yields the point (0, 0), but any other leading character is
    // an error.
    if (c != 'X' && c != 'Y' && c != CarriageReturn) {
        return ReadSyntaxError;
    }
    return LastReaderRule(ReadPoint(cursor, 0.0));
}

// Unlike Move, there is no check of the first character: without X or Y the result is (0, 0) and
// the cursor stays in place.
int16_t ArcCentre(ArgumentCursor& cursor) {
    return LastReaderRule(ReadPoint(cursor, 0.0));
}

// Letter separates the two forms: "A90" gives Letter 1 with 90 in X, "X10Y5" gives Letter 0 with a
// point. Evaluation errors are passed on unchanged in the first form, but only syntax errors in
// the second.
int16_t Arc(ArgumentCursor& cursor) {
    if (At(cursor) == 'A') {
        Advance(cursor);
        cursor.Arguments.Letter = 1;
        return ReadNumber(cursor, cursor.Arguments.X);
    }
    cursor.Arguments.Letter = 0;
    return LastReaderRule(ReadPoint(cursor, 0.0));
}

int16_t Pen(ArgumentCursor& cursor) {
    // Refuses an argument that begins with a capital before the evaluator sees it.
    if (IsCapital(At(cursor))) {
        return ReadSyntaxError;
    }
    cursor.Arguments.Value1 = 0;
    return Whole(cursor);
}

int16_t CharacterTable(ArgumentCursor& cursor) {
    // The preset stands unless the evaluator writes a value; an explicit 0 is refused below.
    cursor.Arguments.Value1 = 1000;
    const int16_t result = Whole(cursor);
    if (result != ReadOk) {
        return result;
    }
    return cursor.Arguments.Value1 == 0 ? ReadBadParameter : ReadOk;
}

int16_t ReadPosition(ArgumentCursor& cursor) {
    // An empty argument succeeds without touching Address or Value1, so both keep what they held
    // before.
    if (At(cursor) == CarriageReturn) {
        return ReadOk;
    }
    if (!NotAboveF(At(cursor))) {
        return ReadSyntaxError;
    }
    return ReadLongAddress(cursor);
}

// The source kind selects the syntax: for a file the rest of the line is a program name, otherwise
// it is a hexadecimal position.
int16_t Subprogram(ArgumentCursor& cursor) {
    if (Interpreter.ProgramSourceKind != FileProgramSource) {
        return ReadPosition(cursor);
    }
    const char* start = cursor.Position;
    const char* end = SkipToLineEnd(start);
    const auto length = end - start;
    // The name needs at least one character and a carriage return behind it; a line cut off by the
    // end of the text is refused.
    if (*end != CarriageReturn || length < 1 || length > MaxProgramNameLength) {
        return ReadSyntaxError;
    }
    cursor.Arguments.Text = start;
    cursor.Arguments.Value1 = static_cast<uint16_t>(length);
    cursor.Position = end;
    return ReadOk;
}

// "12:X-5Y10" gives Value1 12, Value4 -5 and Value5 10. All parts are required.
int16_t TextNumbers(ArgumentCursor& cursor) {
    StatementArguments& args = cursor.Arguments;
    int16_t result = Whole(cursor);
    if (result != ReadOk) {
        return result;
    }
    if (At(cursor) != ':') {
        return ReadSyntaxError;
    }
    Advance(cursor);
    if (At(cursor) != 'X') {
        return ReadSyntaxError;
    }
    Advance(cursor);
    if ((result = ReadSigned(cursor, args.Value4)) != ReadOk) {
        return result;
    }
    if (At(cursor) != 'Y') {
        return ReadSyntaxError;
    }
    Advance(cursor);
    if ((result = ReadSigned(cursor, args.Value5)) != ReadOk) {
        return result;
    }
    // Limits are checked after everything is read, so a syntax error further on takes precedence
    // over a number out of range.
    const bool inRange = args.Value1 <= 99 && args.Value4 >= -99 && args.Value4 <= 99 && args.Value5 >= -99 &&
                         args.Value5 <= 99;
    return inRange ? ReadOk : ReadBadParameter;
}

// Four hexadecimal digits, then (Value1 + 1) data records and one character, never past the text's end.
int16_t DataRecords(ArgumentCursor& cursor) {
    uint32_t value = 0;
    int consumed = 0;
    if (ScanHexField(cursor, 4, value, consumed) != ReadOk || consumed != 4) {
        return ReadSyntaxError;
    }
    cursor.Arguments.Value1 = static_cast<uint16_t>(value);
    cursor.Arguments.Text = cursor.Position;
    // The count is one less than the number of records: "0002" skips three records and one more
    // character, and "0000" still skips one record.
    long skip = (static_cast<long>(value) + 1) * DataRecordLength + 1;
    while (skip-- > 0 && At(cursor) != '\0') {
        ++cursor.Position;
    }
    return ReadOk;
}

int16_t StateValue(ArgumentCursor& cursor) {
    StatementArguments& args = cursor.Arguments;
    // Neither letter is a hexadecimal digit, so this test cannot swallow an address.
    if (At(cursor) == 'I' || At(cursor) == 'T') {
        args.Letter = static_cast<uint8_t>(At(cursor));
        Advance(cursor);
        return ReadOk;
    }
    const std::string_view window = FieldWindow(cursor.Position);
    uint32_t bank = 0;
    uint32_t offset = 0;
    int first = 0;
    int second = 0;
    // One digit, then up to four: "1A2F0" gives Value1 1 and Value2 A2F0 hexadecimal. The cursor
    // moves only after both scans succeed.
    if (!ScanHex(window, 1, bank, first) ||
        !ScanHex(window.substr(static_cast<size_t>(first)), 4, offset, second)) {
        return ReadSyntaxError;
    }
    args.Value1 = static_cast<uint16_t>(bank);
    args.Value2 = static_cast<uint16_t>(offset);
    args.Letter = '0';
    cursor.Position += first + second;
    return ReadOk;
}

// "3.20" gives Value1 3 and Value2 20, while "20" alone gives Value1 65535 and Value2 20.
int16_t DataLength(ArgumentCursor& cursor) {
    StatementArguments& args = cursor.Arguments;
    int16_t first = 0;
    if (ScanDecimalField(cursor, first) != ReadOk) {
        return ReadSyntaxError;
    }
    // The first number is the length until a dot shows that it was the prefix.
    int16_t length = first;
    args.Value1 = 65535;
    if (At(cursor) == '.') {
        Advance(cursor);
        if (first < 0 || first >= 9) {
            return ReadBadParameter;
        }
        args.Value1 = static_cast<uint16_t>(first);
        if (ScanDecimalField(cursor, length) != ReadOk) {
            return ReadSyntaxError;
        }
    }
    if (length < 1 || length > 99) {
        return ReadBadParameter;
    }
    args.Value2 = static_cast<uint16_t>(length);
    return LineEnd(cursor);
}

int16_t Frame(ArgumentCursor& cursor) {
    const char c = At(cursor);
    if (c == '\0') {
        return ReadSyntaxError;
    }
    // An empty argument counts as the character '0'. Any other character is taken unchecked, and
    // judging it is left to whoever uses Letter.
    cursor.Arguments.Letter = static_cast<uint8_t>(c == CarriageReturn ? '0' : c);
    if (c != CarriageReturn) {
        Advance(cursor);
    }
    return ReadOk;
}

int16_t DecimalChoice(ArgumentCursor& cursor) {
    int16_t value = 0;
    if (ScanDecimalField(cursor, value) != ReadOk) {
        return ReadSyntaxError;
    }
    // Stored before the check, so Value1 is changed even when the choice is refused.
    cursor.Arguments.Value1 = static_cast<uint16_t>(value);
    const bool listed = value == 0 || value == 1 || value == 10 || value == 20 || value == 21 || value == 22;
    return listed ? ReadOk : ReadBadParameter;
}

int16_t Decimal(ArgumentCursor& cursor) {
    int16_t value = 0;
    if (ScanDecimalField(cursor, value) != ReadOk) {
        return ReadSyntaxError;
    }
    // A negative number wraps round: -1 is stored as 65535.
    cursor.Arguments.Value1 = static_cast<uint16_t>(value);
    return ReadOk;
}

int16_t Count999(ArgumentCursor& cursor) {
    const int16_t result = Decimal(cursor);
    if (result != ReadOk) {
        return result;
    }
    // One upper limit is enough, because a negative count has wrapped to 32768 or more and fails
    // it too.
    return cursor.Arguments.Value1 <= 999 ? ReadOk : ReadBadParameter;
}

// An empty argument means 0; a given number has no upper limit here.
int16_t TextCount(ArgumentCursor& cursor) {
    if (At(cursor) == CarriageReturn) {
        cursor.Arguments.Value1 = 0;
        return ReadOk;
    }
    return Decimal(cursor);
}

// An empty argument means 0, and one to four digits are accepted.
int16_t ShortHex(ArgumentCursor& cursor) {
    if (At(cursor) == CarriageReturn) {
        cursor.Arguments.Value1 = 0;
        return ReadOk;
    }
    uint32_t value = 0;
    int consumed = 0;
    if (ScanHexField(cursor, 4, value, consumed) != ReadOk) {
        return ReadSyntaxError;
    }
    cursor.Arguments.Value1 = static_cast<uint16_t>(value);
    return ReadOk;
}

// "1F00:20FF" fills Value1 and Value2. The second address may be left out, which sets Value2 to 0,
// but then the line must end directly after the first.
int16_t HexAddressPair(ArgumentCursor& cursor) {
    uint32_t first = 0;
    uint32_t second = 0;
    int consumed = 0;
    if (ScanHexField(cursor, 4, first, consumed) != ReadOk) {
        return ReadSyntaxError;
    }
    cursor.Arguments.Value1 = static_cast<uint16_t>(first);
    if (At(cursor) == CarriageReturn) {
        cursor.Arguments.Value2 = 0;
        return ReadOk;
    }
    if (At(cursor) != ':') {
        return ReadSyntaxError;
    }
    Advance(cursor);
    if (ScanHexField(cursor, 4, second, consumed) != ReadOk) {
        return ReadSyntaxError;
    }
    cursor.Arguments.Value2 = static_cast<uint16_t>(second);
    return ReadOk;
}

int16_t WidthTable(ArgumentCursor& cursor) {
    if (!NotAboveF(At(cursor)) || ReadLongAddress(cursor) != ReadOk) {
        return ReadSyntaxError;
    }
    // Without the comma Value2 is not written and keeps its earlier content.
    if (At(cursor) == ',') {
        Advance(cursor);
        return ReadWhole(cursor, cursor.Arguments.Value2);
    }
    return ReadOk;
}

int16_t LongAddress(ArgumentCursor& cursor) {
    if (!NotAboveF(At(cursor))) {
        return ReadSyntaxError;
    }
    return ReadLongAddress(cursor);
}

// The scanned number itself is dropped; what remains is Value1, telling whether all five
// characters were there.
int16_t SkippedHex(ArgumentCursor& cursor) {
    uint32_t value = 0;
    int consumed = 0;
    if (ScanHexField(cursor, 5, value, consumed) != ReadOk) {
        return ReadSyntaxError;
    }
    cursor.Arguments.Value1 = consumed == 5 ? 1 : 0;
    return ReadOk;
}

int16_t LineType(ArgumentCursor& cursor) {
    // Line type 1 is the preset that the evaluator may replace.
    cursor.Arguments.Value1 = 1;
    return Whole(cursor);
}

int16_t LineDistance(ArgumentCursor& cursor) {
    StatementArguments& args = cursor.Arguments;
    const char letter = At(cursor);
    if (letter != 'A' && letter != 'R') {
        return ReadSyntaxError;
    }
    Advance(cursor);
    args.Letter = static_cast<uint8_t>(letter);
    // Value1 tells whether a number follows the letter. When it is 0, X is left untouched and must
    // not be used.
    args.Value1 = At(cursor) == CarriageReturn ? 0 : 1;
    if (args.Value1 == 0) {
        return ReadOk;
    }
    const int16_t result = Number(cursor);
    if (result != ReadOk) {
        return result;
    }
    // The letter decides the limits: "A-10" is accepted, but "R-10" is out of range.
    const bool inRange = letter == 'A' ? InRange(args.X, -96.0, 96.0) : InRange(args.X, 0.01, 9.99);
    return inRange ? ReadOk : ReadBadParameter;
}

int16_t PatternSize(ArgumentCursor& cursor) {
    const int16_t result = Number(cursor);
    if (result != ReadOk) {
        return result;
    }
    return InRange(cursor.Arguments.X, 0.01, 9.99) ? ReadOk : ReadBadParameter;
}

int16_t Version(ArgumentCursor& cursor) {
    const int16_t result = Whole(cursor);
    if (result != ReadOk) {
        return result;
    }
    return cursor.Arguments.Value1 >= 1 && cursor.Arguments.Value1 <= 8 ? ReadOk : ReadBadParameter;
}

// One letter, exactly one separator and a number from 1 up: "P:3" gives Letter 'P' and Value1 3.
int16_t MemoryCommand(ArgumentCursor& cursor) {
    const char letter = At(cursor);
    if (letter != 'P' && letter != 'R' && letter != 'U' && letter != 'V' && letter != 'W') {
        return ReadSyntaxError;
    }
    Advance(cursor);
    if (At(cursor) != ':' && At(cursor) != '.' && At(cursor) != ' ') {
        return ReadSyntaxError;
    }
    Advance(cursor);
    cursor.Arguments.Letter = static_cast<uint8_t>(letter);
    const int16_t result = Whole(cursor);
    if (result != ReadOk) {
        return result;
    }
    return cursor.Arguments.Value1 >= 1 ? ReadOk : ReadBadParameter;
}

// The NC header read as the chain scan reads it: a hex digit, blanks, the two-digit type, two
// characters, the 11 characters of the name and the CR.
int16_t BlockHeader(ArgumentCursor& cursor) {
    constexpr size_t LongestHeader = 64;
    const auto* text = reinterpret_cast<const uint8_t*>(cursor.Position);
    // The length is capped at 64 characters and at the terminator, so the header parser sees
    // neither bytes beyond the text nor the whole program.
    const MemoryImage::Image header(text, strnlen(cursor.Position, LongestHeader));
    MemoryImage::BlockHeader fields{};
    const uint16_t read = MemoryImage::ParseBlockHeader(header, 0, fields);
    if (read != 0) {
        // Bad-parameter errors keep their meaning; the parser's other failures are reported as
        // syntax errors.
        return read == MemoryImage::kBadParameter ? ReadBadParameter : ReadSyntaxError;
    }
    StatementArguments& args = cursor.Arguments;
    args.Value1 = fields.next;
    args.Value2 = fields.type;
    args.Letter = static_cast<uint8_t>(fields.letter);
    args.Text = cursor.Position + fields.nameOffset;
    // Leaves the cursor right behind the name, which itself stays in the program text.
    cursor.Position = args.Text + kBlockNameLength;
    return ReadOk;
}

// Value1 names the form: 0 for an empty argument or "0", 1 for "1", and 2 when a point was read
// into X and Y.
int16_t NewPosition(ArgumentCursor& cursor) {
    StatementArguments& args = cursor.Arguments;
    const char c = At(cursor);
    if (c == CarriageReturn || c == '0' || c == '1') {
        args.Value1 = c == '1' ? 1 : 0;
        if (c != CarriageReturn) {
            Advance(cursor);
        }
        return ReadOk;
    }
    args.Value1 = 2;
    return LastReaderRule(ReadPoint(cursor, 0.0));
}

int16_t Speed(ArgumentCursor& cursor) {
    const int16_t result = Whole(cursor);
    if (result != ReadOk) {
        return result;
    }
    uint16_t& speed = cursor.Arguments.Value1;
    // Out-of-range speeds are adjusted rather than refused: 0 becomes 2 and 12 becomes 8.
    if (speed == 0) {
        speed = 2;
    } else if (speed > 8) {
        speed = 8;
    }
    return ReadOk;
}

int16_t Range99(ArgumentCursor& cursor) {
    return ReadRange(cursor, 99);
}

int16_t Range999(ArgumentCursor& cursor) {
    return ReadRange(cursor, 999);
}

int16_t Origin(ArgumentCursor& cursor) {
    // The result is returned without LastReaderRule, so an evaluation error of the last coordinate
    // read reaches the caller.
    return ReadPoint(cursor, 0.0);
}

int16_t Scale(ArgumentCursor& cursor) {
    const int16_t result = Number(cursor);
    if (result != ReadOk) {
        return result;
    }
    double& scale = cursor.Arguments.X;
    // Zero stands for the neutral scale and must be replaced before the range check, which would
    // refuse it.
    if (scale == 0.0) {
        scale = 1.0;
    }
    return InRange(scale, 0.01, 9.99) ? ReadOk : ReadBadParameter;
}

int16_t Slant(ArgumentCursor& cursor) {
    cursor.Arguments.Value1 = 90;
    const int16_t result = Whole(cursor);
    if (result != ReadOk) {
        return result;
    }
    // The evaluator delivers -45 as 65491, so the value has to be made signed before it is
    // compared.
    const auto slant = static_cast<int16_t>(cursor.Arguments.Value1);
    return slant >= -45 && slant <= 135 ? ReadOk : ReadBadParameter;
}

// Value1 records the prefix: 1 for "+", 2 for "-", 4 for "--" and 3 for none. The signs are not
// part of the number, so "--12" gives Value1 4 and X 12.
int16_t TabStop(ArgumentCursor& cursor) {
    StatementArguments& args = cursor.Arguments;
    args.Value1 = 3;
    if (At(cursor) == '+') {
        args.Value1 = 1;
        Advance(cursor);
    } else if (At(cursor) == '-') {
        Advance(cursor);
        args.Value1 = 2;
        if (At(cursor) == '-') {
            args.Value1 = 4;
            Advance(cursor);
        }
    }
    if (At(cursor) == CarriageReturn) {
        // -1 marks a missing number; it cannot clash with a given one, since those below 0 are
        // refused.
        args.X = -1.0;
        return ReadOk;
    }
    const int16_t result = Number(cursor);
    if (result != ReadOk) {
        return result;
    }
    return args.X >= 0.0 ? ReadOk : ReadBadParameter;
}

int16_t CharacterDistance(ArgumentCursor& cursor) {
    // Value4 is also the evaluator's input, so its earlier content stays if nothing is written.
    const int16_t result = ReadSigned(cursor, cursor.Arguments.Value4);
    if (result != ReadOk) {
        return result;
    }
    return cursor.Arguments.Value4 >= -99 && cursor.Arguments.Value4 <= 99 ? ReadOk : ReadBadParameter;
}

constexpr double LowestTextHeight = 0.1;
constexpr double HighestTextHeight = 10000.0;

int16_t TextHeight(ArgumentCursor& cursor) {
    const int16_t result = Number(cursor);
    if (result != ReadOk) {
        return result;
    }
    return InRange(cursor.Arguments.X, LowestTextHeight, HighestTextHeight) ? ReadOk : ReadBadParameter;
}

int16_t TextPositioning(ArgumentCursor& cursor) {
    StatementArguments& args = cursor.Arguments;
    const char c = At(cursor);
    if (c == CarriageReturn || c == '0') {
        args.Letter = '0';
        if (c == '0') {
            Advance(cursor);
        }
        return ReadOk;
    }
    // Set before the letter is checked, so Letter holds the offending character after a syntax
    // error.
    args.Letter = static_cast<uint8_t>(c);
    if (c == 'L' || c == 'M' || c == 'R') {
        Advance(cursor);
        return ReadOk;
    }
    if (c != 'A' && c != 'C' && c != 'B' && c != 'S') {
        return ReadSyntaxError;
    }
    Advance(cursor);
    const int16_t result = Number(cursor);
    if (result != ReadOk) {
        return result;
    }
    if (c == 'A' || c == 'C') {
        // The sign moves into Value1 and X keeps the magnitude: "A-5" gives Value1 1 and X 5. The
        // lower limit of 2 therefore applies to both directions.
        args.Value1 = args.X < 0.0 ? 1 : 0;
        args.X = std::fabs(args.X);
        return args.X >= 2.0 ? ReadOk : ReadBadParameter;
    }
    // B and S keep their sign, so negative numbers fail here.
    return InRange(args.X, 1.0, 200.0) ? ReadOk : ReadBadParameter;
}

int16_t Factors(ArgumentCursor& cursor) {
    StatementArguments& args = cursor.Arguments;
    // A factor left out stays 1: "X2" gives 2 and 1. An error in X ends the reading at once,
    // whereas ReadPoint would go on to Y.
    args.X = 1.0;
    args.Y = 1.0;
    int16_t result = ReadOk;
    if (At(cursor) == 'X') {
        Advance(cursor);
        if ((result = Number(cursor)) != ReadOk) {
            return result;
        }
    }
    if (At(cursor) == 'Y') {
        Advance(cursor);
        result = ReadNumber(cursor, args.Y);
    }
    return result;
}

int16_t TextType(ArgumentCursor& cursor) {
    StatementArguments& args = cursor.Arguments;
    const char c = At(cursor);
    if (IsLineEnd(c)) {
        return ReadSyntaxError;
    }
    args.Letter = static_cast<uint8_t>(c);
    Advance(cursor);
    // Only type 1 takes further digits: "1-05-12" gives Value1 5 and Value2 12.
    if (c != '1') {
        return ReadOk;
    }
    auto twoDigits = [&cursor](uint16_t& value) {
        // The tests run from left to right and stop at the first mismatch, so nothing behind the
        // terminator is read.
        if (At(cursor) != '-' || !IsDigit(cursor.Position[1]) || !IsDigit(cursor.Position[2])) {
            return false;
        }
        value = static_cast<uint16_t>((cursor.Position[1] - '0') * 10 + (cursor.Position[2] - '0'));
        cursor.Position += 3;
        return true;
    };
    if (twoDigits(args.Value1)) {
        // The second group is optional and its result ignored. A missing or malformed group leaves
        // its value and the cursor unchanged.
        twoDigits(args.Value2);
    }
    return ReadOk;
}

int16_t TextWidth(ArgumentCursor& cursor) {
    if (At(cursor) == CarriageReturn) {
        // An empty argument means width 1; a given width is not checked against limits here.
        cursor.Arguments.X = 1.0;
        return ReadOk;
    }
    return Number(cursor);
}

int16_t Velocity(ArgumentCursor& cursor) {
    if (At(cursor) == CarriageReturn) {
        // An empty argument means 4, and here too a given number is passed on without a range
        // check.
        cursor.Arguments.X = 4.0;
        return ReadOk;
    }
    return Number(cursor);
}

int16_t Write(ArgumentCursor& cursor) {
    StatementArguments& args = cursor.Arguments;
    const char* argument = SkipBlanks(cursor.Position);
    // Letter is 1 for an argument starting with '&' and 0 for quoted text and numbers.
    args.Letter = *argument == '&' ? 1 : 0;
    if (*argument == '&' || *argument == '"') {
        args.Text = argument;
    } else {
        const char* p = argument - 1;
        const int16_t result = EvaluateNumber(p, args.X);
        if (result != ReadOk) {
            return result;
        }
        // After a number, Text points to where the evaluator stopped, so the remainder of the line
        // can be handled from there.
        args.Text = p;
    }
    // The whole line counts as consumed, although only its first part has been examined; a failed
    // number returns earlier and leaves the cursor in place.
    cursor.Position = SkipToLineEnd(argument);
    return ReadOk;
}

} // namespace Syntax

} // namespace Engine
