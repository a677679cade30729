/*
 * Does the arithmetic behind the parameter boxes without touching the window. CheckBox judges a
 * text by the class of its box, the strip functions keep the section texts adding up to the
 * strip's length, CalculateTagLayout counts the tags that fit, and the remaining functions map
 * selector entries to stored codes and back. Nothing is kept between calls: what must last, such
 * as a remembered gap or the sections, lives in arguments the caller owns.
 */
#include "designers/element/ElementDesignerBoxes.h"

#include "data/CheckedMath.h"
#include "designers/element/DesignerNumbers.h"
#include "platform/error/AppError.h"
#include "shell/NumberText.h"

#include <cmath>

namespace ElementDesigner {

namespace {

constexpr int32_t LayoutMargin = 5000;

using DesignerNumbers::NumberOrZero;

// Counts a text that is no number as 0, where DesignerNumbers::Micrometres throws, so an
// unreadable section box does not stop the balancing.
int32_t Micrometres(const std::string& text) {
    return CheckedMath::Round(NumberOrZero(text) * 1000.0);
}

std::string SectionText(int64_t micrometres) {
    return DesignerNumbers::MillimetreText(CheckedMath::Round(static_cast<double>(micrometres)), 2);
}

} // namespace

BoxClass ClassOfBox(int32_t index) {
    switch (index) {
    case 0:
    case 1:
    case 8:
    case 9:
        return BoxClass::Size;
    case 2:
    case 3:
    case 10:
        return BoxClass::Count;
    case 4:
    case 5:
    case 11:
    case 12:
        return BoxClass::Position;
    case 6:
    case 7:
    case 13:
        return BoxClass::Gap;
    default:
        return index >= FirstSectionBox && index <= 18 ? BoxClass::Size : BoxClass::None;
    }
}

BoxCheck CheckBox(int32_t index, const std::string& text) {
    BoxCheck check;
    const BoxClass kind = ClassOfBox(index);
    // A box without a class takes any text unchanged, even an empty one; the other boxes refuse an
    // empty text.
    if (text.empty() || kind == BoxClass::None) {
        check.result = kind == BoxClass::None ? BoxCheck::Accepted : BoxCheck::Refused;
        check.text = text;
        return check;
    }
    const std::optional<double> value = NumberText::Parse(text);
    // The limit of 2.0e6 keeps the value times 1000 within 32 bits: 2000000000 is below
    // 2147483647.
    if (!value || !std::isfinite(*value) || std::abs(*value) > 2.0e6) {
        check.result = BoxCheck::NotANumber;
        return check;
    }
    bool accepted = false;
    switch (kind) {
    case BoxClass::Size:
        // The typed value is tested, not the rounded one: 1.599 is refused although it would show
        // as 1.60. A 0 passes because it removes a strip section.
        accepted = *value * 1000.0 >= MinimumSize || *value == 0;
        check.text = NumberText::FormatHalfAway(*value, 2);
        break;
    case BoxClass::Count:
        // Tested after rounding, so 0.5 becomes 0 and is refused while 0.6 counts as 1. The upper
        // limit is the largest 16-bit count.
        accepted = std::nearbyint(*value) > 0 && std::nearbyint(*value) <= 32767;
        check.text = NumberText::FormatHalfAway(*value, 0);
        break;
    case BoxClass::Position:
        accepted = *value >= 0;
        check.text = NumberText::FormatHalfAway(*value, 2);
        break;
    case BoxClass::Gap:
        accepted = *value >= 0;
        check.text = NumberText::FormatHalfAway(*value, 3);
        break;
    case BoxClass::None:
        break;
    }
    // The text is filled in for a refused number too, so callers must look at the result first.
    check.result = accepted ? BoxCheck::Accepted : BoxCheck::Refused;
    return check;
}

void CountChanged(const std::string& countText, std::string& gapText, std::string& remembered,
                  bool& gapEnabled) {
    // Typing "12" passes through "1": a gap of 2.500 is set aside and shown as 0, then comes back
    // with the second digit. The test for a positive gap keeps a repeated "1" from overwriting the
    // remembered gap with 0.
    if (countText == "1") {
        if (NumberOrZero(gapText) > 0) {
            remembered = gapText;
            gapText = DesignerNumbers::MillimetreText(0, 3);
        }
        gapEnabled = false;
        return;
    }
    if (!remembered.empty()) {
        gapText = remembered;
        remembered.clear();
    }
    gapEnabled = true;
}

void ResetStripSections(StripSections& sections, const std::string& lengthText) {
    sections.sectionCount = 1;
    sections.stripLength = Micrometres(lengthText);
    sections.texts[0] = lengthText;
    for (size_t i = 1; i < sections.texts.size(); ++i)
        sections.texts[i] = DesignerNumbers::MillimetreText(0, 2);
}

bool BalanceStripSections(StripSections& sections, int32_t index) {
    auto& texts = sections.texts;
    const auto at = [&](int32_t box) -> std::string& {
        return texts.at(static_cast<size_t>(box - FirstSectionBox));
    };
    const int32_t last = sections.sectionCount + FirstSectionBox - 1;
    int64_t sum = 0;
    for (int32_t box = FirstSectionBox; box <= last; ++box)
        sum = std::llround(static_cast<double>(sum) + NumberOrZero(at(box)) * 1000.0);
    // Above 0 this is length not yet covered by the sections, below 0 the amount by which they
    // exceed the strip.
    const int64_t rest = sections.stripLength - sum;
    if (NumberOrZero(at(index)) == 0) {
        // The sole section cannot be removed; a 0 there brings back the whole length.
        if (index == last && sections.sectionCount == 1) {
            at(index) = SectionText(sections.stripLength);
        } else if (index == last) {
            at(index - 1) = SectionText(Micrometres(at(index - 1)) + rest);
            --sections.sectionCount;
        } else {
            // The last section takes the freed length before the texts move down. On a 100 mm
            // strip, 30, 0, 50 leaves a rest of 20, becomes 30, 0, 70 and then 30, 70 with the
            // third box at 0.
            at(last) = SectionText(Micrometres(at(last)) + rest);
            --sections.sectionCount;
            const int32_t newLast = last - 1;
            for (int32_t box = index; box <= newLast; ++box)
                at(box) = at(box + 1);
            at(newLast + 1) = SectionText(0);
        }
        return true;
    }
    if (rest < 0)
        return false;
    if (rest == 0)
        return true;
    // On a 100 mm strip with one section, entering 60 opens a second one of 40. Entering 99 leaves
    // 1 mm, too short for a section of its own, so it goes back and the box reads 100 again.
    if (sections.sectionCount == 5) {
        at(18) = SectionText(Micrometres(at(18)) + rest);
    } else if (rest < MinimumSize) {
        at(last) = SectionText(Micrometres(at(last)) + rest);
    } else {
        ++sections.sectionCount;
        at(last + 1) = SectionText(rest);
    }
    return true;
}

TagLayout CalculateTagLayout(const TagLayoutInput& input) {
    TagLayout layout;
    // With gaps of 0 or more this also keeps both pitches at 1600 or above, so the divisions below
    // cannot meet a 0. When both sizes are too small, the width box gets the focus.
    if (input.width < MinimumSize || input.height < MinimumSize) {
        layout.messageKey = "msg044";
        layout.focusBox = input.width < MinimumSize ? 0 : 1;
        return layout;
    }
    const int64_t a = static_cast<int64_t>(input.areaWidth) - LayoutMargin;
    const int64_t b = static_cast<int64_t>(input.areaHeight) - LayoutMargin;
    const int64_t pitchX = std::llround(input.gapX + input.width);
    const int64_t pitchY = std::llround(input.gapY + input.height);
    const bool mayTurn = input.outline == 0 || input.outline == 1;
    // Turning needs a strictly higher count. Tags of 60 by 20 mm without gaps on a usable 100 by
    // 70 mm give 1 * 3 upright and 5 * 1 turned, so they are turned. Semicircles stay upright.
    if (mayTurn && (a / pitchX) * (b / pitchY) < (a / pitchY) * (b / pitchX)) {
        layout.turned = true;
        layout.across = static_cast<int32_t>(std::llround(static_cast<double>(a) + input.gapY) / pitchY);
        layout.down = static_cast<int32_t>(std::llround(static_cast<double>(b) + input.gapX) / pitchX);
    } else {
        // The last tag needs no gap after it, so one gap is added to the area first: 95000 with
        // width 30000 and gap 2500 holds 97500 / 32500 = 3 tags, not 2.
        layout.across = static_cast<int32_t>(std::llround(static_cast<double>(a) + input.gapX) / pitchX);
        layout.down = static_cast<int32_t>(std::llround(static_cast<double>(b) + input.gapY) / pitchY);
    }
    if (layout.across < 1 || layout.down < 1)
        layout.messageKey = "msg040";
    return layout;
}

int16_t OrientationCode(int32_t entry) {
    constexpr int16_t codes[] = {1, 6, 2, 5};
    return entry >= 0 && entry < 4 ? codes[entry] : 1;
}

int32_t OrientationEntry(int32_t code) {
    // Searches through OrientationCode itself, so both directions share one table: code 5 gives
    // entry 3, code 3 gives -1.
    for (int32_t entry = 0; entry < 4; ++entry)
        if (OrientationCode(entry) == code)
            return entry;
    return -1;
}

// Turns 0, -1 and 1 into 0, 1 and 2, the positions in the table of FrameTypeOfOutline; the two
// must be changed together.
int32_t OutlineOfFrameType(int32_t frameType) {
    if (frameType == 0)
        return 0;
    if (frameType == -1)
        return 1;
    return frameType + 1;
}

int16_t FrameTypeOfOutline(int32_t outline) {
    constexpr int16_t frameTypes[] = {0, -1, 1};
    return outline >= 0 && outline < 3 ? frameTypes[outline] : 0;
}

const char* OutlineTextKey(int32_t outline) {
    if (outline == 0)
        return "txtTagOutlineRectangle";
    return outline == 1 ? "txtTagOutlineEllipse" : "txtTagOutlineSemicircle";
}

} // namespace ElementDesigner
