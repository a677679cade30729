#include "model/ClipboardText.h"

#include "data/Connections.h"
#include "shell/AppError.h"
#include "shell/Messages.h"
#include "shell/Win32Api.h"

#include <iconv.h>

#include <cerrno>
#include <charconv>

namespace project {

namespace {

constexpr int32_t DefaultCodePage = 1252;

bool IsWindowsCodePage(int32_t codePage) {
    return codePage == 874 || (codePage >= 1250 && codePage <= 1258);
}

// Converts with iconv, leaving out each input byte that cannot be converted.
std::string Convert(const std::string& input, const std::string& from, const std::string& to) {
    iconv_t converter = iconv_open(to.c_str(), from.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        throw AppError(ErrInvalidProcedureCall, "No conversion from " + from + " to " + to);
    std::string output;
    std::string buffer = input;
    char* in = buffer.data();
    std::size_t inLeft = buffer.size();
    char chunk[256];
    while (inLeft > 0) {
        char* out = chunk;
        std::size_t outLeft = sizeof chunk;
        const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
        output.append(chunk, static_cast<std::size_t>(out - chunk));
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // EILSEQ: no such character in the target, or a broken sequence; EINVAL: a cut one.
            do {
                ++in;
                --inLeft;
            } while (from == "UTF-8" && inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
        }
    }
    iconv_close(converter);
    return output;
}

std::string CharsetOf(int32_t codePage) {
    return "CP" + std::to_string(codePage);
}

} // namespace

bool RunClipboardStep(const std::function<Clipboard::Status()>& step) {
    switch (Clipboard::RetryWhileBusy(step)) {
    case Clipboard::Status::Ok:
        return true;
    case Clipboard::Status::Busy:
        Messages::ShowMessage("msg152");
        return false;
    case Clipboard::Status::Failed:
        break;
    }
    throw AppError(ErrCannotOpenClipboard, "Can't open Clipboard");
}

int32_t ConfiguredAnsiCodePage() {
    constexpr int32_t kDefaultAnsiCodePage = 1252;
    const std::string value = Win32Api::GetProgramValue("AnsiCodePage");
    int32_t codePage = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), codePage);
    if (error != std::errc() || end != value.data() + value.size() || codePage <= 0) {
        return kDefaultAnsiCodePage;
    }
    return codePage;
}

int32_t CodePageOfFont(const std::string& fontName) {
    const Db::Rowset rows = conDatabase.Query("SELECT CodePage FROM Fonts WHERE FontName = ? OR TtfName = ?",
                                              {fontName, fontName});
    const int32_t codePage = rows.Empty() ? DefaultCodePage : Db::ToInt32(rows.At(0, 0));
    return IsWindowsCodePage(codePage) ? codePage : DefaultCodePage;
}

std::string CodePageToUtf8(const std::string& bytes, int32_t codePage) {
    return Convert(bytes, CharsetOf(codePage), "UTF-8");
}

std::string Utf8ToCodePage(const std::string& text, int32_t codePage) {
    return Convert(text, "UTF-8", CharsetOf(codePage));
}

std::vector<std::string> SplitClipboardText(const std::string& text) {
    std::vector<std::string> pieces;
    std::string piece;
    bool lineEnded = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n' || c == '\t') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            pieces.push_back(std::move(piece));
            piece.clear();
            lineEnded = true;
        } else if (static_cast<unsigned char>(c) >= 32) {
            piece += c;
            lineEnded = false;
        }
    }
    if (!lineEnded)
        pieces.push_back(std::move(piece));
    return pieces;
}

} // namespace project
