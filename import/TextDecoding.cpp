/*
 * Brings text from outside into the font's code page. A decoder settles at construction which of
 * three ways its pieces take: copied as they are, from UTF-8, or from the ANSI code page through
 * UTF-8. Decode then follows that choice for each piece and adds up the characters lost until
 * TakeLeftOut fetches and clears the count.
 */
#include "import/TextDecoding.h"

#include "platform/codepage/CodePage.h"

#include <limits>

namespace Import {

namespace {

// Whether the bytes are UTF-8 with at least one character beyond ASCII.
bool IsUtf8Beyond7Bit(std::string_view bytes) {
    bool beyond = false;
    for (size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        size_t length = 1;
        // Bytes 0x80 to 0xC1 and those from 0xF5 on can start no UTF-8 character, so meeting one
        // as a lead settles the answer. An ANSI "é" (0xE9) passes as a lead of three but fails
        // when a plain letter follows it.
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4;
        else
            return false;
        if (i + length > bytes.size())
            return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        beyond = beyond || length > 1;
        i += length;
    }
    // Pure ASCII gives false and so takes the ANSI way.
    return beyond;
}

} // namespace

std::string FromUtf8(std::string_view text, int32_t fontCodePage) {
    return CodePage::FromUtf8Lossy(text, CodePage::UsableCodePage(fontCodePage));
}

std::string FromUtf8(std::string_view text, int32_t fontCodePage, CodePage::LossyTake& take) {
    return CodePage::FromUtf8Lossy(text, CodePage::UsableCodePage(fontCodePage), take);
}

std::string_view WithoutByteOrderMark(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    return bytes;
}

TextDecoder::TextDecoder(std::string_view bytes, const CodePages& codePages)
    : toFont_("UTF-8", CodePage::CharsetOf(CodePage::UsableCodePage(codePages.font))) {
    if (!IsUtf8Beyond7Bit(bytes))
        FromAnsi(codePages);
}

TextDecoder::TextDecoder(const CodePages& codePages)
    : toFont_("UTF-8", CodePage::CharsetOf(CodePage::UsableCodePage(codePages.font))) {
    FromAnsi(codePages);
}

void TextDecoder::FromAnsi(const CodePages& codePages) {
    const int32_t file = CodePage::UsableCodePage(codePages.file);
    // Compared after UsableCodePage on both sides, so two different numbers that resolve to the
    // same code page still take the plain copy.
    same_ = file == CodePage::UsableCodePage(codePages.font);
    if (!same_)
        fromAnsi_.emplace(CodePage::CharsetOf(file), "UTF-8");
}

// Leaves same_ false and fromAnsi_ empty, which makes Decode read its pieces as UTF-8.
TextDecoder::TextDecoder(int32_t fontCodePage)
    : toFont_("UTF-8", CodePage::CharsetOf(CodePage::UsableCodePage(fontCodePage))) {}

std::string TextDecoder::Decode(std::string_view piece, std::size_t enough) {
    // One byte more than enough is kept, so that the caller can still see that the piece was too
    // long. Comparing first keeps enough + 1 from wrapping at the default bound.
    if (same_)
        return std::string(piece.substr(0, enough < piece.size() ? enough + 1 : piece.size()));
    // The font's code pages take one byte a character; in UTF-8 a character of an ANSI code page
    // takes at most three.
    constexpr std::size_t unbounded = std::numeric_limits<std::size_t>::max();
    // For an enough of 10 the first step may give 3 * 11 = 33 bytes, which hold at least 11
    // characters. The test against a quarter of the range keeps the product from overflowing.
    CodePage::LossyTake ansi{0, enough < unbounded / 4 ? 3 * (enough + 1) : unbounded};
    CodePage::LossyTake take{0, enough};
    std::string text = fromAnsi_ ? toFont_.Lossy(fromAnsi_->Lossy(piece, {}, ansi), {}, take)
                                 : toFont_.Lossy(piece, {}, take);
    leftOut_ += ansi.leftOut + take.leftOut;
    return text;
}

} // namespace Import
