/*
 * Fills the program's lookup lists from the catalogue, the device file and the manufacturer file,
 * in the order of each query. The font loaders depend on each other: LoadPlotterFonts settles
 * which symbol fonts stay available and builds the plotter font list, and the symbol fonts, the
 * printer fonts and the ascender flags are then built on that result. Helpers turn a Null or an
 * empty result into an error where a list cannot do without the value. Such an error ends the
 * loader's guarded block, so entries added before it stay in the list.
 */
#include "data/CollectionsLookups.h"

#include "data/DataState.h"
#include "data/Database.h"
#include "platform/registry/Trimmed.h"
#include "shell/ErrorBoundary.h"
#include "shell/FontsPlatform.h"

#include <algorithm>
#include <functional>

namespace Collections {

namespace {

// Code pages above this are font-group members: known to measuring and drawing, never offered.
constexpr int32_t LastOfferedCodePage = 512;

std::string Trimmed(const Db::Value& value) {
    const std::string text = Db::ToText(value);
    return std::string(Registry::TrimmedSpaces(text));
}

// A text field that must not be Null.
std::string RequiredText(const Db::Value& value) {
    if (value.IsNull())
        throw AppError(ErrInvalidUseOfNull, "Invalid use of Null");
    return Db::ToText(value);
}

// Runs the query and adds the trimmed first field of every row to the list.
void LoadTrimmedColumn(const Db::Connection& connection, std::string_view sql,
                       std::vector<std::string>& list) {
    const Db::Rowset rows = connection.Query(sql);
    for (std::size_t r = 0; r < rows.RecordCount(); ++r)
        list.push_back(Trimmed(rows.At(r, 0)));
}

// A loaded array that has no entry could not be sized.
void RequireRows(const Db::Rowset& rows) {
    // Raised inside the caller's guard, so an empty table shows up as an error box and not as a
    // silently empty list.
    if (rows.Empty())
        throw AppError(ErrSubscriptOutOfRange, "Subscript out of range");
}

// The mark follows the sign of the priority alone, not its size: 2.5 gives "+", 0 gives "0" and -1
// gives "-".
std::string ManufacturerMark(double priority) {
    if (priority > 0)
        return "+";
    return priority < 0 ? "-" : "0";
}

// The symbol fonts not yet placed in a font list: each goes in front of the first font whose name
// sorts after its own (character codes, capitals first), the OEM font before the user font.
class PendingSymbolFonts {
public:
    using Add = std::function<void(const std::string& name)>;
    // The availability flags are copied, so each list being built places the symbol fonts
    // independently of the others. The names are not copied: they are read from the settings when
    // a font is inserted.
    explicit PendingSymbolFonts(Add add)
        : oem_(OemSymbolFont.Available), user_(UserSymbolFont.Available), add_(std::move(add)) {}

    // Call this with the fonts in ascending order, each before it is added itself. With "Marks"
    // pending and the fonts "Alpha" and "Norm", nothing happens at "Alpha" and "Marks" is added at
    // "Norm". The comparison is strict, so a font of exactly the same name does not draw the
    // symbol font in.
    void InsertBefore(const std::string& fontName) {
        Insert(oem_, OemSymbolFont, [&](const std::string& name) { return name < fontName; });
        Insert(user_, UserSymbolFont, [&](const std::string& name) { return name < fontName; });
    }
    // Call this once after the last row. It places a symbol font that sorts after every listed
    // font, or any still pending when the query gave no rows.
    void InsertRest() {
        Insert(oem_, OemSymbolFont, [](const std::string&) { return true; });
        Insert(user_, UserSymbolFont, [](const std::string&) { return true; });
    }

private:
    // pending is a reference to oem_ or user_, so clearing it here is what keeps a font from being
    // added a second time at the next row.
    template <class Test> void Insert(bool& pending, const SymbolFontSettings& font, Test test) {
        if (pending && test(font.FontName)) {
            add_(font.FontName);
            pending = false;
        }
    }
    bool oem_;
    bool user_;
    Add add_;
};

// The catalogue name is trimmed because the lists hold trimmed names. NOCASE makes names that
// differ only in the case of ASCII letters collide as well.
bool IsCatalogueFontName(const std::string& name) {
    return !conDatabase.Query("SELECT 1 FROM Fonts WHERE TRIM(FontName) = ? COLLATE NOCASE LIMIT 1", {name})
                .Empty();
}

void MakeUnavailable(SymbolFontSettings& font) {
    font.Available = false;
    font.FontName.clear();
}

// A symbol font that would share its name with a catalogue font is taken out before any list holds
// it, and so is the OEM font when the user font has its name (the user font's metrics win), so that
// lists, metrics and measuring all mean one font.
void ExcludeCollidingSymbolFonts() {
    // The catalogue check runs for both fonts before they are compared with each other, so a user
    // font that has just been ruled out cannot displace the OEM font.
    for (SymbolFontSettings* font : {&OemSymbolFont, &UserSymbolFont})
        if (font->Available && IsCatalogueFontName(font->FontName))
            MakeUnavailable(*font);
    if (OemSymbolFont.Available && UserSymbolFont.Available &&
        KeyedList::SameKey(OemSymbolFont.FontName, UserSymbolFont.FontName))
        MakeUnavailable(OemSymbolFont);
}

// The face must match an installed name exactly, including the case of its letters.
bool IsInstalled(const std::vector<std::string>& installed, const std::string& face) {
    return std::find(installed.begin(), installed.end(), face) != installed.end();
}

// Reads pairs of a name and its alternative from the first two columns. A Null name is an error in
// both uses; nullAlternativeIsEmpty decides whether a Null alternative becomes an empty text or is
// an error too.
void LoadAlternativePairs(std::string_view sql, bool nullAlternativeIsEmpty,
                          std::vector<AlternativePair>& list) {
    // Cleared before the query, so a failed query leaves an empty list and not the pairs of an
    // earlier load.
    list.clear();
    const Db::Rowset rows = conDatabase.Query(sql);
    RequireRows(rows);
    for (std::size_t r = 0; r < rows.RecordCount(); ++r) {
        const Db::Value& alternative = rows.At(r, 1);
        list.push_back({RequiredText(rows.At(r, 0)), nullAlternativeIsEmpty && alternative.IsNull()
                                                         ? std::string()
                                                         : RequiredText(alternative)});
    }
}

// One list of selectable numbers: the topic to look up, the list to fill and the fallback numbers.
struct RangeTopic {
    const char* topic;
    std::vector<std::string>* list;
    int32_t minimum, maximum, step; // used when the table gives no usable range
};

// The fallback replaces all three numbers together, so table values and fallback values are never
// mixed. A step of 0 or less counts as unusable because the loop below would not reach its end.
// The FontWidth fallback of 50, 200 and 10 gives 16 entries, from "50" to "200".
void FillRange(const RangeTopic& range) {
    int32_t minimum = 0, maximum = 0, step = 0;
    if (!Database::GetRange(range.topic, minimum, maximum, step) || step <= 0) {
        minimum = range.minimum;
        maximum = range.maximum;
        step = range.step;
    }
    range.list->clear();
    // The counter has 64 bits, so a maximum near the 32-bit limit cannot overflow it. A maximum
    // that no step hits is left out: 5 to 42 by 5 ends at 40. A minimum above the maximum gives an
    // empty list.
    for (int64_t value = minimum; value <= maximum; value += step)
        range.list->push_back(std::to_string(value));
}

} // namespace

void LoadDeviceTypes() {
    DeviceTypeList.clear();
    Messages::Guard("Collections.LoadDeviceTypes", [] {
        // A row whose Use is Null is left out like one with 0, since the SQL comparison is then
        // not true.
        LoadTrimmedColumn(conDevices, "SELECT DeviceType FROM DeviceTypes WHERE Use <> 0 ORDER BY SortOrder",
                          DeviceTypeList);
    });
}

void LoadManufacturers() {
    ManufacturerList.Clear();
    Messages::Guard("Collections.LoadManufacturers", [] {
        // Descending priority puts the "+" entries first, then "0", then "-", with names ascending
        // within one priority. A Null priority hides the manufacturer, while 0 keeps it listed.
        const Db::Rowset rows = conManufacturer.Query(
            "SELECT ManufacturerName, Priority FROM Manufacturer WHERE Priority IS NOT NULL "
            "ORDER BY Priority DESC, ManufacturerName ASC");
        for (std::size_t r = 0; r < rows.RecordCount(); ++r) {
            const std::string name = Trimmed(rows.At(r, 0));
            // The key is the plain name and only the entry carries the mark: "Alpha" with priority
            // 1 is stored under "Alpha" as "+Alpha".
            ManufacturerList.Add(name, ManufacturerMark(Db::ToDouble(rows.At(r, 1))) + name);
        }
    });
}

// One pass over Fonts fills three lists, and CodePage decides which of them take a font. A
// negative code page puts it in the choice list only, 0 to 512 in all three, and 600, for example,
// only in PlotterFontList and PlotterTtfFaceList.
void LoadPlotterFonts() {
    PlotterFontList.clear();
    PlotterFontChoiceList.clear();
    PlotterTtfFaceList.Clear();
    Messages::Guard("Collections.LoadPlotterFonts", [] {
        // This has to come before symbols is constructed, because the constructor copies the
        // availability flags that this call may clear.
        ExcludeCollidingSymbolFonts();
        PendingSymbolFonts symbols([](const std::string& name) {
            PlotterFontChoiceList.push_back(name);
            PlotterFontList.push_back(name);
            PlotterTtfFaceList.Add(name, name);
        });
        const std::vector<std::string> installed = Fonts::InstalledFontNames();
        const Db::Rowset rows =
            conDatabase.Query("SELECT FontName, TtfName, CodePage, CheckTtf FROM Fonts ORDER BY FontName");
        for (std::size_t r = 0; r < rows.RecordCount(); ++r) {
            const std::string face = Db::ToText(rows.At(r, 1));
            // Only fonts with CheckTtf set depend on an installed face; the others are listed
            // whatever the system has.
            if (Db::ToBool(rows.At(r, 3)) && !IsInstalled(installed, face))
                continue;
            symbols.InsertBefore(Db::ToText(rows.At(r, 0)));
            const std::string name = Trimmed(rows.At(r, 0));
            const int32_t codePage = Db::ToInt32(rows.At(r, 2));
            if (codePage <= LastOfferedCodePage)
                PlotterFontChoiceList.push_back(name);
            if (codePage >= 0) {
                PlotterFontList.push_back(name);
                PlotterTtfFaceList.Add(name, Trimmed(rows.At(r, 1)));
            }
        }
        symbols.InsertRest();
    });
}

// The inner join leaves out a font without a group and lists a font once for each group row it
// has.
void LoadFontGroups() {
    FontGroupList.clear();
    Messages::Guard("Collections.LoadFontGroups", [] {
        const Db::Rowset rows =
            conDatabase.Query("SELECT Fonts.FontName, FontGroups.FontGroup, Fonts.CodePage FROM Fonts "
                              "INNER JOIN FontGroups ON Fonts.FontName = Fontgroups.FontName "
                              "ORDER BY Fonts.CodePage");
        RequireRows(rows);
        for (std::size_t r = 0; r < rows.RecordCount(); ++r)
            FontGroupList.push_back(
                {RequiredText(rows.At(r, 0)), RequiredText(rows.At(r, 1)), Db::ToInt32(rows.At(r, 2))});
    });
}

// Run this after LoadPlotterFonts, whose three lists it reads. A plotter font "Norm" with the face
// "Norm TTF" takes both names out of the installed fonts. "Norm" then returns to TrueTypeFontList
// if it is in the choice list, and FontFaceList maps it to "Norm TTF".
void LoadPrinterFonts() {
    TrueTypeFontList.Clear();
    FontFaceList.Clear();
    Messages::IgnoreErrors([] {
        for (const std::string& name : Fonts::InstalledFontNames())
            TrueTypeFontList.TryAdd(name, name);
    });
    for (const std::string& font : PlotterFontList) {
        TrueTypeFontList.Remove(font);
        // Each font has its own IgnoreErrors, so a font whose face cannot be looked up does not
        // stop the ones after it.
        Messages::IgnoreErrors([&] {
            const std::string& face = PlotterTtfFaceList.Item(font);
            if (face != font)
                TrueTypeFontList.Remove(face);
        });
    }
    // This copy has to precede the next loop. The choice fonts added there carry their own name as
    // entry, and copying them too would put that name into FontFaceList where the TrueType face
    // belongs.
    for (const auto& [name, entry] : TrueTypeFontList.Entries())
        FontFaceList.TryAdd(name, entry);
    for (const std::string& font : PlotterFontChoiceList)
        TrueTypeFontList.TryAdd(font, font);
    for (const std::string& font : PlotterFontList)
        Messages::IgnoreErrors([&] { FontFaceList.TryAdd(font, PlotterTtfFaceList.Item(font)); });
}

void LoadSymbolFonts() {
    SymbolFontChoiceList.clear();
    Messages::Guard("Collections.LoadSymbolFonts", [] {
        PendingSymbolFonts symbols([](const std::string& name) { SymbolFontChoiceList.push_back(name); });
        const Db::Rowset rows =
            conDatabase.Query("SELECT FontName, CodePage FROM Fonts WHERE SymbolFont <> 0 ORDER BY FontName");
        for (std::size_t r = 0; r < rows.RecordCount(); ++r) {
            // Called before the code page test, so a font above 512 that is not listed itself can
            // still mark the place of a symbol font; the sorted order holds either way.
            symbols.InsertBefore(Db::ToText(rows.At(r, 0)));
            if (Db::ToInt32(rows.At(r, 1)) <= LastOfferedCodePage)
                SymbolFontChoiceList.push_back(Trimmed(rows.At(r, 0)));
        }
        symbols.InsertRest();
    });
}

void LoadFontHeights() {
    FontHeightList.clear();
    Messages::Guard("Collections.LoadFontHeights", [] {
        LoadTrimmedColumn(conDatabase, "SELECT FontHeight FROM FontHeights ORDER BY FontHeight",
                          FontHeightList);
    });
}

// PenList and PenColorList run in parallel: the same index means the same pen, so both must grow
// together.
void LoadPensAndTools() {
    PenList.clear();
    PenColorList.clear();
    EngravingToolList.clear();
    Messages::Guard("Collections.LoadPensAndTools", [] {
        const Db::Rowset pens = conDatabase.Query("SELECT Pen, Color FROM Pens ORDER BY Pen");
        for (std::size_t r = 0; r < pens.RecordCount(); ++r) {
            PenList.push_back(Trimmed(pens.At(r, 0)));
            PenColorList.push_back(Trimmed(pens.At(r, 1)));
        }
        LoadTrimmedColumn(conDatabase, "SELECT EngravingTool FROM EngravingTools ORDER BY EngravingTool",
                          EngravingToolList);
    });
}

void LoadRanges() {
    Messages::Guard("Collections.LoadRanges", [] {
        const RangeTopic topics[] = {
            {"FontWidth", &FontWidthRange, 50, 200, 10},
            {"PenSpeed", &PenSpeedRange, 5, 40, 5},
            {"EngravingSpeed", &EngravingSpeedRange, 2, 20, 2},
            {"RotationSpeed", &RotationSpeedRange, 5000, 50000, 5000},
            {"ImmersionSpeed", &ImmersionSpeedRange, 1, 10, 1},
            {"Radius", &RadiusRange, 1000, 5000, 500},
        };
        for (const RangeTopic& range : topics)
            FillRange(range);
        // The step is held at 1 or more, so a stored 0 or negative number cannot become the line
        // distance step.
        LineDistanceStep = std::max(
            1, Database::GetLongValue(conDatabase, "Ranges", "Step", {"Topic = ?", {"LineDistance"}}));
        AscDescFactor = Database::GetDoubleValue(conDatabase, "[Values]", "AscDescFactor");
        // A factor of 0 counts as not set and is replaced by 1.6.
        if (AscDescFactor == 0)
            AscDescFactor = 1.6;
    });
}

// The flags are stored by a font's index in PlotterFontList, so this must run after
// LoadPlotterFonts and again whenever that list changes its content or order.
void LoadFontAscendersAndDescenders() {
    AscDescFlags.Resize(0);
    Messages::Guard("Collections.LoadFontAscendersAndDescenders", [] {
        if (PlotterFontList.empty())
            throw AppError(ErrSubscriptOutOfRange, "Subscript out of range");
        AscDescFlags.Resize(static_cast<int32_t>(PlotterFontList.size()));
        const Db::Rowset rows = conDatabase.Query("SELECT * FROM AscendersAndDescenders ORDER BY FontName");
        for (std::size_t r = 0; r < rows.RecordCount(); ++r) {
            const std::string name = Trimmed(rows.At(r, 0));
            const auto font =
                std::find_if(PlotterFontList.begin(), PlotterFontList.end(),
                             [&](const std::string& entry) { return KeyedList::SameKey(entry, name); });
            if (font == PlotterFontList.end())
                continue;
            const auto fontIndex = static_cast<int32_t>(font - PlotterFontList.begin());
            // The flags are read by position: column 0 is the font name, column 1 belongs to
            // FirstCode, column 2 to FirstCode + 1, and so on. SELECT * therefore ties this loop
            // to the column order of the table.
            for (int32_t c = 0; c < AscDescFlagTable::CodeCount; ++c)
                AscDescFlags.Set(fontIndex, AscDescFlagTable::FirstCode + c,
                                 Db::ToBool(rows.At(r, static_cast<std::size_t>(c) + 1)));
        }
    });
}

// Only the code pages are kept, in the order of the language IDs; the IDs themselves are not
// stored.
void LoadPrimaryLanguageIds() {
    PrimaryLanguageCodePages.clear();
    Messages::Guard("Collections.LoadPrimaryLanguageIds", [] {
        const Db::Rowset rows =
            conDatabase.Query("SELECT CodePage FROM PrimarylanguageIDs ORDER BY PrimarylanguageID");
        RequireRows(rows);
        for (std::size_t r = 0; r < rows.RecordCount(); ++r)
            PrimaryLanguageCodePages.push_back(Db::ToInt32(rows.At(r, 0)));
    });
}

// Unlike with the base plates, a Null Alternative is an error here and ends the load.
void LoadAlternativeDeviceTypes() {
    Messages::Guard("Collections.LoadAlternativeDeviceTypes", [] {
        LoadAlternativePairs("SELECT DeviceType, Alternative FROM AlternativeDeviceTypes", false,
                             AlternativeDeviceTypeList);
    });
}

void LoadAlternativeBasePlates() {
    Messages::Guard("Collections.LoadAlternativeBasePlates", [] {
        LoadAlternativePairs("SELECT BasePlate, Alternative FROM AlternativeBasePlates", true,
                             AlternativeBasePlateList);
    });
}

} // namespace Collections
