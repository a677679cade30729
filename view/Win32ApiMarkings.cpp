#include "view/Win32ApiMarkings.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/LookupLists.h"
#include "model/ClipboardText.h"
#include "model/OutputFlags.h"
#include "model/ProjectState.h"
#include "projectfiles/FileAccessProjects.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "view/ScreenTextSize.h"
#include "view/ViewHost.h"
#include "view/ViewState.h"
#include "view/Win32ApiRedraw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace Win32Api {

namespace {

using CheckedMath::Add;
using CheckedMath::Sub;

constexpr int32_t kSymbolCharSet = 2;
// Centre of the baseline, for the characters of radial markings.
constexpr uint32_t kAlignCharacter = Gdi::kAlignCenter | Gdi::kAlignBaseline | Gdi::kAlignInk;

struct CharSetRow {
    int32_t charSet;
    int32_t codePage;
};
constexpr std::array<CharSetRow, 8> kCharSets{
    {{0, 1252}, {161, 1253}, {162, 1254}, {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {238, 1250}}};

// How a member colours its texts.
enum class TextColors {
    BlackOnce,     // black, set once before the walk
    OutputOnce,    // the Output colour, set once before the walk
    OutputPreview, // per straight marking: light cyan when inverse, else Output; radial texts in Output
    PerMarking,    // each marking's own colour when it changes, black after the walk
};

// The segments a member walks.
enum class Walk {
    OccupiedSegments, // every segment with an element, every entry
    EndlessTagWindow, // segment 0 only, the tags the endless view shows
};

// The lines one member's walk writes, laid out once: entry k serves the k-th line of the walk for as
// long as it is the same text in the same font on the same surface, so that a redraw neither converts
// nor looks up a text that has not changed. Entries of the same text in the same font share one
// laid-out text, which a redraw then finds at hand however many tags repeat it.
class PreparedLines {
public:
    void Start() { next_ = 0; }
    // Drops what the walk no longer reached.
    void Finish() { entries_.resize(next_); }

    // The number the lines of the font go by: the same for equal fonts, and never another font's.
    uint32_t FontNumber(const Gdi::LogFont& font) {
        for (const auto& [known, number] : fonts_) {
            if (known == font) {
                return number;
            }
        }
        // Bounded: a long session of zooming must not keep every size ever drawn. Numbers are not
        // given again, so the entries of a font let go are laid out anew.
        constexpr size_t kFontLimit = 256;
        if (fonts_.size() == kFontLimit) {
            fonts_.clear();
            shared_.clear();
        }
        fonts_.emplace_back(font, nextFontNumber_);
        return nextFontNumber_++;
    }

    // The line laid out in the font of the number, which is the one selected on the surface.
    const Gdi::PreparedText& For(Gdi::Surface& surface, uint32_t font, const std::string& line,
                                 int32_t charSet) {
        if (next_ == entries_.size()) {
            entries_.emplace_back();
        }
        Entry& entry = entries_[next_++];
        // A surface made where one stood before has the address of the one before.
        if (entry.surface != &surface || entry.font != font || entry.charSet != charSet ||
            entry.line != line || !entry.text->LaidOut()) {
            entry = {&surface, font, charSet, line, Shared(surface, font, line, charSet)};
        }
        return *entry.text;
    }

private:
    std::shared_ptr<const Gdi::PreparedText> Shared(Gdi::Surface& surface, uint32_t font,
                                                    const std::string& line, int32_t charSet) {
        constexpr size_t kSharedLimit = 4096;
        if (shared_.size() >= kSharedLimit) {
            shared_.clear();
        }
        auto& [by, text] = shared_[{font, charSet, line}];
        if (by != &surface || !text || !text->LaidOut()) {
            by = &surface;
            text = surface.PrepareText(ScreenText(line, charSet));
        }
        return text;
    }

    struct Entry {
        const Gdi::Surface* surface = nullptr;
        uint32_t font = 0;
        int32_t charSet = 0;
        std::string line;
        std::shared_ptr<const Gdi::PreparedText> text;
    };
    std::vector<Entry> entries_;
    size_t next_ = 0;
    std::vector<std::pair<Gdi::LogFont, uint32_t>> fonts_;
    uint32_t nextFontNumber_ = 1;
    std::map<std::tuple<uint32_t, int32_t, std::string>,
             std::pair<const Gdi::Surface*, std::shared_ptr<const Gdi::PreparedText>>>
        shared_;
};

struct Member {
    const char* location;
    Walk walk;
    bool writeFilled;  // a straight marking needs Filled
    bool writeFlagged; // a straight marking needs its output flag
    bool radial;       // radial markings are written (by Filled, or by their flag when writeFlagged)
    const KeyedList& faces;
    TextColors colors;
    PreparedLines& lines;
};

// The fonts of one call: the first selection keeps the surface's own font, each later one deletes
// the font it replaces, and the end selects the own font again and deletes the last created one.
// Asked to keep an equal one, it makes no font of the description in effect again (a straight
// marking after another of the same format).
class FontSequence {
public:
    explicit FontSequence(Gdi::Surface& surface) : surface_(surface) {}
    ~FontSequence() {
        if (own_ != Gdi::kNoObject) {
            surface_.SelectObject(own_);
            surface_.DeleteObject(last_);
        }
    }
    FontSequence(const FontSequence&) = delete;
    FontSequence& operator=(const FontSequence&) = delete;

    void Select(const Gdi::LogFont& font, bool keepEqual = false) {
        if (keepEqual && own_ != Gdi::kNoObject && font == selected_) {
            return;
        }
        selected_ = font;
        const Gdi::Handle created = surface_.CreateFont(font);
        const Gdi::Handle replaced = surface_.SelectObject(created);
        if (own_ == Gdi::kNoObject) {
            own_ = replaced;
        } else {
            surface_.DeleteObject(replaced);
        }
        last_ = created;
    }

private:
    Gdi::Surface& surface_;
    Gdi::Handle own_ = Gdi::kNoObject;
    Gdi::Handle last_ = Gdi::kNoObject;
    Gdi::LogFont selected_;
};

class MarkingWriter {
public:
    MarkingWriter(Gdi::Surface& surface, const Member& member)
        : surface_(surface), fonts_(surface), member_(member) {}

    void Straight(const MarkingRecord& marking) {
        const MarkingFormat& format = marking.Format;
        // Most markings of a plate share the text format of the one before: its size, line steps
        // and font are worked out once.
        if (!SameTextFormat(format)) {
            TakeTextFormat(format);
        }
        const int32_t x0 = PixelX(Add(marking.Left, format.OriginX));
        const int32_t y0 = PixelY(Sub(marking.Bottom, format.OriginY));
        // A line count beyond the lines is an error of the marking wherever it lies, also far
        // outside the picture (as a missing face is, found by TakeTextFormat).
        if (format.LineCount > static_cast<int32_t>(marking.Lines.size())) {
            throw AppError(ErrSubscriptOutOfRange,
                           "A marking of " + std::to_string(format.LineCount) + " lines");
        }
        if (!CanReachSurface(marking, x0, y0, -font_.Height, font_.Width)) {
            return;
        }
        surface_.SetTextAlign(static_cast<uint32_t>(format.Alignment) | Gdi::kAlignBaseline | Gdi::kAlignInk);
        if (!fontSelected_) {
            fonts_.Select(font_, true);
            fontSelected_ = true;
        }
        switch (member_.colors) {
        case TextColors::OutputPreview:
            surface_.SetTextColor(format.Inverse != 0 ? FixedColors.LightCyan : ColorSettings.Output);
            break;
        case TextColors::PerMarking:
            if (static_cast<Gdi::Color>(format.PlotterPen) != rememberedColor_) {
                rememberedColor_ = static_cast<Gdi::Color>(format.PlotterPen);
                surface_.SetTextColor(rememberedColor_);
            }
            break;
        default:
            break;
        }
        for (int32_t i = 0; i < format.LineCount; ++i) {
            const std::string& line = marking.Lines.at(static_cast<size_t>(i));
            if (line.empty()) {
                continue;
            }
            const int32_t x = Add(x0, CheckedMath::Mul(i, dx_));
            const int32_t y = Add(y0, CheckedMath::Mul(i, dy_));
            surface_.TextOut(x, y, member_.lines.For(surface_, fontNumber_, line, format.CharSet));
        }
    }

    void Radial(const RadialMarkingRecord& radial) {
        const RadialMarkingFormat& format = radial.Format;
        if (member_.colors == TextColors::OutputPreview) {
            surface_.SetTextColor(ColorSettings.Output);
        }
        const auto [h, w] = TextSizeOf(format);
        Gdi::LogFont font;
        font.Height = -h;
        font.Width = w;
        font.Weight = 0;
        font.CharSet = format.CharSet;
        font.FaceName = member_.faces.Item(format.FontName);
        // Its fonts replace the straight markings' one.
        fontSelected_ = false;
        for (int32_t i = 0; i < format.LineCount; ++i) {
            const std::string& line = radial.Lines.at(static_cast<size_t>(i));
            for (size_t j = 0; j < line.size(); ++j) {
                const auto c = static_cast<int32_t>(j);
                font.Escapement = format.ValueList5(i, c);
                fonts_.Select(font);
                const int32_t x = PixelX(Add(radial.CenterX, format.ValueList1(i, c)));
                const int32_t y = PixelY(Sub(radial.CenterY, format.ValueList2(i, c)));
                surface_.TextOut(x, y, ScreenText(line.substr(j, 1), format.CharSet));
            }
        }
    }

    void AlignCharacters() { surface_.SetTextAlign(kAlignCharacter); }

private:
    // Whether the format's text is sized, stepped and written as the last straight marking's.
    bool SameTextFormat(const MarkingFormat& format) const {
        const MarkingFormat& last = lastFormat_;
        return formatKnown_ && format.FontHeight == last.FontHeight && format.FontWidth == last.FontWidth &&
               format.CellHeight == last.CellHeight && format.CharWidth == last.CharWidth &&
               format.LinePitch == last.LinePitch && format.Rotation == last.Rotation &&
               format.Bold == last.Bold && format.Italic == last.Italic &&
               format.Underline == last.Underline && format.CharSet == last.CharSet &&
               format.FontName == last.FontName;
    }

    // The size, line steps and font of the format's text.
    void TakeTextFormat(const MarkingFormat& format) {
        // A missing face is an error of the marking wherever it lies.
        const std::string& face = member_.faces.Item(format.FontName);
        const auto [h, w] = TextSizeOf(format);
        const int32_t s = Pixels(format.LinePitch);
        const int32_t sUp = Pixels(-static_cast<double>(format.LinePitch));
        switch (format.Rotation) {
        case 0:
            dx_ = 0, dy_ = s;
            break;
        case 900:
            dx_ = s, dy_ = 0;
            break;
        case 1800:
            dx_ = 0, dy_ = sUp;
            break;
        case 2700:
            dx_ = sUp, dy_ = 0;
            break;
        default:
            break;
        }
        Gdi::LogFont font;
        font.Height = -h;
        font.Width = w;
        font.Escapement = format.Rotation;
        font.Weight = format.Bold;
        font.Italic = format.Italic != 0;
        font.Underline = format.Underline != 0;
        font.CharSet = format.CharSet;
        font.FaceName = face;
        fontNumber_ = member_.lines.FontNumber(font);
        font_ = std::move(font);
        fontSelected_ = false;
        lastFormat_.FontHeight = format.FontHeight;
        lastFormat_.FontWidth = format.FontWidth;
        lastFormat_.CellHeight = format.CellHeight;
        lastFormat_.CharWidth = format.CharWidth;
        lastFormat_.LinePitch = format.LinePitch;
        lastFormat_.Rotation = format.Rotation;
        lastFormat_.Bold = format.Bold;
        lastFormat_.Italic = format.Italic;
        lastFormat_.Underline = format.Underline;
        lastFormat_.CharSet = format.CharSet;
        lastFormat_.FontName = format.FontName;
        formatKnown_ = true;
    }

    // False when no line of the marking can reach the surface from its first line's anchor in any
    // direction or rotation: a long web's texts far outside the picture are neither shaped nor drawn.
    // The reach is generous: every character twice the cell's larger side, every line its pitch.
    bool CanReachSurface(const MarkingRecord& marking, int32_t x0, int32_t y0, double h, double w) const {
        const MarkingFormat& format = marking.Format;
        const auto cell = static_cast<int64_t>(std::ceil(std::max(std::abs(h), std::abs(w))));
        int64_t longest = 0;
        const int32_t lines =
            std::clamp<int32_t>(format.LineCount, 0, static_cast<int32_t>(marking.Lines.size()));
        for (int32_t i = 0; i < lines; ++i) {
            longest = std::max<int64_t>(longest,
                                        static_cast<int64_t>(marking.Lines[static_cast<size_t>(i)].size()));
        }
        const int64_t pitch = std::abs(static_cast<int64_t>(dx_)) + std::abs(static_cast<int64_t>(dy_));
        const int64_t reach = 2 * cell * (longest + 1) + pitch * lines + 1;
        return x0 + reach >= 0 && x0 - reach < surface_.Width() && y0 + reach >= 0 &&
               y0 - reach < surface_.Height();
    }

    // The size of the format's text on the screen as the pen writes it, pixels.
    struct TextSize {
        double em;
        double width; // the average character's
    };
    template <class Format> TextSize TextSizeOf(const Format& format) {
        const ScreenTextSize size = ScreenTextSizeOf(MetricsOf(format.FontName), format.FontHeight,
                                                     format.FontWidth, format.CellHeight, format.CharWidth);
        return {ExactPixels(size.em), ExactPixels(size.width)};
    }

    // Each font's metrics read once a walk: most markings of a plate share the font of the one before.
    const ScreenTextMetrics& MetricsOf(const std::string& fontName) {
        const auto known = metrics_.find(fontName);
        if (known != metrics_.end()) {
            return known->second;
        }
        return metrics_
            .emplace(fontName, ReadScreenTextMetrics(surface_, fontName, member_.faces.Item(fontName)))
            .first->second;
    }

public:
    void Begin() {
        switch (member_.colors) {
        case TextColors::BlackOnce:
            surface_.SetTextColor(FixedColors.Black);
            break;
        case TextColors::OutputOnce:
            surface_.SetTextColor(ColorSettings.Output);
            break;
        default:
            break;
        }
    }

    void End() {
        if (member_.colors == TextColors::PerMarking) {
            surface_.SetTextColor(FixedColors.Black);
        }
    }

private:
    Gdi::Surface& surface_;
    FontSequence fonts_;
    const Member& member_;
    int32_t dx_ = 0;
    int32_t dy_ = 0;
    Gdi::Color rememberedColor_ = FixedColors.Black;
    std::map<std::string, ScreenTextMetrics> metrics_;
    // The text format of the last straight marking (the fields SameTextFormat compares), and its
    // font; whether that font is the one selected.
    bool formatKnown_ = false;
    MarkingFormat lastFormat_;
    Gdi::LogFont font_;
    uint32_t fontNumber_ = 0;
    bool fontSelected_ = false;
};

const LabelOutputFlags& FlagsOf(size_t segment, size_t label) {
    return OutputFlagTable.at(segment).at(label);
}

bool WritesStraight(const Member& member, const MarkingRecord& marking, size_t segment, size_t label,
                    size_t entry) {
    if (member.writeFilled && marking.Filled == FlagFalse) {
        return false;
    }
    return !member.writeFlagged || FlagsOf(segment, label).Markings.at(entry) != FlagFalse;
}

bool WritesRadial(const Member& member, const RadialMarkingRecord& radial, size_t segment, size_t label,
                  size_t entry) {
    if (member.writeFlagged) {
        return FlagsOf(segment, label).RadialMarkings.at(entry) != FlagFalse;
    }
    return radial.Filled != FlagFalse;
}

void WalkOccupiedSegments(MarkingWriter& writer, const Member& member, const BasePlateRecord& basePlate) {
    for (size_t s = 0; s < basePlate.Segments.size(); ++s) {
        const SegmentRecord& segment = basePlate.Segments[s];
        if (segment.ElementName.empty()) {
            continue;
        }
        for (size_t l = 0; l < segment.Labels.size(); ++l) {
            const LabelRecord& label = segment.Labels[l];
            if (label.HasMarkings != FlagFalse) {
                for (size_t e = 0; e < label.Markings.size(); ++e) {
                    if (WritesStraight(member, label.Markings[e], s, l, e)) {
                        writer.Straight(label.Markings[e]);
                    }
                }
            }
            if (member.radial && label.HasRadialMarkings != FlagFalse) {
                if (!label.RadialMarkings.empty()) {
                    writer.AlignCharacters();
                }
                for (size_t e = 0; e < label.RadialMarkings.size(); ++e) {
                    if (WritesRadial(member, label.RadialMarkings[e], s, l, e)) {
                        writer.Radial(label.RadialMarkings[e]);
                    }
                }
            }
        }
    }
}

void WalkEndlessTagWindow(MarkingWriter& writer, const Member& member, const BasePlateRecord& basePlate) {
    const SegmentRecord& segment = basePlate.Segments.at(0);
    if (segment.ElementName.empty()) {
        return;
    }
    for (size_t l = 0; l < segment.Labels.size(); ++l) {
        const LabelRecord& label = segment.Labels[l];
        if (label.HasMarkings == FlagFalse) {
            continue;
        }
        const auto n = static_cast<int32_t>(label.TagPositions.size());
        if (n == 0) {
            throw AppError(ErrDivisionByZero, "Division by zero");
        }
        const int32_t numbers = CheckedMath::Round(static_cast<double>(label.Markings.size()) / n);
        for (int32_t k = 0; k < numbers; ++k) {
            const int32_t start = Add(CheckedMath::Mul(n, k), EndlessScroll);
            const int32_t end = Add(EndlessScroll, label.LastTagInUse) <= n - 1
                                    ? Add(start, label.LastTagInUse)
                                    : Sub(CheckedMath::Mul(n, k + 1), 1);
            for (int32_t e = start; e <= end; ++e) {
                const MarkingRecord& marking = label.Markings.at(static_cast<size_t>(e));
                if (WritesStraight(member, marking, 0, l, static_cast<size_t>(e))) {
                    writer.Straight(marking);
                }
            }
        }
    }
}

void Write(const Member& member) {
    DrawOver(member.location, [&](Gdi::Surface& surface, Visu::ViewHost&) {
        MarkingWriter writer(surface, member);
        member.lines.Start();
        writer.Begin();
        const BasePlateRecord& basePlate = CurrentBasePlateRecord();
        if (member.walk == Walk::EndlessTagWindow) {
            WalkEndlessTagWindow(writer, member, basePlate);
        } else {
            WalkOccupiedSegments(writer, member, basePlate);
        }
        writer.End();
        member.lines.Finish();
    });
}

} // namespace

int32_t CodePageOfCharSet(int32_t charSet) {
    if (charSet == kSymbolCharSet) {
        return 0;
    }
    for (const CharSetRow& row : kCharSets) {
        if (row.charSet == charSet) {
            return row.codePage;
        }
    }
    return FileAccess::AnsiCodePage();
}

std::string ScreenText(const std::string& bytes, int32_t charSet) {
    // Every code page here keeps the ASCII bytes as they are.
    if (std::all_of(bytes.begin(), bytes.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return bytes;
    }
    const int32_t codePage = CodePageOfCharSet(charSet);
    if (codePage != 0) {
        return project::CodePageToUtf8(bytes, codePage);
    }
    std::string text;
    for (const char c : bytes) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x80) {
            text += c;
        } else {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

void ShowBasePlateMarking() {
    static PreparedLines lines;
    Write({"Win32ApiCalls.ShowBasePlateMarking", Walk::OccupiedSegments, true, false, true,
           PlotterTtfFaceList, TextColors::BlackOnce, lines});
}

void ShowBasePlateMarkingOutput() {
    static PreparedLines lines;
    // The error box names the routine as its location has always been spelt.
    Write({"Win32ApiCalls.ShowBasePLateMarkingOutput", Walk::OccupiedSegments, false, true, true,
           PlotterTtfFaceList, TextColors::OutputPreview, lines});
}

void ShowEndlessMarking() {
    static PreparedLines lines;
    Write({"Win32ApiCalls.ShowEndlessMarking", Walk::EndlessTagWindow, true, false, false, FontFaceList,
           TextColors::BlackOnce, lines});
}

void ShowEndlessMarkingOutput() {
    static PreparedLines lines;
    Write({"Win32ApiCalls.ShowEndlessMarkingOutput", Walk::EndlessTagWindow, true, true, false, FontFaceList,
           TextColors::OutputOnce, lines});
}

void ShowSheetMarking() {
    static PreparedLines lines;
    Write({"Win32ApiCalls.ShowSheetMarking", Walk::OccupiedSegments, true, false, false, FontFaceList,
           TextColors::PerMarking, lines});
}

void ShowSheetMarkingOutput() {
    static PreparedLines lines;
    Write({"Win32ApiCalls.ShowSheetMarkingOutput", Walk::OccupiedSegments, true, true, false, FontFaceList,
           TextColors::PerMarking, lines});
}

} // namespace Win32Api
