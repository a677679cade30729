/*
 * Saves repeated parsing when one text is run again: Read looks for a remembered statement by
 * offset and argument values and, on a match, returns its result without calling ReadStatement.
 * Otherwise ReadAndKeep reads as usual and remembers the outcome if IsKeepable accepts it. Entries
 * hold offsets instead of addresses and do not record the text itself, so an object must stay with
 * one unchanged text.
 */
#include "plotlib/engine/KeptReads.h"

#include "plotlib/engine/CharacterClasses.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/StatementTable.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>

namespace Engine {
namespace {

constexpr uint16_t kTextHeightIndex = 10;
constexpr uint16_t kEndIndex = 18;
constexpr uint16_t kCharacterTableIndex = 57;

// Doubles are compared by their bits, so 0.0 and -0.0 count as different and a NaN matches a NaN
// with the same bits, where == would do the opposite.
bool SameArguments(const StatementArguments& a, const StatementArguments& b) {
    return a.Text == b.Text && std::bit_cast<uint64_t>(a.X) == std::bit_cast<uint64_t>(b.X) &&
           std::bit_cast<uint64_t>(a.Y) == std::bit_cast<uint64_t>(b.Y) && a.Address == b.Address &&
           a.Value1 == b.Value1 && a.Value2 == b.Value2 && a.Value3 == b.Value3 && a.Value4 == b.Value4 &&
           a.Value5 == b.Value5 && a.Letter == b.Letter;
}

// Reads of these statements with a literal number (or none, for E) look at their bytes alone; the
// CRs before them are skipped whatever the program's source.
bool IsKeepable(const char* position, const StatementRead& read, const StatementArguments& before,
                const StatementArguments& after) {
    if (read.Result != ReadOk || read.Row == nullptr || read.TextEnded || before.Text != after.Text) {
        return false;
    }
    const uint16_t index = read.Row->Index;
    if (index != kTextHeightIndex && index != kEndIndex && index != kCharacterTableIndex) {
        return false;
    }
    if (!std::all_of(position, read.Start, [](char c) { return c == CarriageReturn; })) {
        return false;
    }
    const std::string_view statement(read.Start, static_cast<size_t>(read.End - read.Start));
    const std::string_view mnemonic(read.Row->Mnemonic);
    if (!statement.starts_with(mnemonic)) {
        return false;
    }
    const std::string_view number = statement.substr(mnemonic.size());
    // What follows the mnemonic may hold digits, dots and minus signs alone: TH2.5 leaves 2.5 and
    // passes, a letter fails, and the empty rest of E passes because all_of is true for an empty
    // range.
    return std::all_of(number.begin(), number.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; });
}

} // namespace

StatementRead KeptReads::Read(ReaderContext& context, int& unrecognisedInRow) {
    const char* program = context.ProgramStart;
    const auto position = static_cast<size_t>(context.Position - program);
    for (size_t i = 0; i < count_; ++i) {
        const Kept& kept = kept_[i];
        if (kept.position == position && SameArguments(*context.Arguments, kept.before)) {
            *context.Arguments = kept.after;
            // A kept read is a recognised statement, so it ends a row of unrecognised ones.
            unrecognisedInRow = 0;
            StatementRead read;
            read.Result = ReadOk;
            read.Row = kept.row;
            read.Start = program + kept.start;
            read.End = program + kept.end;
            return read;
        }
    }
    return ReadAndKeep(context, unrecognisedInRow);
}

StatementRead KeptReads::ReadAndKeep(ReaderContext& context, int& unrecognisedInRow) {
    const char* program = context.ProgramStart;
    const auto position = static_cast<size_t>(context.Position - program);
    // Copied before the read, which may change the arguments in place; the lookup key has to be
    // the earlier values.
    const StatementArguments before = *context.Arguments;
    const StatementRead read = ReadStatement(context, context.Position, unrecognisedInRow);
    // The first four keepable reads stay for the life of the object; none is replaced, and further
    // ones are simply read anew.
    if (count_ < kMostKept && IsKeepable(context.Position, read, before, *context.Arguments)) {
        kept_[count_++] = {position,
                           static_cast<size_t>(read.Start - program),
                           static_cast<size_t>(read.End - program),
                           read.Row,
                           before,
                           *context.Arguments};
    }
    return read;
}

} // namespace Engine
