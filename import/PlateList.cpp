/*
 * Joins the lines of a plate list into one text, cuts it into entries and reads the project
 * section from ini lines. HasPlateListFrame has to accept the text before PlateListReader walks
 * it, as the reader steps over the header's length without looking at it. Ask AtClosingTag before
 * each Next: the tag has no ":" of its own, so Next would throw on it.
 */
#include "import/PlateList.h"

#include "import/ImportIni.h"
#include "platform/error/AppError.h"
#include "platform/registry/FoldedName.h"
#include "platform/registry/Trimmed.h"

#include <utility>

namespace Import {

namespace {

constexpr std::string_view Header = "[PLATES]:";
constexpr std::string_view ClosingTag = "[/PLATES]";

std::string Value(std::string_view field) {
    // Only the first "=" divides: "A=B=C" gives "B=C".
    const size_t equals = field.find('=');
    return std::string(equals == std::string_view::npos ? field
                                                        : Registry::TrimmedSpaces(field.substr(equals + 1)));
}

} // namespace

std::string PlateListText(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines)
        joined += line;
    std::string text;
    text.reserve(joined.size());
    for (size_t i = 0; i < joined.size(); ++i) {
        // Runs on the joined text, so a pair split over two lines goes too; a CR or LF alone
        // stays.
        if (joined[i] == '\r' && i + 1 < joined.size() && joined[i + 1] == '\n')
            ++i;
        else
            text += joined[i];
    }
    return std::string(Registry::TrimmedSpaces(text));
}

bool HasPlateListFrame(const std::string& text) {
    const std::string upper = Registry::UpperAscii(text);
    return upper.starts_with(Header) && upper.ends_with(ClosingTag);
}

std::string PlateEntry::Field(std::size_t number) const {
    return number >= 1 && number <= fields.size() ? fields[number - 1] : std::string();
}

PlateListReader::PlateListReader(std::string text) : text_(std::move(text)), position_(Header.size()) {}

bool PlateListReader::AtClosingTag() const {
    // A text shorter than the header puts the position past its end, where substr would throw.
    return position_ <= text_.size() &&
           Registry::EqualsFolded(std::string_view(text_).substr(position_, ClosingTag.size()), ClosingTag);
}

PlateEntry PlateListReader::Next() {
    const size_t end = position_ <= text_.size() ? text_.find(':', position_) : std::string::npos;
    if (end == std::string::npos)
        throw AppError(ErrInvalidProcedureCall, "A plate entry without its closing \":\" at character " +
                                                    std::to_string(position_ + 1));
    const std::string_view entry = std::string_view(text_).substr(position_, end - position_);
    position_ = end + 1;
    PlateEntry plate;
    size_t start = entry.find(';');
    // Without a ";" start is npos: the whole entry is the name and the loop below does not run.
    plate.elementName = std::string(Registry::TrimmedSpaces(entry.substr(0, start)));
    // "P1;A=3;;B" gives the name "P1" and the fields "3", "" and "B"; an empty field keeps its
    // place, so later numbers do not shift.
    while (start != std::string_view::npos && plate.fields.size() < MaxPlateFields) {
        const size_t next = entry.find(';', start + 1);
        plate.fields.push_back(Value(entry.substr(
            start + 1, next == std::string_view::npos ? std::string_view::npos : next - start - 1)));
        start = next;
    }
    return plate;
}

std::optional<ProjectInfo> ReadProjectSection(const std::vector<std::string>& lines) {
    size_t next = KeySectionBody(lines, 0, "[PROJECT]");
    ProjectInfo info;
    // The two keys may stand in either order.
    for (int k = 0; k < 2; ++k) {
        const auto [key, rawValue] = NextKeyValue(lines, next);
        const std::string value(Registry::TrimmedSpaces(rawValue));
        if (key == "BasePlateName")
            info.basePlateName = value;
        else if (key == "ManufacturerName")
            info.manufacturerName = value;
        else
            return std::nullopt;
    }
    return info;
}

} // namespace Import
