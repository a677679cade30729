#pragma once
// The member sets of ESC, ENC, DBLK and PBLK and the capitals flag of CAPS. Bit n of a set is bit
// (n mod 8) of byte n div 8 of its group; the highest code of a set stands for bit 0.

#include <cstdint>

namespace Engine {

constexpr int CharacterSetGroups = 4;
constexpr int CharacterSetBits = 80;
constexpr int CharacterSetHighestCode = 192;
constexpr int BlockSetBits = 64;
constexpr int BlockSetHighestCode = 64;

struct MemberSet {
    uint8_t* Bytes;
    int BitsPerGroup;
    int GroupCount;
    int HighestCode;
};

struct MemberSetStore {
    uint8_t Esc[CharacterSetGroups][CharacterSetBits / 8] = {};
    uint8_t Enc[CharacterSetGroups][CharacterSetBits / 8] = {};
    uint8_t DBlock[BlockSetBits / 8] = {};
    uint8_t PBlock[BlockSetBits / 8] = {};
    uint8_t Capitals = 0;
};

extern MemberSetStore MemberSets;

MemberSet EscSet();
MemberSet EncSet();
MemberSet DBlockSet();
MemberSet PBlockSet();

// "-" list removes, "+" list adds, a bare list replaces the set. On a failure the set is restored.
uint16_t ApplyMemberList(const char* text, const MemberSet& set);
bool IsMember(const MemberSet& set, int group, int code);
bool IsDBlockMember(int64_t code);
bool IsPBlockMember(int64_t code);

} // namespace Engine
