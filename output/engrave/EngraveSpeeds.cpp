/*
 * Builds the speed lists a dialog offers, turns the chosen entry into a number and sends it to the
 * plotter library. The list builders pick a default, and SpeedValue and ImmersionValue read the
 * choice back, throwing when there is none. TextSpeeds::Set remembers what it last stored, so a
 * marking with an unchanged speed sends nothing. Its fromDialog call has to come first in a pass,
 * because it resets that memory. SendSpeedSet neither reads nor updates it.
 */
#include "output/engrave/EngraveSpeeds.h"

#include "output/engrave/EngraveListNumbers.h"
#include "platform/error/AppError.h"
#include "plotbinding/NVPlotLibrary.h"

#include <algorithm>
#include <charconv>

namespace EngraveProject {

namespace {

constexpr const char* DefaultEngravingSpeed = "14";
constexpr const char* DefaultRotationSpeed = "35000";
constexpr int32_t DefaultImmersionIndex = 5;

// The default is matched as text, so an entry "14.0" would not count as "14". An empty list keeps
// Chosen at -1, which ChosenText rejects later.
SpeedList ListWithDefault(std::vector<std::string> entries, const std::string& preferred) {
    SpeedList list;
    list.Entries = std::move(entries);
    const auto found = std::find(list.Entries.begin(), list.Entries.end(), preferred);
    if (found != list.Entries.end())
        list.Chosen = static_cast<int32_t>(found - list.Entries.begin());
    else if (!list.Entries.empty())
        list.Chosen = 0;
    return list;
}

const std::string& ChosenText(const SpeedList& list) {
    if (list.Chosen < 0 || static_cast<std::size_t>(list.Chosen) >= list.Entries.size())
        throw AppError(ErrTypeMismatch, "Type mismatch: no speed chosen");
    return list.Entries[static_cast<std::size_t>(list.Chosen)];
}

void SendEngraving(int32_t speed) {
    NVPlotLibrary::Plotter_Geschwindigkeit(&speed);
}
void SendRotation(int32_t speed) {
    NVPlotLibrary::SetRotationSpeed(&speed);
}
void SendImmersion(int32_t speed) {
    NVPlotLibrary::SetImmersionSpeed(&speed);
}

} // namespace

SpeedList EngravingSpeedList(const std::vector<std::string>& range) {
    return ListWithDefault(range, DefaultEngravingSpeed);
}

SpeedList RotationSpeedList(const std::vector<std::string>& range) {
    return ListWithDefault(range, DefaultRotationSpeed);
}

SpeedList ImmersionSpeedList(const std::vector<std::string>& range) {
    SpeedList list;
    list.Entries = ScaledEntries(range, 10);
    // The default goes by position, not value: six entries or more choose index 5, five entries
    // choose index 0.
    if (list.Entries.size() > static_cast<std::size_t>(DefaultImmersionIndex))
        list.Chosen = DefaultImmersionIndex;
    else if (!list.Entries.empty())
        list.Chosen = 0;
    return list;
}

int32_t SpeedValue(const SpeedList& list) {
    const std::string& text = ChosenText(list);
    int32_t value = 0;
    // The whole text must be a number. "14.5" would parse as 14 and stop at the point, so the end
    // check makes it throw instead of sending 14.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw AppError(ErrTypeMismatch, "Type mismatch: " + text);
    return value;
}

int32_t ImmersionValue(const SpeedList& list) {
    // Called only for its check; without it a list with nothing chosen would give -1 + 1 = 0 as a
    // speed.
    ChosenText(list);
    return list.Chosen + 1;
}

void TextSpeeds::Set(bool fromDialog, int32_t engravingSpeed, int32_t rotationSpeed, int32_t immersionSpeed,
                     const SpeedSet& lists, bool testPlot) {
    if (fromDialog) {
        // The 0 stored for an unfixed list makes the first marking with another speed differ and
        // go out.
        Engraving = lists.Engraving.Fixed ? SpeedValue(lists.Engraving) : 0;
        if (lists.Engraving.Fixed)
            SendEngraving(Engraving);
        if (testPlot)
            return;
        Rotation = lists.Rotation.Fixed ? SpeedValue(lists.Rotation) : 0;
        if (lists.Rotation.Fixed)
            SendRotation(Rotation);
        Immersion = lists.Immersion.Fixed ? ImmersionValue(lists.Immersion) : 0;
        if (lists.Immersion.Fixed)
            SendImmersion(Immersion);
        return;
    }
    // With 0 stored and the list unfixed, markings at 14, 14 and 20 send 14 and then 20.
    if (!lists.Engraving.Fixed && engravingSpeed != Engraving) {
        Engraving = engravingSpeed;
        SendEngraving(Engraving);
    }
    if (testPlot)
        return;
    if (!lists.Rotation.Fixed && rotationSpeed != Rotation) {
        Rotation = rotationSpeed;
        SendRotation(Rotation);
    }
    if (!lists.Immersion.Fixed && immersionSpeed != Immersion) {
        Immersion = immersionSpeed;
        SendImmersion(Immersion);
    }
}

void SendSpeedSet(const SpeedSet& lists, bool testPlot) {
    // Each value is read just before it is sent, so an empty rotation choice throws after the
    // engraving speed has gone out.
    SendEngraving(SpeedValue(lists.Engraving));
    if (testPlot)
        return;
    SendRotation(SpeedValue(lists.Rotation));
    SendImmersion(ImmersionValue(lists.Immersion));
}

} // namespace EngraveProject
