#pragma once
// NumberingSeries: the series tab of the marking editor. Two numbering series, the second nested in
// the first, in decimal, letters, hexadecimal or octal, each with its repetitions, between a prefix,
// a separator and a suffix; their texts go into one line of the grid, the series line. It parses
// the boxes, counts and checks the rows the series make, writes their texts, and handles the tab's
// controls; what those handlers need of the editor that holds the series, it asks through SeriesHost.

#include "markingeditor/EditorControls.h"
#include "markingeditor/LongRuns.h"
#include "markingeditor/MarkingGrid.h"

#include <cstdint>
#include <optional>
#include <string>

namespace MarkingEditorRules {

// Number systems of a series, by list index.
enum class Numbering : int32_t { Decimal = 0, Alphabetic = 1, Hexadecimal = 2, Octal = 3 };

// The fields of one series and what parsing made of them: bounds and step (letters as character
// codes, the step negative for a descending series) and the zero-fill width (0 series not in use).
struct SeriesControls {
    TextControl from;
    TextControl to;
    TextControl step{"1"};
    TextControl repetitions{"1"};
    TextControl sum{"0"};
    ListControl numbering;
    CheckControl zeroes;
    // The repetitions last accepted: a count under 1 typed into the box is not applied.
    int64_t repetitionCount = 1;
    int64_t first = 0;
    int64_t last = 0;
    int64_t increment = 1;
    int16_t digits = 0;

    Numbering System() const { return static_cast<Numbering>(numbering.shown < 0 ? 0 : numbering.shown); }
};

// What the series tab's handlers ask of the editor that holds the series.
class SeriesHost {
public:
    // False while the editor fills its own controls: a handler only takes a field's new text.
    virtual bool HandlersEnabled() const = 0;
    // The series run into the grid's series line, checked and shown.
    virtual void RunSeries() = 0;
    // Whether the affix typed into field may stand at the working height with the texts the editor
    // holds (the series' texts but the field's among them).
    virtual bool TakesAffix(const std::string& text, const TextControl& field) = 0;
    // Whether a letter range may stand at the working height with the grid's texts; rangeFree tells
    // whether the range's letters lack ascenders and descenders.
    virtual bool TakesRange(bool rangeFree) = 0;
    // Tells the operator, when a check above refused a text, what can be done for it.
    virtual void TellAscDescRefusal() = 0;
    // The repetitions of the whole block (the fixed texts' tab).
    virtual const TextControl& BlockRepetitions() const = 0;
    // The control the window gives the focus to after the handler.
    virtual void RequestFocus(const char* control) = 0;

protected:
    ~SeriesHost() = default;
};

class NumberingSeries {
public:
    // The editor that holds the series: the tab's handlers below ask it, and run only once it is
    // attached.
    void AttachHost(SeriesHost& host) { host_.host = &host; }

    static bool IsValidSeriesValue(const std::string& text, Numbering numbering, bool allowZero);
    // Letters from and to with the step run over no letter with an ascender or descender in the
    // current font, text being the bound's new text (lower-case ranges only; a bound alone, its
    // first character).
    static bool RangeLacksAscDesc(const std::string& text, const std::string& from, const std::string& to,
                                  int64_t step);
    // The step the series' box holds; 0 when it holds no whole number.
    static int64_t StepOf(const SeriesControls& series);

    // The number systems' names in the numbering lists, decimal shown.
    void LoadNumberings();
    // Both series parsed; False when series 1 is not valid, or series 2 is neither valid nor empty.
    bool ParseSeries();
    // The text rows the parsed series make with their repetitions.
    int64_t SeriesRows() const;
    // The series parsed and their rows counted into rowCount; 0 and False when they are refused: not
    // valid, or past MaxGridRows with the repetitions of the whole block (txtRepetitions), which a
    // message says.
    bool CountRows(const TextControl& txtRepetitions);
    // The rowCount texts into the grid's series line, rows 1 on, each fitting no line longer than a
    // marking line: the prefix is cut so that the numbers and the suffix fit, and where they alone
    // do not, the text's end is cut. What was cut is said once (a run of the same series again, as
    // Apply and the first tab make it, says nothing more); a stop leaves one empty row.
    void GenerateSeries(MarkingGrid& grid, LongRuns& runs);
    // The counts say no series rows.
    void CountNoSeriesRows();

    // The count the text gives in the field (a series' repetitions, or the block's), or nullopt when
    // it is no whole number of at least 1, or its rows would pass MaxGridRows.
    std::optional<int64_t> RepetitionCount(const TextControl& field, const std::string& text,
                                           const TextControl& txtRepetitions) const;
    // False: the field's count is refused; else the field shows it and a series takes it.
    bool ValidateRepetitions(TextControl& field, const TextControl& txtRepetitions);
    // Typing in a series' repetitions box: the text stands, a count is taken only when accepted.
    void SeriesRepetitionsChanged(SeriesControls& series, const std::string& text,
                                  const TextControl& txtRepetitions);
    // A step that is no whole number of at least 1 in the series' system becomes 1.
    void StepChanged(SeriesControls& series, const std::string& text);
    // Another number system: no zero fill for letters, the bounds emptied, the step 1.
    void NumberingChanged(SeriesControls& series);
    // The affixes (but the field) and the letters of letter series lack ascenders and descenders.
    bool TextsLackAscDesc(const TextControl* field) const;
    // The series line given up: every box empty, the affixes and bounds only, or with the steps,
    // repetitions, counts, zero fills and number systems back to their start too.
    void ClearTexts();
    void Reset();
    // The control Enter in a field of the series tab moves on to; nullptr for another field.
    const char* NextField(const TextControl& field) const;

    // The series tab's handlers; numbering is series1 or series2. While the host's handlers are
    // disabled they do nothing, or only take the field's text. The text handlers get the
    // field's new text and return False when they refuse it (the field keeps its last accepted text).
    void NumberingClicked(SeriesControls& numbering);
    void ZeroesClicked(SeriesControls& numbering);
    bool SeriesBoundChanged(SeriesControls& numbering, TextControl& field, const std::string& text);
    bool AffixChanged(TextControl& field, const std::string& text);
    // Enter in a series field: the series run, then the focus moves on.
    void SeriesEnterPressed(TextControl& field);
    // Whether a bound's new text (a letter range from, to with the step) may stand at the working
    // height with the grid's texts (RangeLacksAscDesc and the host's TakesRange).
    bool CheckRangeAscDesc(const std::string& text, const std::string& from, const std::string& to,
                           int64_t step);

    SeriesControls series1;
    SeriesControls series2;
    TextControl txtPrefix;
    TextControl txtSeparator;
    TextControl txtSuffix;
    // The texts one run writes (0 no series) and the line it writes them in (0 none).
    int32_t rowCount = 0;
    int32_t seriesLine = 0;

private:
    // The value's text in the series' system, zero-filled to the series' width when ticked.
    std::string SeriesValueText(const SeriesControls& series, int64_t value) const;
    // What the texts of a run are made of: the affixes, the row count and both series as parsed.
    std::string RunMakings() const;

    // The makings of the last run whose cuts were said; empty when the last run cut nothing.
    std::string toldCuts_;

    // The editor that holds the series. It belongs to the place: a series assigned from another
    // keeps its own host, a copy has none until attached.
    struct HostLink {
        HostLink() = default;
        HostLink(const HostLink&) {}
        HostLink& operator=(const HostLink&) { return *this; }
        SeriesHost* host = nullptr;
    };
    HostLink host_;
    SeriesHost& Host() const { return *host_.host; }
};

} // namespace MarkingEditorRules
