// Arbitrary bytes as the text of Convert_to_PlotterCharSet: with and without a byte-order mark
// (UTF-8, UTF-16 of either byte order), into the plotter table and every code page the export
// takes. The first byte picks the code page and the replacement character; the output buffer is as
// large as the export promises to fill and is checked for writes beyond what it reports.

#include "plotlib/device/TextConversion.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The plotter table, the defaults (-1, 0, 2, 3) and the Windows code pages of the fonts' texts,
// with one that iconv lacks.
constexpr std::array<uint32_t, 18> kCodePages = {1,   0xFFFFFFFFu, 0,    2,    3,    874,  932,  936,  949,
                                                 950, 1250,        1251, 1252, 1253, 1254, 1256, 1257, 65000};
constexpr uint8_t kGuard = 0xA5;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const uint32_t codePage = kCodePages[data[0] % kCodePages.size()];
    const char replacement = (data[0] & 0x80) != 0 ? '\0' : '#';
    const uint8_t* text = data + 1;
    const auto length = static_cast<int32_t>(size - 1);
    // The export's caller gives room for twice the text and a zero (a code page may need two bytes a
    // character), and a little more that must stay untouched.
    const size_t room = 2 * static_cast<size_t>(length) + 1;
    std::vector<char> output(room + 16, static_cast<char>(kGuard));
    uint32_t outputLength = 0;
    TextConversion::ConvertToPlotterCharSet(text, length, replacement, codePage, output.data(), outputLength);
    if (outputLength > room) {
        std::abort();
    }
    for (size_t i = room; i < output.size(); ++i) {
        if (static_cast<uint8_t>(output[i]) != kGuard) {
            std::abort();
        }
    }
    return 0;
}
