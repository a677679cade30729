/*
 * Keeps texts in a map ordered by case-folded keys, so keys that differ only in case meet in one
 * entry.
 */
#include "shell/Texts.h"

#include "platform/registry/FoldedName.h"

#include <algorithm>

bool KeyedTexts::CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return Registry::FoldedChar(x) < Registry::FoldedChar(y);
    });
}

bool KeyedTexts::Add(std::string_view key, std::string_view text) {
    // try_emplace leaves an existing entry alone, so the first text added for a key stays.
    return texts_.try_emplace(std::string(key), std::string(text)).second;
}

bool KeyedTexts::Lookup(std::string_view key, std::string& text) const {
    // The comparer is transparent, so the view is looked up without building a string.
    const auto found = texts_.find(key);
    if (found == texts_.end()) {
        text.clear();
        return false;
    }
    text = found->second;
    return true;
}

std::string KeyedTexts::Text(std::string_view key) const {
    std::string text;
    Lookup(key, text);
    return text;
}

bool KeyedTexts::Contains(std::string_view key) const {
    return texts_.find(key) != texts_.end();
}
