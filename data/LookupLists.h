#pragma once
// The kinds of the lookup lists the data access loads at start-up (the lists themselves are in
// data/DataState.h).
//
// Ordered lists are vectors; their first entry is at index 0 (a font's index in PlotterFontList is
// its font index). Keyed lists keep the order of addition and find an entry by its key, compared
// without regard to letter case; a key is present once.
//
// Other names for the same lists, as some modules call them:
//   "PlotterFontList" of the marking editor    = PlotterFontChoiceList (the fonts offered in boxes)
//   FontCodePageList of the printing code      = FontFaceList
//   PlotterFontFaceList of the project model   = PlotterTtfFaceList
// Code uses the names below.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The run-time errors of the data access's lists: a key added to a list that holds it already
// (KeyedList::Add, the text collections), and a Null where a loader needs a value.
inline constexpr int32_t ErrKeyAlreadyPresent = 457;
inline constexpr int32_t ErrInvalidUseOfNull = 94;

// A keyed list of texts.
class KeyedList {
public:
    // Appends the entry under the key; throws AppError(ErrKeyAlreadyPresent) when the key is present.
    void Add(std::string_view key, std::string_view entry);
    // The same, but false and the list unchanged for a key that is present.
    bool TryAdd(std::string_view key, std::string_view entry);
    // Removes the entry of the key; false when there is none.
    bool Remove(std::string_view key);
    bool Contains(std::string_view key) const;
    // The entry of the key; throws AppError(ErrInvalidProcedureCall) when the key is missing.
    const std::string& Item(std::string_view key) const;

    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }
    // The comparison of keys: equal without regard to letter case.
    static bool SameKey(std::string_view a, std::string_view b);

    // Key and entry pairs in the order of addition.
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, std::string>>::const_iterator Find(std::string_view key) const;
    std::vector<std::pair<std::string, std::string>> entries_;
};

// One member font of a font group.
struct FontGroupEntry {
    std::string FontName;
    std::string FontGroup;
    int32_t CodePage = 0;
};

// The ascender and descender flags of the plotter fonts, by font index and character code 32 to 255.
// Read them through AscDescFlag (data/DatabaseFontProperties.h).
class AscDescFlagTable {
public:
    static constexpr int32_t FirstCode = 32;
    static constexpr int32_t LastCode = 255;
    static constexpr int32_t CodeCount = LastCode - FirstCode + 1;

    // fonts fonts, every flag false.
    void Resize(int32_t fonts);
    int32_t Fonts() const { return fonts_; }
    // Out of range does nothing.
    void Set(int32_t fontIndex, int32_t charCode, bool flag);
    // False out of range.
    bool Get(int32_t fontIndex, int32_t charCode) const;

private:
    static bool InRange(int32_t fontIndex, int32_t charCode, int32_t fonts);
    int32_t fonts_ = 0;
    std::vector<bool> flags_;
};

// A pair of names that may stand in for each other: column 0 and column 1.
using AlternativePair = std::array<std::string, 2>;
