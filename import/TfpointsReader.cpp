/*
 * Decodes the file's bytes to UTF-8 and reads the resulting lines with a small line-based state
 * machine instead of an XML parser. ReadTfpoints tracks the section it expects next and passes one
 * shared LineSource to ReadFormats and ReadIdentifications, so each continues where the other
 * stopped. Failure has two ways out: Rejected is caught in ReadTfpoints and becomes false, while
 * an AppError travels on to the caller. After a false result the data may be partly filled.
 */
#include "import/TfpointsReader.h"

#include "platform/codepage/CodePage.h"
#include "platform/error/AppError.h"
#include "platform/registry/FoldedName.h"
#include "platform/registry/Trimmed.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace Import {

namespace {

constexpr size_t NotFound = std::string_view::npos;

std::string Between(std::string_view text, size_t first, size_t end) {
    return std::string(text.substr(first, end - first));
}

[[noreturn]] void RunTimeError(const std::string& what) {
    throw AppError(ErrInvalidProcedureCall, what);
}

// The reading stops: the file is of the wrong form.
struct Rejected {};

// The value of the attribute in double quotes after its name. With no quote after the name the
// search for the closing quote starts at the line's beginning, so a quote before the name ends the
// value there; no quote at all rejects the line.
std::string Attribute(std::string_view line, std::string_view name) {
    // In <Format format_id="F1"> the name is found at 8 and the quote at 18, so the value runs
    // from 19 up to 21: F1. A missing name is a run-time error, a missing quote only a rejection.
    const size_t p = Registry::FindFolded(line, name);
    if (p == NotFound)
        RunTimeError("No attribute " + std::string(name) + " in: " + std::string(line));
    const size_t quote = line.find('"', p);
    const size_t a = quote == NotFound ? 0 : quote + 1;
    const size_t b = line.find('"', a);
    if (b == NotFound)
        throw Rejected{};
    return Between(line, a, b);
}

// The text between the first ">" and the first "</" after it.
std::string ElementText(std::string_view line) {
    // The text comes back as written: entities are not decoded and inner blanks at the ends are
    // kept.
    const size_t close = line.find('>');
    const size_t a = close == NotFound ? 0 : close + 1;
    const size_t b = line.find("</", a);
    if (b == NotFound)
        throw Rejected{};
    return Between(line, a, b);
}

using FormatField = std::string TfpointsFormat::*;
struct FormatElement {
    std::string_view name;
    FormatField field;
};
// Adding an element means raising the array size too; a size larger than the list would leave
// entries with a null field pointer.
constexpr std::array<FormatElement, 14> FormatElements = {{
    {"FontType", &TfpointsFormat::FontType},
    {"FontHeight", &TfpointsFormat::FontHeight},
    {"FontWidth", &TfpointsFormat::FontWidth},
    {"FontStyle", &TfpointsFormat::FontStyle},
    {"FontAlignment", &TfpointsFormat::FontAlignment},
    {"AlignmentDistance", &TfpointsFormat::AlignmentDistance},
    {"Orientation", &TfpointsFormat::Orientation},
    {"LineDistance", &TfpointsFormat::LineDistance},
    {"SizeofPen", &TfpointsFormat::SizeofPen},
    {"PlottingSpeed", &TfpointsFormat::PlottingSpeed},
    {"EngravingTool", &TfpointsFormat::EngravingTool},
    {"EngravingSpeed", &TfpointsFormat::EngravingSpeed},
    {"RotationSpeed", &TfpointsFormat::RotationSpeed},
    {"ImmersionSpeed", &TfpointsFormat::ImmersionSpeed},
}};

// The field that "<" name suffix names.
FormatField FieldOf(std::string_view tag, std::string_view suffix) {
    // The length is compared first, which keeps tag[0] and the substr in range. It also makes the
    // match exact: a tag with an attribute is longer than any entry allows and is rejected.
    for (const FormatElement& element : FormatElements)
        if (tag.size() == element.name.size() + 1 + suffix.size() && tag[0] == '<' &&
            tag.substr(1, element.name.size()) == element.name && tag.ends_with(suffix))
            return element.field;
    throw Rejected{};
}

// The normalised, non-empty lines in turn.
class LineSource {
public:
    // Keeps a reference, so the vector must outlive the source.
    explicit LineSource(const std::vector<std::string>& lines) : lines_(lines) {}
    bool Next(std::string& line) {
        while (next_ < lines_.size()) {
            line = NormaliseLine(lines_[next_++]);
            if (!line.empty())
                return true;
        }
        return false;
    }

private:
    const std::vector<std::string>& lines_;
    size_t next_ = 1; // the declaration line is not looked at
};

// Reads the formats up to "</FormatList>"; false when the file ends inside the list.
bool ReadFormats(LineSource& source, TfpointsData& data) {
    data.Formats.clear();
    data.FormatIds.clear();
    std::string line;
    while (source.Next(line)) {
        if (line == "</FormatList>") {
            if (data.Formats.empty())
                throw Rejected{};
            return true;
        }
        if (!line.starts_with("<Format"))
            throw Rejected{};
        const std::string id = Attribute(line, "format_id");
        TfpointsFormat& format = data.Formats.emplace_back();
        bool closed = false;
        while (!closed && source.Next(line)) {
            if (line == "</Format>") {
                // Ids differing only in case count as the same. The id is added only when its
                // format closes, so after a successful read FormatIds and Formats have equal
                // length and share their indexes.
                if (data.FormatIndex(id))
                    RunTimeError("A second format of the id " + id);
                data.FormatIds.push_back(id);
                closed = true;
            } else if (line.find("/>") != NotFound) {
                // Turns "<FontType />" into "<FontType/>", the only form FieldOf accepts.
                std::erase(line, ' ');
                format.*FieldOf(line, "/>") = std::string();
            } else {
                const std::string value = ElementText(line);
                // Without a ">" the sum wraps round to 0, the tag is empty and FieldOf rejects it.
                format.*FieldOf(std::string_view(line).substr(0, line.find('>') + 1), ">") = value;
            }
        }
        if (!closed)
            return false;
    }
    return false;
}

// A header, branch or label element: its text and format id, both empty for an empty element.
void SplitElement(std::string_view raw, std::string& text, std::string& formatId) {
    text.clear();
    formatId.clear();
    if (raw.empty() || raw.find("/>") != NotFound)
        return;
    // A format id is optional; an element without one keeps its text and gets an empty id.
    const std::string id =
        Registry::FindFolded(raw, "format_id") != NotFound ? Attribute(raw, "format_id") : "";
    text = ElementText(raw);
    formatId = id;
}

// The three elements of a one-line identification, in the order header, branch, label.
void SplitOneLine(std::string_view line, std::string& header, std::string& branch, std::string& label) {
    // Each search starts at the previous hit, which enforces the order. A part reaches up to the
    // start of the next one, and NormaliseLine drops the blanks left between two elements.
    const size_t p = line.find("<Header");
    if (p == NotFound)
        RunTimeError("No <Header in: " + std::string(line));
    const size_t q = line.find("<Branch", p);
    if (q == NotFound)
        throw Rejected{};
    const size_t r = line.find("<Label", q);
    if (r == NotFound)
        throw Rejected{};
    const size_t end = line.find("</Identification>", r);
    header = NormaliseLine(line.substr(p, q - p));
    branch = NormaliseLine(line.substr(q, r - q));
    label = NormaliseLine(line.substr(r, end - r));
}

// Reads the identifications up to "</IdentificationList>"; false when the file ends inside the list.
bool ReadIdentifications(LineSource& source, TfpointsData& data) {
    data.Identifications.clear();
    std::string line;
    while (source.Next(line)) {
        if (line == "</IdentificationList>") {
            if (data.Identifications.empty())
                throw Rejected{};
            return true;
        }
        if (!line.starts_with("<Identification>"))
            throw Rejected{};
        std::string header, branch, label;
        bool ended = true;
        if (line.ends_with("</Identification>")) {
            SplitOneLine(line, header, branch, label);
        } else {
            ended = false;
            // Here the elements may come in any order; a repeated one replaces the earlier, and a
            // missing one stays empty.
            while (!ended && source.Next(line)) {
                if (line == "</Identification>")
                    ended = true;
                else if (line.starts_with("<Header"))
                    header = line;
                else if (line.starts_with("<Branch"))
                    branch = line;
                else if (line.starts_with("<Label"))
                    label = line;
                else
                    throw Rejected{};
            }
        }
        TfpointsIdentification& entry = data.Identifications.emplace_back();
        SplitElement(header, entry.Header, entry.HeaderFormatId);
        SplitElement(branch, entry.Branch, entry.BranchFormatId);
        SplitElement(label, entry.Label, entry.LabelFormatId);
        // The file ended inside this identification: what was read is kept as an entry, but the
        // list counts as unfinished.
        if (!ended)
            return false;
    }
    return false;
}

} // namespace

// Ids are compared without regard to case and the first match wins. The index is valid for Formats
// as well.
std::optional<size_t> TfpointsData::FormatIndex(std::string_view formatId) const {
    for (size_t i = 0; i < FormatIds.size(); ++i)
        if (Registry::EqualsFolded(FormatIds[i], formatId))
            return i;
    return std::nullopt;
}

std::string NormaliseLine(std::string_view line) {
    std::string result;
    result.reserve(line.size());
    // Tabs go everywhere, even inside a text: "A", tab, "B" becomes "AB". They go before the
    // trimming because a tab between leading spaces would otherwise shield those behind it. The
    // result is copied into a string since the trimmed view points into a local.
    std::copy_if(line.begin(), line.end(), std::back_inserter(result), [](char c) { return c != '\t'; });
    return std::string(Registry::TrimmedSpaces(result));
}

bool ReadTfpoints(const std::vector<std::string>& lines, TfpointsData& data) {
    data = TfpointsData();
    bool closed = false;
    bool formatsRead = false;
    bool identificationsRead = false;
    LineSource source(lines);
    // Names the section expected next, starting empty before "<Tfpoints>". A line that does not
    // fit the state ends the loop, so sections out of order make the read fail.
    std::string state;
    std::string line;
    try {
        while (source.Next(line)) {
            if (state.empty() && line == "<Tfpoints>") {
                state = "<Model>";
            } else if (state == "<Model>" && line.starts_with("<Model")) {
                data.ModelName = Attribute(line, "model_id");
                state = "<Newlinechar>";
            } else if (state == "<Newlinechar>" && line.starts_with("<Newlinechar>")) {
                constexpr size_t start = std::string_view("<Newlinechar>").size();
                const size_t end = Registry::FindFolded(line, "</Newlinechar>", start);
                if (end == NotFound)
                    break;
                data.NewLineMarker = Between(line, start, end);
                state = "<FormatList>";
            } else if (state == "<FormatList>" && line == "<FormatList>") {
                if (!ReadFormats(source, data))
                    break;
                formatsRead = true;
                state = "<IdentificationList>";
            } else if (state == "<IdentificationList>" && line == "<IdentificationList>") {
                if (!ReadIdentifications(source, data))
                    break;
                // The state stays as it is, so a second identification list would be read too and
                // replace the first.
                identificationsRead = true;
            } else if (line == "</Model>") {
                if (!source.Next(line) || line != "</Tfpoints>")
                    break;
                // The loop runs on, but a stray line after this only breaks out of it and does not
                // undo closed.
                closed = true;
            } else {
                break;
            }
        }
    } catch (const Rejected&) {
    }
    // A model closed before both lists were read holds nothing to import.
    return closed && formatsRead && identificationsRead;
}

// Picks the encoding in a fixed order: byte order mark, then the declaration in the first line,
// then a UTF-8 check, then the ANSI code page. The mark is cut off before decoding. Bytes that
// cannot be decoded become U+FFFD, written here as its three UTF-8 bytes.
std::string TfpointsText(std::string_view bytes, int32_t ansiCodePage) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return CodePage::Converter("UTF-8", "UTF-8").Lossy(bytes.substr(3), "\xEF\xBF\xBD");
    if (bytes.starts_with("\xFF\xFE"))
        return CodePage::Converter("UTF-16LE", "UTF-8").Lossy(bytes.substr(2), "\xEF\xBF\xBD");
    if (bytes.starts_with("\xFE\xFF"))
        return CodePage::Converter("UTF-16BE", "UTF-8").Lossy(bytes.substr(2), "\xEF\xBF\xBD");
    const std::string_view first = bytes.substr(0, bytes.find_first_of("\r\n"));
    const size_t name = Registry::FindFolded(first, "encoding=");
    // "encoding=" has 9 characters, so the opening quote is at name + 9 and the value starts at
    // name + 10. The size test comes first to keep that quote inside the line, and the closing
    // quote must be of the same kind.
    if (name != NotFound && name + 10 <= first.size() &&
        (first[name + 9] == '"' || first[name + 9] == '\'')) {
        const size_t end = first.find(first[name + 9], name + 10);
        if (end != NotFound) {
            const std::string encoding = Between(first, name + 10, end);
            try {
                return CodePage::Converter(encoding, "UTF-8").Lossy(bytes, "\xEF\xBF\xBD");
            } catch (const std::runtime_error&) {
                // An encoding iconv does not know: the bytes decide as without a declaration.
            }
        }
    }
    size_t failedAt = 0;
    // Used only if all bytes are valid UTF-8, which includes plain ASCII; otherwise they are read
    // in the ANSI code page.
    if (auto text = CodePage::Converter("UTF-8", "UTF-8").Checked(bytes, failedAt))
        return *text;
    return CodePage::ToUtf8Replacing(bytes, CodePage::UsableCodePage(ansiCodePage));
}

} // namespace Import
