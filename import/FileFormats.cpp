#include "import/FileFormats.h"

#include "markingeditor/MarkingEditorImport.h"

#include <array>
#include <string_view>
#include <utility>

namespace Import {

namespace {

constexpr std::array<std::pair<std::string_view, FileFormat>, 8> Endings = {{
    {".XLS", FileFormat::Xls},
    {"XLSX", FileFormat::Xlsx},
    {".CSV", FileFormat::Csv},
    {".DOC", FileFormat::Doc},
    {"DOCX", FileFormat::Docx},
    {".MDB", FileFormat::Mdb},
    {".NVP", FileFormat::Nvp},
    {"WSCX", FileFormat::Wscx},
}};

} // namespace

FileFormat FormatOf(const std::string& path) {
    const std::string ending = MarkingEditorRules::ImportEnding(path);
    for (const auto& [text, format] : Endings)
        if (ending == text)
            return format;
    return FileFormat::Text;
}

} // namespace Import
