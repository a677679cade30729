/*
 * Turns lists of character codes into bit sets and answers whether a code is in one. The small set
 * functions describe a piece of the shared store by address, bits per group, group count and
 * highest code, so the same list and lookup code serves sets with one group or several.
 * ApplyMemberList changes a set completely or not at all; the lookups must use the same mapping of
 * codes to bits.
 */
#include "plotlib/engine/MemberSets.h"

#include "plotlib/engine/CharacterClasses.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/Tokenizer.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace Engine {

MemberSetStore MemberSets;

MemberSet EscSet() {
    return {&MemberSets.Esc[0][0], CharacterSetBits, CharacterSetGroups, CharacterSetHighestCode};
}
MemberSet EncSet() {
    return {&MemberSets.Enc[0][0], CharacterSetBits, CharacterSetGroups, CharacterSetHighestCode};
}
MemberSet DBlockSet() {
    return {MemberSets.DBlock, BlockSetBits, 1, BlockSetHighestCode};
}
MemberSet PBlockSet() {
    return {MemberSets.PBlock, BlockSetBits, 1, BlockSetHighestCode};
}

namespace {

enum class ListMode { Replace, Add, Remove };

size_t SetSize(const MemberSet& set) {
    return static_cast<size_t>(set.BitsPerGroup / 8 * set.GroupCount);
}

// The bit of a code; -1 when the code lies outside the group.
int BitOf(const MemberSet& set, int code) {
    // Codes start at 1, which leaves bit 0 free to hold the highest code.
    const int bit = code == set.HighestCode ? 0 : code;
    return bit < set.BitsPerGroup ? bit : -1;
}

void ChangeBit(const MemberSet& set, int group, int bit, bool on) {
    // Groups lie one after another, BitsPerGroup / 8 bytes each; bit 10 is in byte 1 of its group
    // with mask 4.
    uint8_t& byte = set.Bytes[group * (set.BitsPerGroup / 8) + bit / 8];
    const auto mask = static_cast<uint8_t>(1u << (bit % 8));
    byte = on ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
}

uint16_t ApplyElement(const MemberSet& set, double number, bool on) {
    const double value = std::trunc(number);
    int group = 0;
    double code = value;
    // From 1001 on, the thousands name the group: 2065 is code 65 of group 2, while 2000 would be
    // code 0 and is refused. The range checks are made on doubles, so a huge number is rejected
    // before it is converted to int.
    if (value >= 1001.0) {
        const double thousands = std::floor(value / 1000.0);
        if (thousands >= set.GroupCount) {
            return MsgSyntaxError;
        }
        group = static_cast<int>(thousands);
        code = value - 1000.0 * group;
    }
    if (code < 1.0 || code > set.HighestCode) {
        return MsgBadParameter;
    }
    const int bit = BitOf(set, static_cast<int>(code));
    if (bit < 0) {
        return MsgBadParameter;
    }
    // A plain code in a set with several groups applies to groups 1 and up and leaves group 0 as
    // it is; a set with one group uses group 0 itself.
    if (group != 0 || set.GroupCount == 1) {
        ChangeBit(set, group, bit, on);
        return MsgOk;
    }
    for (int g = 1; g < set.GroupCount; ++g) {
        ChangeBit(set, g, bit, on);
    }
    return MsgOk;
}

uint16_t ApplyList(const char* text, const MemberSet& set) {
    const char* p = SkipBlanks(text);
    ListMode mode = ListMode::Replace;
    if (*p == '+' || *p == '-') {
        mode = *p == '+' ? ListMode::Add : ListMode::Remove;
        ++p;
    }
    // Clearing comes before the first token is read, so a replacing list that ends at once leaves
    // the set empty, whereas a lone plus or minus changes nothing. The sign counts for the whole
    // list, not just its first number.
    if (mode == ListMode::Replace) {
        std::memset(set.Bytes, 0, SetSize(set));
    }
    EvaluationContext context;
    context.Position = p;
    if (!NextToken(context)) {
        return MsgSyntaxError;
    }
    while (context.Kind != TokenEnd) {
        if (context.Kind != TokenNumber) {
            return MsgSyntaxError;
        }
        const uint16_t result = ApplyElement(set, context.Number, mode != ListMode::Remove);
        if (result != MsgOk) {
            return result;
        }
        if (!NextListItem(context)) {
            return MsgSyntaxError;
        }
    }
    return MsgOk;
}

} // namespace

uint16_t ApplyMemberList(const char* text, const MemberSet& set) {
    // The list is applied item by item while it is read, so a bad third item would otherwise leave
    // the first two in force and, when replacing, the old members lost.
    const std::vector<uint8_t> saved(set.Bytes, set.Bytes + SetSize(set));
    const uint16_t result = ApplyList(text, set);
    if (result != MsgOk) {
        std::memcpy(set.Bytes, saved.data(), saved.size());
    }
    return result;
}

bool IsMember(const MemberSet& set, int group, int code) {
    if (group < 0 || group >= set.GroupCount || code < 1 || code > set.HighestCode) {
        return false;
    }
    const int bit = BitOf(set, code);
    return bit >= 0 && (set.Bytes[group * (set.BitsPerGroup / 8) + bit / 8] & (1u << (bit % 8))) != 0;
}

namespace {
bool HasBlockBit(const uint8_t* bytes, int64_t code) {
    const int64_t bit = code == BlockSetHighestCode ? 0 : code;
    // The range is tested on the full 64-bit value before it becomes an index, so negative or very
    // large codes are simply not members.
    return bit >= 0 && bit < BlockSetBits && (bytes[bit / 8] & (1u << (bit % 8))) != 0;
}
} // namespace

bool IsDBlockMember(int64_t code) {
    return HasBlockBit(MemberSets.DBlock, code);
}
bool IsPBlockMember(int64_t code) {
    return HasBlockBit(MemberSets.PBlock, code);
}

} // namespace Engine
