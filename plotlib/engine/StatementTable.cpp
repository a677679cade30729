/*
 * Maps the first characters of a statement to its row, which holds the keyword, argument syntax,
 * permitted contexts, index and handler. ReadStatement asks FindStatement in up to two phases; the
 * code indexes an array of first rows, and the character behind it picks among rows that share the
 * code. Permission is a separate question, which IsStatementAllowed answers from the index and the
 * context. The tables are built and checked at compile time, so they need no set-up call and do
 * not change during a run. Assignments have a row outside the table, because no keyword leads to
 * them.
 */
#include "plotlib/engine/StatementTable.h"

#include "plotlib/engine/ArgumentReaders.h"
#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/StatementHandlers.h"

#include <array>
#include <iterator>
#include <string_view>

namespace Engine {

namespace {

using namespace ContextMask;
// An empty mask shares no bit with the mask of a context, so a row such as KM or RM can be found
// by the lookup but is refused in every context except Host.
constexpr uint32_t NoContext = 0;

// Sorted by code; keywords that share a code follow each other in the order of their names.
constexpr StatementRow Statements[] = {
    {0x2500, "%", Syntax::RestOfLine, In1 | In3 | In5 | In8, 30, Handlers::NoAction, Lookup::OneLetter,
     false},
    {0x414E, "ANCH ", Syntax::None, In5 | In8, 105, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x4153, "AS", Syntax::RestOfLine, In6 | In8 | In10, 22, Handlers::IncompatibleCassette,
     Lookup::TwoLetter, false},
    {0x4200, "B", Syntax::Move, In5 | In8, 24, Handlers::MoveTo, Lookup::OneLetter, false},
    {0x424E, "BN", Syntax::TextNumbers, In1 | In5 | In8 | In13, 45, Handlers::Bold, Lookup::TwoLetter, false},
    {0x4254, "BT", Syntax::Flag, In5 | In8, 49, Handlers::BaseFromPen, Lookup::TwoLetter, false},
    {0x4341, "CAPS", Syntax::Flag, In1 | In3 | In5 | In6 | In8 | In10, 98, Handlers::Capitals,
     Lookup::OneLetter, true},
    {0x4343, "CC", Syntax::ArcCentre, In1 | In5 | In8 | In13, 25, Handlers::ArcCentre, Lookup::OneLetter,
     false},
    {0x4348, "CHOICE ", Syntax::RestOfLine, In1 | In8, 87, Handlers::NoAction, Lookup::OneLetter, false},
    {0x434C, "CL", Syntax::Arc, In1 | In5 | In8 | In13, 26, Handlers::ArcLeft, Lookup::OneLetter, false},
    {0x4350, "CP", Syntax::Flag, In1 | In5 | In8 | In13, 53, Handlers::TableSpacing, Lookup::OneLetter,
     false},
    {0x4352, "CR", Syntax::Arc, In1 | In5 | In8 | In13, 27, Handlers::ArcRight, Lookup::OneLetter, false},
    {0x4354, "CT", Syntax::CharacterTable, In1 | In5 | In8 | In13, 57, Handlers::SelectTable,
     Lookup::OneLetter, false},
    {0x4425, "D%", Syntax::RestOfLine, In1 | In3 | In5 | In8, 39, Handlers::NoAction, Lookup::TwoLetter,
     false},
    {0x442F, "D/", Syntax::RestOfLine, In5 | In8, 37, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x4442, "DBLK", Syntax::RestOfLine, In8, 110, Handlers::DBlock, Lookup::TwoLetter, false},
    {0x4443, "DC", Syntax::DataRecords, In10, 20, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x4445, "DEL", Syntax::ListFollows, In1 | In5 | In6 | In8, 79, Handlers::Delete, Lookup::TwoLetter,
     true},
    {0x4449, "DI", Syntax::StateValue, In10, 68, Handlers::BlockState, Lookup::TwoLetter, false},
    {0x444C, "DL", Syntax::DataLength, NoContext, 65, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x444D, "DM", Syntax::Flag, In6, 21, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x4500, "E", Syntax::LineEnd, In1 | In3 | In5 | In6 | In8 | In10, 18, Handlers::End, Lookup::OneLetter,
     true},
    {0x454C, "ELSE", Syntax::LineEnd, In1 | In3 | In5 | In8, 73, Handlers::Else, Lookup::TwoLetter, true},
    {0x454E, "ENC ", Syntax::ListFollows, In1 | In3 | In5 | In6 | In8 | In10, 96, Handlers::Enc,
     Lookup::TwoLetter, true},
    {0x4552, "ERR", Syntax::ErrorLabel, NoContext, 0, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x4553, "ESC ", Syntax::ListFollows, In1 | In3 | In5 | In6 | In8 | In10, 95, Handlers::Esc,
     Lookup::TwoLetter, true},
    {0x4649, "FI", Syntax::BlanksThenLineEnd, In1 | In3 | In5 | In8, 74, Handlers::Fi, Lookup::TwoLetter,
     true},
    {0x464B, "FKEY ", Syntax::None, In5 | In8, 104, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x4652, "FR", Syntax::Frame, In5 | In8, 52, Handlers::Frame, Lookup::TwoLetter, false},
    {0x4700, "G", Syntax::ReadPosition, In8, 107, Handlers::Jump, Lookup::OneLetter, false},
    {0x474F, "GOTO", Syntax::Label, In1 | In8, 88, Handlers::Goto, Lookup::TwoLetter, true},
    {0x4941, "IA", Syntax::DecimalChoice, In6, 1, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x4943, "IC", Syntax::Decimal, In6, 5, Handlers::StoreInitialValue, Lookup::TwoLetter, false},
    {0x4946, "IF", Syntax::Flag, In1 | In3 | In5 | In8, 72, Handlers::If, Lookup::TwoLetter, true},
    {0x4948, "IH", Syntax::Flag, In1 | In5, 54, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x494B, "IK", Syntax::ShortHex, In10, 41, Handlers::BlockAddress, Lookup::TwoLetter, false},
    {0x494E, "IN", Syntax::Count999, In6 | In10, 3, Handlers::BlockCount, Lookup::TwoLetter, false},
    {0x4952, "IR", Syntax::HexAddressPair, In6, 42, Handlers::OffsetTables, Lookup::TwoLetter, false},
    {0x4953, "IS", Syntax::ShortHex, In6, 2, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x4954, "IT", Syntax::HexAddressPair, In6 | In10, 4, Handlers::TextTables, Lookup::TwoLetter, false},
    {0x4955, "IU", Syntax::ShortHex, In6, 43, Handlers::KerningClassTable, Lookup::TwoLetter, false},
    {0x4956, "IV", Syntax::RestOfLine, NoContext, 70, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x4957, "IW", Syntax::WidthTable, In6 | In10, 112, Handlers::WidthTableAddress, Lookup::TwoLetter,
     false},
    {0x4A00, "J", Syntax::Subprogram, In8, 32, Handlers::CallMemorySubprogram, Lookup::OneLetter, false},
    {0x4B4D, "KM", Syntax::Flag, NoContext, 47, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x4B50, "KP", Syntax::LongAddress, In6 | In10, 113, Handlers::KerningPairs, Lookup::TwoLetter, false},
    {0x4C41, "LA", Syntax::LineType, In1 | In5 | In8 | In13, 17, Handlers::LineType, Lookup::TwoLetter,
     false},
    {0x4C44, "LD", Syntax::LineDistance, In1 | In5 | In8 | In13, 46, Handlers::LineDistance,
     Lookup::TwoLetter, false},
    {0x4C4F, "LOCAL ", Syntax::ListFollows, In1 | In5 | In8, 78, Handlers::Local, Lookup::TwoLetter, true},
    {0x4C53, "LS", Syntax::PatternSize, In1 | In5 | In8 | In13, 16, Handlers::PatternUnit, Lookup::TwoLetter,
     false},
    {0x4C56, "LVER", Syntax::Version, In1 | In3 | In5 | In6 | In8 | In10, 97, Handlers::NoAction,
     Lookup::TwoLetter, false},
    {0x4C57, "LW", Syntax::PatternSize, In1 | In5 | In8 | In13, 15, Handlers::PatternLength,
     Lookup::TwoLetter, false},
    {0x4D43, "MC", Syntax::MemoryCommand, In1, 56, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x4D45, "MESSG", Syntax::RestOfLine, In1 | In8, 89, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x4D49, "MI", Syntax::Flag, In5 | In8, 7, Handlers::Mirror, Lookup::TwoLetter, false},
    {0x4D4F, "MO", Syntax::Flag, In1 | In5 | In8, 48, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x4D53, "MS", Syntax::None, In8, 86, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x4E43, "NC", Syntax::BlockHeader, In10, 58, Handlers::BlockName, Lookup::TwoLetter, false},
    {0x4E50, "NP", Syntax::NewPosition, In8, 92, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x5000, "P", Syntax::Pen, In1 | In5 | In8 | In13, 33, Handlers::Pen, Lookup::OneLetter, false},
    {0x5041, "PAUSE", Syntax::RestOfLine, In1 | In8, 90, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x5042, "PBLK", Syntax::RestOfLine, In8, 109, Handlers::PBlock, Lookup::TwoLetter, false},
    {0x5045, "PERM ", Syntax::ListFollows, In1 | In3 | In5 | In6 | In8 | In10, 99, Handlers::Perm,
     Lookup::TwoLetter, true},
    {0x5046, "PF", Syntax::Whole, In1 | In5 | In6 | In8 | In10 | In13, 91, Handlers::NoAction,
     Lookup::TwoLetter, false},
    {0x504E, "PN", Syntax::RestOfLine, NoContext, 13, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x504F, "POSIT", Syntax::RestOfLine, In5 | In8, 100, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x5050, "PP", Syntax::None, In1 | In3 | In5 | In8 | In13, 35, Handlers::NoAction, Lookup::TwoLetter,
     false},
    {0x5052, "PR", Syntax::Flag, In1 | In5 | In8 | In13, 50, Handlers::Proportional, Lookup::TwoLetter,
     false},
    {0x5053, "PS", Syntax::Speed, In1 | In5 | In8 | In13, 14, Handlers::Speed, Lookup::TwoLetter, false},
    {0x5245, "READ ", Syntax::RestOfLine, In1 | In3 | In5 | In8, 80, Handlers::NoAction, Lookup::TwoLetter,
     false},
    {0x5245, "REMOTE", Syntax::RestOfLine, NoContext, 111, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x524D, "RM", Syntax::Range99, NoContext, 31, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x524E, "RND", Syntax::Whole, In1 | In3 | In5 | In8, 82, Handlers::SeedRandom, Lookup::TwoLetter, false},
    {0x5250, "RP", Syntax::Origin, In5 | In8, 40, Handlers::BlockOrigin, Lookup::TwoLetter, false},
    {0x5253, "RS", Syntax::Range999, In8, 85, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x5254, "RT", Syntax::Number, In5 | In8, 8, Handlers::Rotate, Lookup::TwoLetter, false},
    {0x5300, "S", Syntax::Move, In1 | In5 | In8 | In13, 34, Handlers::Step, Lookup::OneLetter, false},
    {0x5343, "SC", Syntax::Scale, In1 | In5 | In8 | In13, 6, Handlers::Scale, Lookup::TwoLetter, false},
    {0x5344, "SDIAG", Syntax::LineEnd, In1 | In3 | In5 | In8, 94, Handlers::NoAction, Lookup::TwoLetter,
     false},
    {0x5349, "SI", Syntax::RestOfLine, NoContext, 66, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x534D, "SM", Syntax::Flag, In1 | In5 | In8, 67, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x534E, "SN", Syntax::Flag, In5 | In8, 103, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x5350, "SP", Syntax::Flag, In1 | In5 | In8 | In13, 55, Handlers::Kerning, Lookup::TwoLetter, false},
    {0x5350, "SPARA", Syntax::Whole, In5 | In8, 102, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x542F, "T/", Syntax::RestOfLine, In1 | In3 | In5 | In8 | In13, 38, Handlers::Text, Lookup::TwoLetter,
     false},
    {0x5441, "TA", Syntax::Slant, In1 | In5 | In13, 11, Handlers::TextSlant, Lookup::TwoLetter, false},
    {0x5441, "TABLE", Syntax::None, In8, 108, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x5442, "TB", Syntax::TabStop, In5 | In8, 69, Handlers::TabStop, Lookup::TwoLetter, false},
    {0x5443, "TC", Syntax::TextCount, In8, 9, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x5444, "TD", Syntax::CharacterDistance, In1 | In5 | In8 | In13, 51, Handlers::CharacterDistance,
     Lookup::TwoLetter, false},
    {0x5448, "TH", Syntax::TextHeight, In1 | In5 | In8 | In13, 10, Handlers::TextHeight, Lookup::TwoLetter,
     false},
    {0x5450, "TP", Syntax::TextPositioning, In1 | In5 | In8 | In13, 59, Handlers::TextPositioning,
     Lookup::TwoLetter, false},
    {0x5452, "TR", Syntax::Factors, In1 | In5 | In8 | In13, 29, Handlers::Factors, Lookup::TwoLetter, false},
    {0x5454, "TT", Syntax::TextType, In5 | In8, 60, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x5457, "TW", Syntax::TextWidth, In1 | In5 | In8 | In13, 12, Handlers::TextWidth, Lookup::TwoLetter,
     false},
    {0x5544, "UD", Syntax::Number, In6, 64, Handlers::TrailingDistance, Lookup::TwoLetter, false},
    {0x554C, "UL", Syntax::Flag, In1 | In5 | In8 | In13, 61, Handlers::UnderlineText, Lookup::TwoLetter,
     false},
    {0x5644, "VDIAG", Syntax::LineEnd, In1 | In3 | In5 | In8, 93, Handlers::ListVariables, Lookup::TwoLetter,
     false},
    {0x5653, "VS", Syntax::Velocity, In1 | In5 | In8 | In13, 106, Handlers::Velocity, Lookup::TwoLetter,
     false},
    {0x5700, "W", Syntax::LineEnd, In1 | In3 | In5 | In8, 36, Handlers::NoAction, Lookup::OneLetter, false},
    {0x5725, "W%", Syntax::RestOfLine, In1 | In3 | In5 | In8, 62, Handlers::NoAction, Lookup::TwoLetter,
     false},
    {0x5745, "WEND", Syntax::BlanksThenLineEnd, In1 | In3 | In5 | In8, 76, Handlers::Wend, Lookup::TwoLetter,
     true},
    {0x5748, "WHILE", Syntax::LoopCondition, In1 | In3 | In5 | In8, 75, Handlers::While, Lookup::TwoLetter,
     true},
    {0x5752, "WRITE", Syntax::Write, In1 | In3 | In5 | In8, 81, Handlers::Write, Lookup::TwoLetter, false},
    {0x5843, "XC", Syntax::SkippedHex, In5 | In8, 71, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x7272, "rr", Syntax::LineEnd, NoContext, 83, Handlers::NoAction, Lookup::TwoLetter, false},
    {0x7777, "ww", Syntax::LineEnd, NoContext, 84, Handlers::NoAction, Lookup::TwoLetter, false},
};

// Code 0 belongs to no row of the table, so FindStatement cannot return this row; ReadStatement
// gets it through AssignmentStatement after finding the equals sign. Its index 77 must stay free
// in the table, since the permission masks are kept by index. The mask lacks In6 and In10, so an
// assignment is refused during table set-up and the directory scan.
constexpr StatementRow Assignment = {
    0, "=", Syntax::None, In1 | In3 | In5 | In8, 77, Handlers::Assignment, Lookup::TwoLetter, true};

// Orders rows by code first, then by keyword as plain characters, where a keyword comes before a
// longer one that begins with it: SP before SPARA, both 0x5350, and READ before REMOTE, both
// 0x5245. Of two equal rows neither precedes the other, which is how a repeated keyword is caught.
constexpr bool Precedes(const StatementRow& a, const StatementRow& b) {
    if (a.Code != b.Code) {
        return a.Code < b.Code;
    }
    return std::string_view(a.Mnemonic) < std::string_view(b.Mnemonic);
}

// Comparing neighbours is enough because the order is transitive. Rows of one code therefore stand
// together, which FindStatement needs when it walks from the first row of a code to the first row
// with another one.
constexpr bool IsSortedAndUnique() {
    for (size_t i = 1; i < std::size(Statements); ++i) {
        if (!Precedes(Statements[i - 1], Statements[i])) {
            return false;
        }
    }
    return true;
}

// The range test stands before the count so that an index that is too large is not used to read
// seen. The increment yields the old count, so the first use of an index passes and the second
// fails. Index 0 is exempt and may be shared; ERR has it. The last test keeps the assignment's
// index out of the table, since MasksByIndex would otherwise overwrite the mask of a keyword.
constexpr bool IndicesAreUniqueAndInRange() {
    std::array<int, StatementIndexCount> seen{};
    for (const StatementRow& row : Statements) {
        if (row.Index >= StatementIndexCount || (row.Index != 0 && seen[row.Index]++ != 0)) {
            return false;
        }
    }
    return seen[Assignment.Index] == 0;
}

// Rebuilds each code the way ReadStatement builds it from the text; a row with another code would
// not be found under its own letters. P in the one-letter phase gives 0x5000 and PS in the
// two-letter phase 0x5053. Keywords with C are the exception: CAPS is 0x4341 although its phase is
// OneLetter.
constexpr bool CodesMatchMnemonics() {
    for (const StatementRow& row : Statements) {
        const auto high = static_cast<uint16_t>(static_cast<unsigned char>(row.Mnemonic[0]) << 8);
        const bool oneLetterCode = row.Phase == Lookup::OneLetter && row.Mnemonic[0] != 'C';
        const auto low =
            static_cast<uint16_t>(oneLetterCode ? 0 : static_cast<unsigned char>(row.Mnemonic[1]));
        if (row.Code != (high | low)) {
            return false;
        }
    }
    return true;
}

// These checks stop the build when a new or moved row breaks a rule the lookups rely on.
static_assert(IsSortedAndUnique(), "statement rows must be sorted by code and keyword, without repeats");
static_assert(IndicesAreUniqueAndInRange(), "each statement index belongs to one keyword");
static_assert(CodesMatchMnemonics(), "a row's code is made of its keyword's first characters");

// Turns the rows into an array read by statement index, so a permission check needs no search. An
// index without a row, such as 19 or 23, keeps the mask 0. Rows that shared index 0 would also
// share one mask, that of the last such row.
constexpr std::array<uint32_t, StatementIndexCount> MasksByIndex() {
    std::array<uint32_t, StatementIndexCount> masks{};
    for (const StatementRow& row : Statements) {
        masks[row.Index] = row.Contexts;
    }
    masks[Assignment.Index] = Assignment.Contexts;
    return masks;
}

constexpr std::array<uint32_t, StatementIndexCount> StatementMasks = MasksByIndex();

// The first row of each code, kNoRow for a code without one: a lookup is one read.
constexpr uint8_t kNoRow = 0xFF;
// Row numbers are stored in one byte and 0xFF is taken as the marker, so a table of 255 rows or
// more needs a wider element type and another marker.
static_assert(std::size(Statements) < kNoRow);

// Has one entry for every 16-bit code, so a lookup can index it with whatever two characters the
// program holds. The rows are entered from last to first, so among rows of one code the first is
// written last and remains: for 0x5245 the number of REMOTE goes in and is then replaced by that
// of READ.
constexpr std::array<uint8_t, 0x10000> FirstRowsByCode() {
    std::array<uint8_t, 0x10000> rows{};
    rows.fill(kNoRow);
    // The test comes before the decrement, so i runs from the last row down to 0, and the unsigned
    // counter is not used after it wraps.
    for (size_t i = std::size(Statements); i-- > 0;) {
        rows[Statements[i].Code] = static_cast<uint8_t>(i);
    }
    return rows;
}

constexpr std::array<uint8_t, 0x10000> FirstRowOfCode = FirstRowsByCode();

// The case numbers are those of the Context constants, from Panel, 1, to SecondHook, 13. Host, 12,
// has no case because IsStatementAllowed accepts it beforehand. An unknown number, 0 included,
// gets the empty mask, which permits nothing.
uint32_t ContextMaskOf(uint16_t context) {
    switch (context) {
    case 1:
        return In1;
    case 3:
        return In3;
    case 5:
        return In5;
    case 6:
        return In6;
    case 8:
        return In8;
    case 10:
        return In10;
    case 13:
        return In13;
    default:
        return NoContext;
    }
}

} // namespace

// Returns the row for a code in the given phase, or null when there is none. next points at the
// character behind those in the code and is only looked at, not consumed. A returned row does not
// mean the whole keyword is there: ELSE is returned for any text beginning with EL, and the
// reader's MatchRestOfKeyword compares the remaining letters.
const StatementRow* FindStatement(uint16_t code, Lookup phase, const char* next) {
    if (FirstRowOfCode[code] == kNoRow) {
        return nullptr;
    }
    const StatementRow* first = std::begin(Statements) + FirstRowOfCode[code];
    const StatementRow* last = first;
    // The end test stands first, because the rows of a code may reach the end of the table, as ww
    // does.
    while (last != std::end(Statements) && last->Code == code) {
        ++last;
    }
    // The phase of the first row speaks for all rows of the code, so keywords that share a code
    // must share their phase, as READ and REMOTE do. The comparison matters for a P that ends the
    // text and was not accepted in the first phase: with no second letter its code is still
    // 0x5000, and the two-letter phase must not return the P row again.
    if (first->Phase != phase) {
        return nullptr;
    }
    // Keywords that share a code differ in their third letter; a two-letter keyword takes the rest.
    const StatementRow* shortest = nullptr;
    for (const StatementRow* row = first; row != last; ++row) {
        const char* m = row->Mnemonic;
        // The tests stop at the terminator, so m[2] is not read for a one-letter keyword such as
        // P, whose text ends at m[1]. A keyword of one or two letters is only remembered here,
        // since a later row may still match next: SPA finds SPARA, while SP1 falls back to SP.
        if (m[0] == '\0' || m[1] == '\0' || m[2] == '\0') {
            shortest = row;
        } else if (row->Mnemonic[2] == next[0]) {
            return row;
        }
    }
    // Without a short keyword the first row is returned even though its third letter differs. RE
    // followed by X gives READ, whose keyword comparison then fails, so the statement ends as a
    // syntax error and not as an unrecognised one.
    return shortest != nullptr ? shortest : first;
}

// The row has static storage, so the address that ReadStatement puts into its result stays valid
// as long as the program runs.
const StatementRow& AssignmentStatement() {
    return Assignment;
}

// MI, index 7, carries In5 and In8: context 8 shares a bit with its mask and is accepted, context
// 1 shares none and is refused. An index out of range is refused first, even for Host, because it
// would read past the end of the masks.
bool IsStatementAllowed(uint16_t index, uint16_t context) {
    if (index >= StatementIndexCount) {
        return false;
    }
    // Host passes before the masks are read, so it is also granted statements with an empty mask
    // and indices that have no row.
    if (context == Context::Host) {
        return true;
    }
    return (StatementMasks[index] & ContextMaskOf(context)) != 0;
}

} // namespace Engine
