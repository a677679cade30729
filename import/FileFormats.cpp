/*
 * Maps a path to its import format, falling back to text.
 */
#include "import/FileFormats.h"

namespace Import {

FileFormat FormatOf(const std::string& path) {
    return MarkingEditorRules::KnownImportFormat(path).value_or(FileFormat::Text);
}

} // namespace Import
