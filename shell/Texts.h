#pragma once
// The four keyed collections of translated texts of the current language: Captions (window and
// control captions), MessageTexts (messages, questions, plotter errors), Others (error-box words and
// other texts) and ToolTipTexts. They are filled by the collection loaders after the language is chosen
// and are empty before.

#include <map>
#include <string>
#include <string_view>

// Texts keyed without regard to letter case; a key is present once.
class KeyedTexts {
public:
    // False, and the collection unchanged, when the key is already present.
    bool Add(std::string_view key, std::string_view text);
    // True and the text when the key is present; false and "" otherwise.
    bool Lookup(std::string_view key, std::string& text) const;
    // The text of the key; "" when it is not present.
    std::string Text(std::string_view key) const;
    bool Contains(std::string_view key) const;
    void Clear() { texts_.clear(); }
    bool Empty() const { return texts_.empty(); }
    std::size_t Count() const { return texts_.size(); }

private:
    struct CaseInsensitiveLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    std::map<std::string, std::string, CaseInsensitiveLess> texts_;
};
