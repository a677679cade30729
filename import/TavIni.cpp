#include "import/TavIni.h"

#include "import/TfpointsReader.h"
#include "platform/error/AppError.h"
#include "platform/error/QuotedText.h"

#include <string_view>

namespace Import {

namespace {

// The position of the ";" that ends the value starting at from.
size_t ValueEnd(const std::string& line, size_t from) {
    const size_t end = line.find(';', from);
    if (end == std::string::npos)
        throw AppError(ErrInvalidProcedureCall, "No \";\" after a value in TAV.ini: " + Quoted(line));
    return end;
}

// When the key stands right after the ";" at end, the value after it, and end moves to its ";".
void TakeValue(const std::string& line, std::string_view key, size_t& end, std::string& value) {
    if (line.compare(end + 1, key.size(), key) != 0)
        return;
    const size_t start = end + 1 + key.size();
    end = ValueEnd(line, start);
    value = line.substr(start, end - start);
}

} // namespace

std::optional<TavLabelNames> FindTavLabelNames(const std::vector<std::string>& lines,
                                               const std::string& elementName) {
    constexpr std::string_view ModelKey = "model=";
    for (const std::string& raw : lines) {
        const std::string line = NormaliseLine(raw);
        if (!line.starts_with(ModelKey))
            continue;
        size_t end = ValueEnd(line, ModelKey.size());
        if (line.compare(ModelKey.size(), end - ModelKey.size(), elementName) != 0 ||
            end - ModelKey.size() != elementName.size())
            continue;
        TavLabelNames names;
        TakeValue(line, "header=", end, names.Header);
        TakeValue(line, "branch=", end, names.Branch);
        TakeValue(line, "label=", end, names.Label);
        return names;
    }
    return std::nullopt;
}

} // namespace Import
