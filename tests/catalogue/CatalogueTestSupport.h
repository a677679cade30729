#pragma once
// Shared set-up of the catalogue's tests: the fixture catalogue and user library on temporary data
// files, the captions of the tree's roots, and the plotter project the dialog places into.

#include "tests/model/ModelTestSupport.h"

#include <cstdint>
#include <memory>

class CatalogueFilesTest : public ModelTest {
protected:
    void TearDown() override;

    // The fixture catalogue and user library open, the three roots' captions loaded, and a current
    // "Plotter A3" project whose base plate has `segments` segments (not made from a fixture).
    void UseCatalogue(int32_t segments);
    // The fixture user library alone open and the user library root's caption loaded.
    void UseUserLibrary();

    std::unique_ptr<TemporaryDataFiles> files;
};
