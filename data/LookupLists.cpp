/*
 * Implements a keyed text list that keeps its order of addition and a flat table of flags per font
 * and character code. In the list, Add, TryAdd, Remove, Contains and Item all go through Find, so
 * they agree on what counts as the same key. The table needs Resize before Set has any effect.
 */
#include "data/LookupLists.h"

#include "platform/error/AppError.h"
#include "platform/registry/FoldedName.h"

#include <algorithm>

bool KeyedList::SameKey(std::string_view a, std::string_view b) {
    return Registry::EqualsFolded(a, b);
}

std::vector<std::pair<std::string, std::string>>::const_iterator KeyedList::Find(std::string_view key) const {
    // A linear scan, so each lookup and each addition takes longer as the list grows.
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const auto& e) { return SameKey(e.first, key); });
}

void KeyedList::Add(std::string_view key, std::string_view entry) {
    if (!TryAdd(key, entry))
        throw AppError(ErrKeyAlreadyPresent,
                       "This key is already associated with an element of this collection");
}

bool KeyedList::TryAdd(std::string_view key, std::string_view entry) {
    if (Contains(key))
        return false;
    entries_.emplace_back(std::string(key), std::string(entry));
    return true;
}

bool KeyedList::Remove(std::string_view key) {
    const auto found = Find(key);
    if (found == entries_.end())
        return false;
    entries_.erase(found);
    return true;
}

bool KeyedList::Contains(std::string_view key) const {
    return Find(key) != entries_.end();
}

const std::string& KeyedList::Item(std::string_view key) const {
    const auto found = Find(key);
    if (found == entries_.end())
        throw AppError(ErrInvalidProcedureCall, "No entry for the key \"" + std::string(key) + "\"");
    // The reference points into the vector and may dangle once an entry is added or removed.
    return found->second;
}

bool AscDescFlagTable::InRange(int32_t fontIndex, int32_t charCode, int32_t fonts) {
    return fontIndex >= 0 && fontIndex < fonts && charCode >= FirstCode && charCode <= LastCode;
}

void AscDescFlagTable::Resize(int32_t fonts) {
    fonts_ = std::max(fonts, 0);
    // Discards all earlier flags, even when the font count stays the same.
    flags_.assign(static_cast<std::size_t>(fonts_) * CodeCount, false);
}

void AscDescFlagTable::Set(int32_t fontIndex, int32_t charCode, bool flag) {
    // Each font takes 224 consecutive flags: font 2 with code 65 lands at 2 * 224 + 33 = 481.
    if (InRange(fontIndex, charCode, fonts_))
        flags_[static_cast<std::size_t>(fontIndex) * CodeCount + (charCode - FirstCode)] = flag;
}

bool AscDescFlagTable::Get(int32_t fontIndex, int32_t charCode) const {
    return InRange(fontIndex, charCode, fonts_) &&
           flags_[static_cast<std::size_t>(fontIndex) * CodeCount + (charCode - FirstCode)];
}
