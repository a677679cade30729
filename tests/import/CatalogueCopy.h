#pragma once
// The built data files for the import tests: a copy of the catalogue with the test's rows added,
// opened with a copy of the user file as conDatabase and conUser.

#include "tests/model/ModelTestSupport.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ImportTesting {

// Whether the data files are built in the bin folder.
bool DataFilesBuilt();
// The catalogue copied into folder with the statements run on it, and the user file copied.
std::unique_ptr<TemporaryDataFiles> CatalogueCopyWith(const std::filesystem::path& folder,
                                                      const std::vector<std::string>& statements);

} // namespace ImportTesting
