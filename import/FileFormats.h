#pragma once
// The file format of an import: that of its ending (MarkingEditorRules::KnownImportFormat); every
// other ending is text.

#include "markingeditor/MarkingEditorImport.h"

#include <string>

namespace Import {

using FileFormat = MarkingEditorRules::ImportFormat;
FileFormat FormatOf(const std::string& path);

} // namespace Import
