// The fixture queries of NVPlotCalls: the codes the open device reports for the slots of its bed.

#include "output/device/NVPlotCalls.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "platform/error/AppError.h"
#include "plotbinding/NVPlotLibrary.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"

#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace NVPlotCalls {

namespace {

constexpr int32_t TypeCodeA3 = 3;
constexpr int32_t TypeCodeA4 = 6;
constexpr std::size_t SlotsA3 = 4;
constexpr std::size_t SlotsA4 = 2;

// The device's answer, or nothing without one.
std::optional<std::string> QueryFixtures() {
    std::array<char, FixtureBufferSize + 1> buffer{};
    const int32_t length = NVPlotLibrary::GetPlotterFixtures(buffer.data());
    if (length <= 0)
        return std::nullopt;
    // The reported length is capped at the buffer size, and the text ends sooner at a zero byte: a
    // length of 120 yields at most 100 characters.
    const std::size_t taken = std::min<std::size_t>(static_cast<std::size_t>(length), FixtureBufferSize);
    return std::string(buffer.data(), strnlen(buffer.data(), taken));
}

// The device's answer. Without one the chosen device is opened again before each further question,
// first without a word, then each time the operator retries. Nothing when cancelled.
std::optional<std::string> AskFixtures() {
    if (auto answer = QueryFixtures())
        return answer;
    for (;;) {
        // With no chosen device (Index below 0) nothing is opened or queried, and only the
        // question to the operator remains.
        if (CurrentPlotter.Index >= 0 && NVPlotCalls::OpenPlotter(CurrentPlotter.Index))
            if (auto answer = QueryFixtures())
                return answer;
        if (!Messages::ShowRetryCancel("msg013"))
            return std::nullopt;
    }
}

// The whole text must be one decimal number. An empty text or one with other characters throws a
// different error from a number too large for 32 bits.
int32_t Code(std::string_view text) {
    int32_t value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (error == std::errc::result_out_of_range)
        throw AppError(ErrOverflow, "Overflow");
    if (error != std::errc() || end != last || text.empty())
        throw AppError(ErrTypeMismatch, "Type mismatch");
    return value;
}

// The text before the first blank, dropped with the blank from answer; nothing without a blank.
std::optional<std::string_view> TakeCode(std::string_view& answer) {
    const std::size_t blank = answer.find(' ');
    if (blank == std::string_view::npos)
        return std::nullopt;
    const std::string_view code = answer.substr(0, blank);
    answer.remove_prefix(blank + 1);
    return code;
}

// The text after the last blank counts as a code too, so "48 50" gives 48, 50, 0, 0. A trailing
// blank leaves an empty last code, which Code refuses.
void StoreA3(std::string_view answer) {
    PlotterFixtures.assign(SlotsA3, 0);
    std::size_t next = 0;
    auto store = [&](std::string_view code) {
        // Converted before the slot is checked, so an unreadable fifth code is a type mismatch and
        // a readable one a subscript error.
        const int32_t value = Code(code);
        if (next >= SlotsA3)
            throw AppError(ErrSubscriptOutOfRange, "Subscript out of range");
        PlotterFixtures[next++] = value;
    };
    while (const auto code = TakeCode(answer))
        store(*code);
    store(answer);
}

// An A4 device's code is taken only when a blank follows it.
void StoreA4(std::string_view answer) {
    PlotterFixtures.assign(SlotsA4, 0);
    // "48 50 " fills both slots, "48 50" only the first, and a text without a blank leaves both 0.
    if (const auto first = TakeCode(answer)) {
        PlotterFixtures[0] = Code(*first);
        if (const auto second = TakeCode(answer))
            PlotterFixtures[1] = Code(*second);
    }
}

struct FixturePair {
    int32_t plotter;
    int32_t engraver;
};
// The two lookups return pointers into this table, which lives as long as the program. No code
// stands in both columns, so a code finds its pair through one lookup at most.
constexpr std::array<FixturePair, 5> FixturePairs{{{48, 50}, {128, 129}, {130, 131}, {132, 133}, {134, 135}}};

const FixturePair* PairOfPlotterCode(int32_t code) {
    for (const auto& pair : FixturePairs) {
        if (pair.plotter == code)
            return &pair;
    }
    return nullptr;
}

const FixturePair* PairOfEngraverCode(int32_t code) {
    for (const auto& pair : FixturePairs) {
        if (pair.engraver == code)
            return &pair;
    }
    return nullptr;
}

// Checks the code against the device first and only then converts it for the designer. On a device
// of kind 1, 128 becomes 129 for an engraver element, while 129 is refused. A code of 0 passes
// unchanged.
bool DecideDesignFixture(int32_t& fixture) {
    if (fixture == 0)
        return true;
    if (const FixturePair* pair = PairOfPlotterCode(fixture)) {
        // A Kind of 0 meets neither this test nor the one for engraver codes, so both sorts of
        // code pass on such a device.
        if (CurrentPlotter.Kind >= 2) {
            Messages::ShowMessage("msg125");
            return false;
        }
        if (DesignerKind == DesignerEngraverElement)
            fixture = pair->engraver;
        return true;
    }
    if (const FixturePair* pair = PairOfEngraverCode(fixture)) {
        if (CurrentPlotter.Kind == 1) {
            Messages::ShowMessage("msg028");
            return false;
        }
        if (DesignerKind == DesignerPlotterElement)
            fixture = pair->plotter;
        return true;
    }
    // A code outside the table passes unconverted for a plotter element and is refused for other
    // designer kinds.
    if (DesignerKind == DesignerPlotterElement)
        return true;
    Messages::ShowMessage("msg029");
    return false;
}

} // namespace

// The result turns true only after the storing, so a code that throws leaves it false, with the
// codes before it already in PlotterFixtures. On cancel or another device type, PlotterFixtures
// keeps its former content.
bool GetFixtures() {
    bool read = false;
    Messages::Guard("NVPlotCalls.GetFixtures", [&] {
        const auto answer = AskFixtures();
        if (!answer)
            return;
        if (CurrentPlotter.TypeCode == TypeCodeA3) {
            StoreA3(*answer);
            read = true;
        } else if (CurrentPlotter.TypeCode == TypeCodeA4) {
            StoreA4(*answer);
            read = true;
        }
    });
    return read;
}

bool GetDesignFixture(int32_t& fixture) {
    bool usable = false;
    Messages::Guard("NVPlotCalls.GetDesignFixture", [&] {
        const auto answer = AskFixtures();
        if (!answer)
            return;
        // A view into answer, as is the code cut from it, so answer must outlive both.
        std::string_view rest = *answer;
        const auto first = TakeCode(rest);
        if (!first)
            return;
        // Written before the decision, so a refused code stays in fixture although the result is
        // false.
        fixture = Code(*first);
        usable = DecideDesignFixture(fixture);
    });
    return usable;
}

} // namespace NVPlotCalls
