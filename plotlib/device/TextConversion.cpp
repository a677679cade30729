/*
 * Turns marked Unicode text into bytes for a plotter font, and clipboard text into UTF-16. Both
 * paths meet in UTF-16 units: the byte-order mark picks the decoder, then the code page picks
 * either the plotter table or an iconv converter that lives for one call. Text without a mark
 * skips all of this and is copied byte for byte. Decoding never fails, because bad UTF-8 turns
 * into replacement characters; on the encoding side only a code page that iconv cannot open stops
 * the conversion. Output buffers belong to the caller, and their size is not checked in the
 * plotter conversion.
 */
#include "plotlib/device/TextConversion.h"

#include "plotlib/device/DesktopClipboard.h"
#include "plotlib/device/PlotterCharTable.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace TextConversion {
namespace {

constexpr char16_t ReplacementCharacter = 0xFFFD;
constexpr uint32_t WesternCodePage = 1252;
constexpr uint32_t CyrillicCodePage = 1251;
constexpr std::size_t ConversionFailed = static_cast<std::size_t>(-1);

// iconv_open's failure value.
const iconv_t NoConverter = reinterpret_cast<iconv_t>(-1);

bool StartsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> mark) {
    return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

// Writes one unit below 0x10000 and a surrogate pair above. For U+1F600 the remainder is 0xF600:
// its top bits 0x3D give 0xD83D and its low ten bits 0x200 give 0xDE00.
void AppendCodePoint(std::u16string& units, uint32_t codePoint) {
    if (codePoint < 0x10000) {
        units.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    codePoint -= 0x10000;
    units.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    units.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

std::u16string DecodeUtf16(std::span<const uint8_t> bytes, ByteOrderMark mark) {
    std::u16string units;
    // Starts behind the two mark bytes. An odd byte at the end is dropped, so five bytes give one
    // unit. Surrogates are passed on unpaired or paired, as they come.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<char16_t>(bytes[i]);
        const auto second = static_cast<char16_t>(bytes[i + 1]);
        units.push_back(mark == ByteOrderMark::Utf16LowFirst ? static_cast<char16_t>(second << 8 | first)
                                                             : static_cast<char16_t>(first << 8 | second));
    }
    return units;
}

std::u16string Decode(std::span<const uint8_t> bytes, ByteOrderMark mark) {
    // The UTF-8 mark is three bytes long and is cut off here, while DecodeUtf16 skips its own
    // mark.
    return mark == ByteOrderMark::Utf8 ? DecodeUtf8(bytes.subspan(3)) : DecodeUtf16(bytes, mark);
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// One iconv descriptor from UTF-16LE into a code page; its shift state is written out before a
// replacement character and at the end, so stateful code pages stay well-formed.
class CodePageConverter {
public:
    // Naming the byte order as UTF-16LE means iconv expects no mark in the input, which matters
    // because characters are handed over one by one.
    explicit CodePageConverter(uint32_t codePage)
        : descriptor_(iconv_open(("CP" + std::to_string(codePage)).c_str(), "UTF-16LE")) {}
    ~CodePageConverter() {
        if (descriptor_ != NoConverter) {
            iconv_close(descriptor_);
        }
    }
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    bool IsOpen() const { return descriptor_ != NoConverter; }

    // Encodes one character of one or two units; false when the code page cannot hold it.
    bool Append(std::u16string_view character, std::string& out) {
        // Room for one surrogate pair. The units are split into bytes by hand, low byte first, so
        // the layout matches UTF-16LE whatever the byte order of the machine. A character longer
        // than two units would overrun the array.
        std::array<char, 4> in{};
        for (std::size_t i = 0; i < character.size(); ++i) {
            in[2 * i] = static_cast<char>(character[i] & 0xFF);
            in[2 * i + 1] = static_cast<char>(character[i] >> 8);
        }
        std::array<char, 16> encoded{};
        char* inPosition = in.data();
        std::size_t inLeft = 2 * character.size();
        char* outPosition = encoded.data();
        std::size_t outLeft = encoded.size();
        // A non-zero count means an irreversible (best-fit) mapping, which is refused as well.
        if (iconv(descriptor_, &inPosition, &inLeft, &outPosition, &outLeft) != 0 || inLeft != 0) {
            iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
            return false;
        }
        out.append(encoded.data(), outPosition);
        return true;
    }

    void EndShiftState(std::string& out) {
        std::array<char, 16> encoded{};
        char* outPosition = encoded.data();
        std::size_t outLeft = encoded.size();
        // With no input but an output buffer, iconv writes the bytes that lead back to the initial
        // shift state; a stateless code page yields none.
        if (iconv(descriptor_, nullptr, nullptr, &outPosition, &outLeft) != ConversionFailed) {
            out.append(encoded.data(), outPosition);
        }
    }

private:
    iconv_t descriptor_;
};

// The output must hold text.size() + 1 bytes. Zeros inside the text are copied too, since the
// length comes from the view.
void CopyWithZero(std::string_view text, char* output) {
    std::memcpy(output, text.data(), text.size());
    output[text.size()] = '\0';
}

} // namespace

// Input shorter than a mark does not match it, so empty input gives None.
ByteOrderMark MarkOf(std::span<const uint8_t> bytes) {
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) {
        return ByteOrderMark::Utf8;
    }
    if (StartsWith(bytes, {0xFF, 0xFE})) {
        return ByteOrderMark::Utf16LowFirst;
    }
    if (StartsWith(bytes, {0xFE, 0xFF})) {
        return ByteOrderMark::Utf16HighFirst;
    }
    return ByteOrderMark::None;
}

// The lead byte sets how many continuation bytes must follow. A byte that does not fit ends the
// sequence but stays unread, so it is decoded afresh as a lead: E2 82 41 gives U+FFFD and then
// "A".
std::u16string DecodeUtf8(std::span<const uint8_t> bytes) {
    std::u16string units;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const uint8_t lead = bytes[i++];
        if (lead < 0x80) {
            units.push_back(lead);
            continue;
        }
        // Allowed range of the first continuation byte, which rules out overlong forms, surrogates
        // and code points above U+10FFFF.
        uint8_t low = 0x80;
        uint8_t high = 0xBF;
        int following = 0;
        uint32_t codePoint = 0;
        // C0 and C1 are left out because they could only start overlong forms of characters below
        // 0x80; they reach the last branch, as do stray continuation bytes.
        if (lead >= 0xC2 && lead <= 0xDF) {
            following = 1;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            following = 2;
            codePoint = lead & 0x0F;
            // After E0 a byte below A0 would encode something under U+0800, and after ED a byte
            // above 9F would encode a surrogate.
            low = lead == 0xE0 ? 0xA0 : low;
            high = lead == 0xED ? 0x9F : high;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            following = 3;
            codePoint = lead & 0x07;
            low = lead == 0xF0 ? 0x90 : low;
            high = lead == 0xF4 ? 0x8F : high;
        } else {
            units.push_back(ReplacementCharacter);
            continue;
        }
        for (; following > 0; --following) {
            if (i >= bytes.size() || bytes[i] < low || bytes[i] > high) {
                break;
            }
            // Each continuation byte adds six bits. E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            codePoint = codePoint << 6 | (bytes[i++] & 0x3F);
            // The narrowed range holds for the first continuation byte only; later ones may be
            // anything from 80 to BF.
            low = 0x80;
            high = 0xBF;
        }
        if (following > 0) {
            units.push_back(ReplacementCharacter);
        } else {
            AppendCodePoint(units, codePoint);
        }
    }
    return units;
}

uint32_t EffectiveCodePage(uint32_t codePage) {
    switch (codePage) {
    case static_cast<uint32_t>(-1):
    case 0:
    case 2:
        return WesternCodePage;
    case 3:
        return CyrillicCodePage;
    // Page 1 also passes through here unchanged, so the caller still has to compare the result
    // with PlotterTableCodePage before using iconv.
    default:
        return codePage;
    }
}

std::optional<std::string> EncodeInCodePage(std::u16string_view units, uint32_t codePage, char replacement) {
    CodePageConverter converter(codePage);
    if (!converter.IsOpen()) {
        return std::nullopt;
    }
    // When there is no zero, find returns npos and substr keeps the whole text.
    units = units.substr(0, units.find(u'\0'));
    std::string out;
    for (std::size_t i = 0; i < units.size();) {
        // A valid pair is encoded as one character and so costs at most one replacement. A lone
        // surrogate goes in by itself, is refused by the converter and is replaced.
        const bool pair = IsHighSurrogate(units[i]) && i + 1 < units.size() && IsLowSurrogate(units[i + 1]);
        const std::size_t length = pair ? 2 : 1;
        if (!converter.Append(units.substr(i, length), out)) {
            converter.EndShiftState(out);
            out.push_back(replacement != '\0' ? replacement : CodePageDefaultChar);
        }
        i += length;
    }
    converter.EndShiftState(out);
    return out;
}

// Works unit by unit, so a surrogate pair is looked up as two separate units. The result has
// exactly as many bytes as there are units, which ConvertToPlotterCharSet relies on for its
// lengths.
std::string EncodeInPlotterTable(std::u16string_view units, char replacement) {
    std::string out;
    out.reserve(units.size());
    for (const char16_t unit : units) {
        const std::optional<uint8_t> plotterByte = PlotterByteOf(unit);
        out.push_back(plotterByte ? static_cast<char>(*plotterByte) : replacement);
    }
    return out;
}

int32_t ConvertToPlotterCharSet(const uint8_t* bytes, int32_t length, char replacement, uint32_t codePage,
                                char* output, uint32_t& outputLength) {
    // A negative length counts as empty input, which then takes the path without a mark.
    const std::span<const uint8_t> input(bytes, static_cast<std::size_t>(std::max(length, 0)));
    const ByteOrderMark mark = MarkOf(input);
    if (mark == ByteOrderMark::None) {
        std::copy(input.begin(), input.end(), reinterpret_cast<uint8_t*>(output));
        outputLength = static_cast<uint32_t>(input.size());
        return 0;
    }
    const std::u16string units = Decode(input, mark);
    // Set before the early returns, so both a lone mark and a missing converter report a length of
    // 0.
    outputLength = 0;
    if (units.empty()) {
        return 0;
    }
    const uint32_t target = EffectiveCodePage(codePage);
    if (target == PlotterTableCodePage) {
        CopyWithZero(EncodeInPlotterTable(units, replacement), output);
        outputLength = static_cast<uint32_t>(units.size());
        return mark == ByteOrderMark::Utf8 ? static_cast<int32_t>(units.size()) : 0;
    }
    const std::optional<std::string> encoded = EncodeInCodePage(units, target, replacement);
    if (!encoded) {
        return 0;
    }
    CopyWithZero(*encoded, output);
    outputLength = static_cast<uint32_t>(encoded->size());
    // The count includes the terminating zero, unlike outputLength: three encoded bytes give 3
    // there and 4 here.
    return static_cast<int32_t>(encoded->size() + 1);
}

int32_t GetClipboardUNIText(uint16_t* buffer, uint32_t& size) {
    const DesktopClipboard::Text text = DesktopClipboard::ReadText();
    // Returns before size is touched, so a caller asking for the length sees its 0 unchanged when
    // there is no text.
    if (text.error != 0 || !text.utf8)
        return text.error;
    const std::u16string units =
        DecodeUtf8({reinterpret_cast<const uint8_t*>(text.utf8->data()), text.utf8->size()});
    if (size == 0) {
        // The cap UINT32_MAX - 1 is even, so even a capped length is a whole number of units.
        size = static_cast<uint32_t>(std::min<std::size_t>(units.size() * 2, UINT32_MAX - 1));
        return 0;
    }
    // An odd size loses its last byte: 7 bytes make room for three units, two of text and the
    // zero.
    const std::size_t room = size / 2;
    if (room == 0)
        return 0;
    const std::size_t copied = std::min(units.size(), room - 1);
    std::copy_n(units.data(), copied, buffer);
    buffer[copied] = 0;
    return 0;
}

} // namespace TextConversion
