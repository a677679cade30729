// The functions of expressions and their argument lists.

#include "plotlib/engine/ExpressionParser.h"

#include "plotlib/engine/MemberSets.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/RandomNumbers.h"
#include "plotlib/engine/StringFunctions.h"
#include "plotlib/engine/SystemVariables.h"
#include "plotlib/engine/TextMeasuring.h"
#include "plotlib/engine/Variables.h"

#include <cmath>

namespace Engine {

namespace {

constexpr double Pi = 3.141592653589793;
// The trigonometric functions of expressions work in degrees, so arguments are multiplied by this
// factor on the way in: 90 becomes Pi / 2.
constexpr double Radians = Pi / 180.0;
constexpr double Degrees = 180.0 / Pi;

// Integer parameters are truncated toward zero, kept within the range of a 32-bit index.
int64_t TruncateArgument(double value) {
    // fmin and fmax drop a NaN operand, so without this test NaN would come out as 2147483648
    // rather than 0.
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double Limit = 2147483648.0;
    // The clamp comes before the cast because casting a double outside the integer range is
    // undefined. -2.7 gives -2 and 1e12 gives 2147483648, which is one above the 32-bit maximum
    // and needs the 64-bit result.
    return static_cast<int64_t>(std::trunc(std::fmax(-Limit, std::fmin(Limit, value))));
}

// The default covers the one-argument functions, so a new function with more arguments needs a
// case here as well as in IsFunction and Apply.
int Arity(uint32_t name) {
    switch (name) {
    case NamePOW:
    case NameMAX:
    case NameMIN:
    case NameSCOMP:
    case NameSRCH:
    case NameSTON:
    case NameISMEM:
    case NameLMEM:
    case NameFMEM:
    case NameCMEM:
        return 2;
    case NameIPDAT:
    case NameSCMD:
        return 3;
    case NameFNXT:
        return 4;
    default:
        return 1;
    }
}

// Bit i set means that argument i is text. For SCMD, 0b100 makes the first two arguments numbers
// and the third a string.
unsigned StringMask(uint32_t name) {
    switch (name) {
    case NameSCOMP:
    case NameSRCH:
    case NameSTON:
        return 0b11;
    case NameSLEN:
        return 0b1;
    case NameFMEM:
    case NameCMEM:
        return 0b10;
    case NameSCMD:
        return 0b100;
    case NameFNXT:
        return 0b1000;
    default:
        return 0;
    }
}

// A name that is not listed here is taken for a system variable by ParseKeyword, and no argument
// list is read for it.
bool IsFunction(uint32_t name) {
    switch (name) {
    case NameSIN:
    case NameASIN:
    case NameCOS:
    case NameACOS:
    case NameTAN:
    case NameATAN:
    case NameSQRT:
    case NameLOG:
    case NameLOG10:
    case NameEXP:
    case NamePOW:
    case NameRND:
    case NameINT:
    case NameABS:
    case NameSIGN:
    case NameMAX:
    case NameMIN:
    case NameSCOMP:
    case NameSLEN:
    case NameSRCH:
    case NameSTON:
    case NameISPB:
    case NameISDB:
    case NameISMEM:
    case NameLMEM:
    case NameDMEM:
    case NameFMEM:
    case NameCMEM:
    case NameFNXT:
    case NameIPDAT:
    case NameSCMD:
        return true;
    default:
        return false;
    }
}

// Argument i lies in n[i] or s[i], as StringMask decides; the other array keeps its initial value
// there. Results outside a function's domain are not failures: SQRT of -1 passes NaN on as the
// value.
double Apply(uint32_t name, const double* n, const std::string* s) {
    switch (name) {
    case NameSIN:
        return std::sin(n[0] * Radians);
    case NameCOS:
        return std::cos(n[0] * Radians);
    case NameTAN:
        return std::tan(n[0] * Radians);
    case NameASIN:
        return std::asin(n[0]) * Degrees;
    case NameACOS:
        return std::acos(n[0]) * Degrees;
    case NameATAN:
        return std::atan(n[0]) * Degrees;
    case NameSQRT:
        return std::sqrt(n[0]);
    case NameLOG:
        return std::log(n[0]);
    case NameLOG10:
        return std::log10(n[0]);
    case NameEXP:
        return std::exp(n[0]);
    case NamePOW:
        return std::pow(n[0], n[1]);
    case NameRND:
        // Multiplying by the double first makes the division a floating-point one, whatever type
        // the random number has.
        return n[0] * NextRandom() / RandomMaximum;
    case NameINT:
        // Rounds down, unlike TruncateArgument: -2.5 gives -3 here and -2 there.
        return std::floor(n[0]);
    case NameABS:
        return std::fabs(n[0]);
    case NameSIGN:
        // Zero counts as positive and gives 1.
        return n[0] < 0.0 ? -1.0 : 1.0;
    case NameMAX:
        return n[0] > n[1] ? n[0] : n[1];
    case NameMIN:
        return n[0] < n[1] ? n[0] : n[1];
    case NameSCOMP: {
        const int order = s[0].compare(s[1]);
        return order < 0 ? -1.0 : order > 0 ? 1.0 : 0.0;
    }
    case NameSLEN:
        return static_cast<double>(s[0].size());
    case NameSRCH:
        return static_cast<double>(SearchText(s[0], s[1]));
    case NameSTON:
        return TextToNumber(s[0], s[1]);
    case NameISPB:
        return IsPBlockMember(TruncateArgument(n[0])) ? 1.0 : 0.0;
    case NameISDB:
        return IsDBlockMember(TruncateArgument(n[0])) ? 1.0 : 0.0;
    // Memory-block and panel queries answer 0 in this library.
    default:
        return 0.0;
    }
}

} // namespace

// Expects '(' as the current token and leaves the token after ')' current. Both arrays need room
// for count entries, since each argument is stored at its own position.
void ExpressionParser::ReadArguments(int count, unsigned stringMask, double* numbers, std::string* texts) {
    NestingGuard guard(*this);
    // The cells for the whole list must be free before the first argument is read. Depth is shared
    // by nested calls: in MAX(1, MIN(2, 3)) the inner call starts with one cell already taken by
    // the 1.
    if (Context.Depth + count > ArgumentCells || Context.Kind != '(') {
        Fail(ReadSyntaxError);
    }
    for (int i = 0; i < count; ++i) {
        // Steps over the '(' in the first round and over a ',' in the later ones.
        Advance();
        if (stringMask & (1u << i)) {
            ParseStringOperand(texts[i]);
        } else {
            numbers[i] = ParseExpression();
        }
        ++Context.Depth;
        // With two arguments, ',' must follow the first and ')' the second, so too few or too many
        // arguments end as a syntax error.
        if (Context.Kind != (i + 1 < count ? ',' : ')')) {
            Fail(ReadSyntaxError);
        }
    }
    Context.Depth = static_cast<int16_t>(Context.Depth - count);
    Advance();
}

// Looks only at the variable's slot and never evaluates it, so an undefined variable gives 0
// instead of an error.
double ExpressionParser::ParseExist() {
    if (Context.Depth + 1 > ArgumentCells || Context.Kind != '(') {
        Fail(ReadSyntaxError);
    }
    Advance();
    if (Context.Kind != TokenVariable && Context.Kind != TokenStringVariable) {
        Fail(ReadSyntaxError);
    }
    // Slot belongs to the current token, so it is read before Advance moves on.
    const bool defined = Context.Slot != NoVariable;
    Advance();
    if (Context.Kind != ')') {
        Fail(ReadSyntaxError);
    }
    Advance();
    return defined ? 1.0 : 0.0;
}

// Takes exactly one defined string variable; a literal, a longer string expression or an undefined
// variable is a syntax error.
double ExpressionParser::ParseStringWidth() {
    if (Context.Depth + 1 > ArgumentCells || Context.Kind != '(') {
        Fail(ReadSyntaxError);
    }
    Advance();
    if (Context.Kind != TokenStringVariable || Context.Slot == NoVariable) {
        Fail(ReadSyntaxError);
    }
    const double width = MeasureStringWidth(VariableText(Context.Slot));
    Advance();
    if (Context.Kind != ')') {
        Fail(ReadSyntaxError);
    }
    Advance();
    return width;
}

int16_t ExpressionParser::ParseCut(std::string& text) {
    double numbers[3] = {};
    std::string texts[3];
    // Mask 0b1: a text followed by two numbers.
    ReadArguments(3, 0b1, numbers, texts);
    text = CutText(texts[0], TruncateArgument(numbers[1]), TruncateArgument(numbers[2]));
    return 0;
}

int16_t ExpressionParser::ParseNumberToText(std::string& text) {
    double numbers[3] = {};
    std::string texts[3];
    // Mask 0b10: a number, a text, then a number.
    ReadArguments(3, 0b10, numbers, texts);
    text = NumberToText(numbers[0], texts[1], TruncateArgument(numbers[2]));
    return 0;
}

double ExpressionParser::ParseKeyword(uint32_t name) {
    // EXIST and STRW come before the general path because they need the variable itself, not the
    // value that ReadArguments would compute.
    if (name == NameEXIST) {
        return ParseExist();
    }
    if (name == NameSTRW) {
        return ParseStringWidth();
    }
    if (IsFunction(name)) {
        // ReadArguments refuses a list that does not fit in ArgumentCells before it stores
        // anything, so arrays of this size suffice for every function.
        double numbers[ArgumentCells] = {};
        std::string texts[ArgumentCells];
        ReadArguments(Arity(name), StringMask(name), numbers, texts);
        return Apply(name, numbers, texts);
    }
    double value = 0.0;
    if (!ReadSystemVariable(name, value)) {
        Fail(ReadSyntaxError);
    }
    return value;
}

} // namespace Engine
