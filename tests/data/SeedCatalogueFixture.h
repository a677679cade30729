#pragma once
// A test on temporary copies of the catalogue, devices and manufacturer files the build made, with
// the installed fonts and the symbol fonts under the test's control and the error box recorded.

#include "data/DataState.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "shell/FontsPlatform.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/platform/db/ScratchDb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class SeedCatalogueTest : public ::testing::Test {
protected:
    SeedCatalogueTest() {
        for (const char* file : {"Norvane.mdb", "Devices.mdb", "Manufacturer.mdb"})
            std::filesystem::copy_file(std::filesystem::path(NORVANE_BIN_DIR) / file, folder.Path() / file);
        Fonts::PlatformFontSources sources;
        sources.installedFonts = [this] { return installedFonts; };
        Fonts::InstallPlatformSources(std::move(sources));
        OemSymbolFont = {};
        UserSymbolFont = {};
        Others.Add("errFunction", "Error in");
        Others.Add("errNumber", "Error");
    }
    ~SeedCatalogueTest() override {
        for (Db::Connection* connection : {&conDatabase, &conDevices, &conManufacturer})
            connection->Close();
        Fonts::InstallPlatformSources({});
        OemSymbolFont = {};
        UserSymbolFont = {};
        Others.Clear();
    }

    std::filesystem::path File(const char* name) const { return folder.Path() / name; }
    // Runs a script of tests/fixtures/lookups on the file of the folder (made when missing), before it
    // is opened.
    void Change(const char* file, const char* script) const {
        std::ifstream in(std::filesystem::path(NORVANE_FIXTURES) / "lookups" / script);
        std::ostringstream sql;
        sql << in.rdbuf();
        ASSERT_FALSE(sql.str().empty()) << script;
        TestDb::RunSql(File(file), sql.str());
    }
    void Open(const char* catalogue = "Norvane.mdb", const char* manufacturer = "Manufacturer.mdb") {
        conDatabase.Open(File(catalogue), Db::OpenMode::ReadOnly);
        conDevices.Open(File("Devices.mdb"), Db::OpenMode::ReadOnly);
        conManufacturer.Open(File(manufacturer), Db::OpenMode::ReadOnly);
    }
    static void MakeSymbolFont(SymbolFontSettings& font, const char* name, int32_t width = 80,
                               int32_t capitalHeight = 80) {
        font = {true, name, 10, width, capitalHeight};
    }
    // The titles of the error boxes shown so far.
    std::vector<std::string> BoxTitles() const {
        std::vector<std::string> titles;
        for (const Dialogs::MessageBoxRequest& box : dialogs.messageBox->Asked())
            titles.push_back(box.title);
        return titles;
    }

    TestDb::ScratchFolder folder;
    Dialogs::ScriptedDialogs dialogs;
    // As the program sees them: the system's faces and the screen faces of the plotter fonts it added.
    std::vector<std::string> installedFonts{"DejaVu Sans",  "Noto Sans",         "Norvane Block Light",
                                            "Norvane HP 2", "Norvane Times Pen", "Norvane ISO 3098 tr"};
};
