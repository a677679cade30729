#include "import/TextDecoding.h"

#include "platform/codepage/CodePage.h"

namespace Import {

namespace {

// Whether the bytes are UTF-8 with at least one character beyond ASCII.
bool IsUtf8Beyond7Bit(std::string_view bytes) {
    bool beyond = false;
    for (size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        size_t length = 1;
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
    return beyond;
}

} // namespace

std::string FromUtf8(std::string_view text, int32_t fontCodePage) {
    return CodePage::FromUtf8Lossy(text, CodePage::UsableCodePage(fontCodePage));
}

std::string DecodeText(std::string_view bytes, const CodePages& codePages) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    if (IsUtf8Beyond7Bit(bytes))
        return FromUtf8(bytes, codePages.font);
    return FromAnsi(bytes, codePages);
}

std::string FromAnsi(std::string_view bytes, const CodePages& codePages) {
    const int32_t file = CodePage::UsableCodePage(codePages.file);
    const int32_t font = CodePage::UsableCodePage(codePages.font);
    if (file == font)
        return std::string(bytes);
    return CodePage::FromUtf8Lossy(CodePage::ToUtf8Lossy(bytes, file), font);
}

} // namespace Import
