#pragma once
// The fixture of the view's tests over the built seed catalogue: copies of the built catalogue and
// user files opened for each test, which is skipped when they are not built.

#include "tests/model/ModelTestSupport.h"
#include "tests/platform/gdi/GuiApplication.h"

#include <filesystem>
#include <memory>

class SeedDataTest : public ModelTest {
protected:
    static inline const std::filesystem::path BinDir = NORVANE_BIN_DIR;

    // A derived set-up goes on only when this one did not skip the test (IsSkipped()).
    void SetUp() override {
        ModelTest::SetUp();
        if (!std::filesystem::exists(BinDir / "Norvane.mdb") || !std::filesystem::exists(BinDir / "User.mdb"))
            GTEST_SKIP() << "the data files are not built in " << BinDir;
        EnsureGuiApplication();
        files = std::make_unique<TemporaryDataFiles>(
            TemporaryDataFiles::Copies{BinDir / "Norvane.mdb", BinDir / "User.mdb"});
    }
    void TearDown() override {
        files.reset();
        ModelTest::TearDown();
    }

    std::unique_ptr<TemporaryDataFiles> files;
};
