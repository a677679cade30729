// Laying out 1000 radial markings of two 10-character lines with the built plotter library, half of
// them German words with umlauts or sharp s (their glyphs come from another font file). Aim: the
// thousand in under a second.

#include "model/FontsMarking.h"
#include "model/TagMarking.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Windows-1252 bytes, as marking lines hold them.
constexpr std::array<const char*, 4> PlainLines = {"Terminal12", "X1-A23:004", "Motor M 17", "PE 0815-11"};
// A hex escape takes in every hex digit that follows, so a literal must end before a b or an e
// that belongs to the text. The l after \xd6 is no hex digit and needs no split.
constexpr std::array<const char*, 4> GermanLines = {"K\xe4"
                                                    "belfl\xfc"
                                                    "sse",
                                                    "Gr\xf6\xdf"
                                                    "e 12mm",
                                                    "\xd6lpumpe 03",
                                                    "Stra\xdf"
                                                    "e 17a"};

std::vector<RadialMarkingRecord> Markings() {
    std::vector<RadialMarkingRecord> markings(1000);
    for (size_t i = 0; i < markings.size(); ++i) {
        RadialMarkingRecord& marking = markings[i];
        marking.InnerRight = 9000;
        marking.OuterRight = 13000;
        // Both kinds span 120 degrees. Even markings run upwards from 210 to 330 with Direction 1,
        // odd ones downwards from 150 to 30 with Direction 0.
        marking.DegreesBegin = i % 2 == 0 ? 210 : 150;
        marking.DegreesEnd = i % 2 == 0 ? 330 : 30;
        const auto& lines = i % 2 == 0 ? PlainLines : GermanLines;
        marking.Lines[0] = lines[i % 4];
        marking.Lines[1] = lines[(i + 1) % 4];
        marking.Filled = FlagTrue;
        RadialMarkingFormat& format = marking.Format;
        format.LineCount = 2;
        format.FontHeight = 15;
        format.FontWidth = 100;
        format.LinePitch = 1800;
        format.Alignment = 6;
        format.Direction = i % 2 == 0 ? 1 : 0;
    }
    return markings;
}

void LayOutRadialMarkings(benchmark::State& state) {
    Fonts::FixPlotterFont("ISO_3098");
    std::vector<RadialMarkingRecord> markings = Markings();
    int32_t fitting = 0;
    for (auto _ : state) {
        // Reset in each pass, so the counter shows the fitting markings of one pass and not a sum
        // that grows with the iterations.
        fitting = 0;
        for (RadialMarkingRecord& marking : markings) {
            // The layout works in place and leaves its verdict in Matching, so later passes lay
            // out the same records again.
            TagMarking::CalculateTextLength(marking);
            fitting += marking.Matching != FlagFalse ? 1 : 0;
        }
        benchmark::DoNotOptimize(fitting);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(markings.size()));
    state.counters["fitting"] = fitting;
}

BENCHMARK(LayOutRadialMarkings)->Unit(benchmark::kMillisecond);

} // namespace
