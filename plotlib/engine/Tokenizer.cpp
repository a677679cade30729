/*
 * Splits the text of an expression into tokens, one for each NextToken call, and leaves the kind
 * and its name index, variable slot or number in the EvaluationContext. A call starts at Position
 * and leaves it behind the token and the blanks after it, so blanks in front of the first token
 * must be skipped beforehand. Words are looked up in a sorted index of the expression names and
 * become variables when not found there. Overlong names and broken quoted texts return false, but
 * bad numbers and illegal characters return true with a kind of their own, so callers must check
 * both.
 */
#include "plotlib/engine/Tokenizer.h"

#include "plotlib/engine/CharacterClasses.h"
#include "plotlib/engine/Variables.h"

#include <algorithm>
#include <array>

namespace Engine {

// The position of a name is its NameIndex and the value OperatorKind compares with the Name
// constants, so both must change together. A name here must have at most 8 characters, since
// NameKey ignores the rest.
const char* const ExpressionNames[ExpressionNameCount] = {
    "NOT",  "AND",   "OR",    "SIN",   "ASIN", "COS",   "ACOS", "TAN",  "ATAN",  "SQRT",  "LOG",   "LOG10",
    "EXP",  "POW",   "RND",   "INT",   "ABS",  "SIGN",  "MAX",  "MIN",  "EQ",    "NE",    "LT",    "LE",
    "GT",   "GE",    "BN",    "BNX",   "BNY",  "BT",    "CP",   "CT",   "LA",    "LDA",   "LDR",   "LS",
    "LW",   "MI",    "PS",    "RT",    "SP",   "TA",    "TD",   "TH",   "TPB",   "TPS",   "TPA",   "TPC",
    "TW",   "UL",    "BX",    "BY",    "BTX",  "BTY",   "SC",   "TRX",  "TRY",   "FRXH",  "FRYH",  "FRXL",
    "FRYL", "TPLEN", "TPMAX", "PI",    "BLEN", "CHARW", "ESC",  "LANG", "EXIST", "STRW",  "NCASS", "ERR",
    "SN",   "SYRES", "SYVER", "ISMEM", "LMEM", "DMEM",  "FMEM", "CMEM", "FNXT",  "SCOMP", "FUNCT", "IPDAT",
    "SCMD", "SLEN",  "SCUT",  "STON",  "NTOS", "SRCH",  "HUGE", "ISPB", "ISDB",
};

namespace {

// Operators written as words get a kind of their own; the other names share TokenKeyword and are
// told apart by NameIndex.
char OperatorKind(uint32_t name) {
    switch (name) {
    case NameNOT:
        return TokenNot;
    case NameAND:
        return TokenAnd;
    case NameOR:
        return TokenOr;
    case NameEQ:
        return TokenEq;
    case NameNE:
        return TokenNe;
    case NameLT:
        return TokenLt;
    case NameLE:
        return TokenLe;
    case NameGT:
        return TokenGt;
    case NameGE:
        return TokenGe;
    default:
        return TokenKeyword;
    }
}

// Reads letters and digits behind the first character into Text; false when the name is too long.
bool ReadName(EvaluationContext& context) {
    // The first character is taken unchecked, as the caller has seen a letter there. Exactly
    // MaxNameLength characters still pass; one more returns false with Position unmoved and Text
    // unterminated. Capitals make the lookup independent of case.
    int length = 0;
    const char* p = context.Position;
    do {
        if (length == MaxNameLength) {
            return false;
        }
        context.Text[length++] = ToCapital(*p++);
    } while (IsLetterOrDigit(*p));
    context.Text[length] = '\0';
    context.Position = p;
    return true;
}

// A name of at most 8 characters as one number whose order is the order of the texts: the first
// character in the highest byte, NULs behind the end.
constexpr uint64_t NameKey(const char* name) {
    uint64_t key = 0;
    int i = 0;
    for (; i < 8 && name[i] != '\0'; ++i) {
        key = key << 8 | static_cast<unsigned char>(name[i]);
    }
    // Moves a short name up to the highest byte: OR becomes 0x4F52 followed by six zero bytes, and
    // BN sorts before BNX. The name must not be empty, because a shift by 64 bits is undefined.
    return key << (8 * (8 - i));
}

struct NameEntry {
    uint64_t key;
    uint8_t index;
};

// ExpressionNames in the order of their texts, for a binary search among the names of the same
// first character; equal names keep their table order, so the first of them is found.
struct NameOrder {
    std::array<NameEntry, ExpressionNameCount> entries{};
    std::array<uint8_t, 257> starts{}; // the names of first character c: entries starts[c] .. starts[c + 1]
};

// Built once, on the first call. Indexes and offsets are stored in uint8_t, so the name table must
// stay below 256 entries.
const NameOrder& NamesInTextOrder() {
    static const NameOrder order = [] {
        NameOrder built;
        for (uint32_t i = 0; i < ExpressionNameCount; ++i) {
            built.entries[i] = {NameKey(ExpressionNames[i]), static_cast<uint8_t>(i)};
        }
        std::stable_sort(built.entries.begin(), built.entries.end(),
                         [](const NameEntry& a, const NameEntry& b) { return a.key < b.key; });
        // One sweep over the sorted entries sets the ranges. A character that starts no name gets
        // two equal offsets, an empty range, and entry 256 closes the range of the last character.
        size_t next = 0;
        for (size_t c = 0; c < 256; ++c) {
            built.starts[c] = static_cast<uint8_t>(next);
            while (next < ExpressionNameCount && (built.entries[next].key >> 56) == c) {
                ++next;
            }
        }
        built.starts[256] = static_cast<uint8_t>(next);
        return built;
    }();
    return order;
}

void ReadWordToken(EvaluationContext& context) {
    // Names that fit in 8 bytes are held whole in their keys, so equal keys mean equal names and
    // no text comparison is needed.
    static_assert(MaxNameLength <= 8);
    const NameOrder& order = NamesInTextOrder();
    const uint64_t key = NameKey(context.Text);
    const size_t first = static_cast<unsigned char>(context.Text[0]);
    const auto end = order.entries.begin() + order.starts[first + 1];
    const auto found = std::lower_bound(order.entries.begin() + order.starts[first], end, key,
                                        [](const NameEntry& entry, uint64_t k) { return entry.key < k; });
    // The search may stop at end, which can be the first entry of another letter or lie behind the
    // array, so it is tested before the key is read.
    if (found != end && found->key == key) {
        context.NameIndex = found->index;
        context.Kind = OperatorKind(found->index);
        return;
    }
    // Table names win, so a variable cannot be reached under one of them.
    context.Kind = TokenVariable;
    context.Slot = LookupVariable(context.Text);
}

// A run of digits; false (bad number) for more than 9, leaving the position 9 digits on.
// Nine digits stay below 2^53, so the whole run is exact as an integer and as a double.
bool ReadDecimalDigits(const char*& p, double& value, int& count) {
    // Nine digits reach at most 999999999, which fits in 32 bits; a tenth digit stops the loop
    // before it could overflow.
    uint32_t digits = 0;
    count = 0;
    while (IsDigit(*p)) {
        if (count == MaxNumberDigits) {
            value = static_cast<double>(digits);
            return false;
        }
        digits = digits * 10 + static_cast<uint32_t>(*p++ - '0');
        ++count;
    }
    value = static_cast<double>(digits);
    return true;
}

void ReadNumberToken(EvaluationContext& context) {
    const char* p = context.Position;
    double whole = 0.0;
    int count = 0;
    if (!ReadDecimalDigits(p, whole, count)) {
        context.Kind = TokenBadNumber;
        context.Position = p;
        return;
    }
    if (*p == '.') {
        ++p;
        double fraction = 0.0;
        if (!ReadDecimalDigits(p, fraction, count)) {
            context.Kind = TokenBadNumber;
            context.Position = p;
            return;
        }
        constexpr double kPowersOfTen[MaxNumberDigits + 1] = {1e0, 1e1, 1e2, 1e3, 1e4,
                                                              1e5, 1e6, 1e7, 1e8, 1e9};
        // The digit count sets the divisor, so leading zeros of the fraction count: 12.050 gives
        // 12 + 50 / 1000 = 12.05. Without digits before the point, as in .5, the whole part is 0.
        whole += fraction / kPowersOfTen[count];
    }
    context.Kind = TokenNumber;
    context.Number = whole;
    context.Position = p;
}

// Checks the text and finds its end but copies nothing. A doubled quote belongs to the text: in
// "A""B" the scan steps over the middle pair and stops at the last quote. An unclosed text returns
// false at the line end, since NUL and CR may not stand in it.
bool ReadQuotedToken(EvaluationContext& context) {
    const char* p = context.Position + 1;
    for (;;) {
        if (*p == '"') {
            if (p[1] != '"') {
                break;
            }
            p += 2;
            continue;
        }
        if (!MayStandInQuotedText(static_cast<unsigned char>(*p))) {
            return false;
        }
        ++p;
    }
    context.Kind = TokenQuotedText;
    context.Position = p + 1;
    return true;
}

} // namespace

// ReadQuotedToken relies on 0 and 13 being refused here; without them it would run past the end of
// the line.
bool MayStandInQuotedText(unsigned char c) {
    switch (c) {
    case 0:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 19:
    case 20:
    case 21:
    case 25:
    case 26:
    case 29:
    case 31:
        return false;
    default:
        return true;
    }
}

bool NextToken(EvaluationContext& context) {
    context.TokenStart = context.Position;
    const char c = *context.Position;
    if (IsLetter(c)) {
        if (!ReadName(context)) {
            return false;
        }
        ReadWordToken(context);
    } else if (c == '&' && IsLetterOrDigit(context.Position[1])) {
        const char* start = context.Position;
        // The ampersand stays in the name and counts towards MaxNameLength, so &A and A are looked
        // up as different names. A digit may follow it directly.
        context.Text[0] = '&';
        context.Text[1] = ToCapital(start[1]);
        int length = 2;
        const char* p = start + 2;
        while (IsLetterOrDigit(*p)) {
            if (length == MaxNameLength) {
                return false;
            }
            context.Text[length++] = ToCapital(*p++);
        }
        context.Text[length] = '\0';
        context.Position = p;
        context.Kind = TokenStringVariable;
        context.Slot = LookupVariable(context.Text);
    } else if (IsDigit(c) || c == '.') {
        // A sign is a token of its own, so numbers are read unsigned.
        ReadNumberToken(context);
    } else if (c == '"') {
        if (!ReadQuotedToken(context)) {
            return false;
        }
    } else if (c == '(' || c == ')' || c == '+' || c == '-' || c == '*' || c == '/' || c == '=' || c == ',') {
        context.Kind = c;
        ++context.Position;
    } else if (c == CarriageReturn) {
        // The end token keeps the position on the CR, so the line end is never read past.
        context.Kind = TokenEnd;
    } else {
        context.Kind = TokenIllegal;
        // A NUL is not stepped over, so further calls report TokenIllegal again instead of reading
        // on; a loop over tokens has to stop at this kind.
        if (c != '\0') {
            ++context.Position;
        }
    }
    context.Position = SkipBlanks(context.Position);
    return true;
}

// Steps over the separator of a list: after a comma the first token of the next item is current,
// and at the line end it returns true with TokenEnd. Any other token between items returns false.
bool NextListItem(EvaluationContext& context) {
    if (!NextToken(context)) {
        return false;
    }
    if (context.Kind == ',') {
        return NextToken(context);
    }
    return context.Kind == TokenEnd;
}

} // namespace Engine
