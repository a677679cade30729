/*
 * Puts the process-wide state that the update check reads into a known condition and clears it
 * again, so that no test sees what an earlier one left. A derived fixture or a test then names the
 * server through ConfigureServer, runs the check and reads the result with Log.
 */
#pragma once
// A test of the update check: the shell fixture, a small catalogue with UpdateInfo and Release rows
// open as conDatabase, and a fresh user data folder that receives WinInet.log.

#include "data/DataState.h"
#include "runtime/RuntimeState.h"
#include "runtime/WinInet.h"
#include "shell/FileAccessUserData.h"
#include "shell/ProgramGlobals.h"
#include "tests/platform/db/ScratchDb.h"
#include "tests/shell/ShellFixture.h"

#include <fstream>
#include <sstream>

class WinInetTestFixture : public ShellFixture {
protected:
    WinInetTestFixture() {
        const auto catalogue = folder.Path() / "Norvane.mdb";
        // The two dates let a test see that the later one is reported. NOCASE lets a program name
        // find its row however it is capitalised.
        TestDb::RunSql(catalogue, "CREATE TABLE Release (Release DATE NOT NULL PRIMARY KEY);"
                                  "INSERT INTO Release VALUES ('2026-06-01'), ('2026-11-20');"
                                  "CREATE TABLE UpdateInfo (ExeName TEXT COLLATE NOCASE, DirectoryName TEXT);"
                                  "INSERT INTO UpdateInfo VALUES ('norvane', '/updates/norvane');");
        conDatabase.Open(catalogue, Db::OpenMode::ReadOnly);
        UserDataFolder = folder.Path().string();
        UpdateState = {};
    }
    ~WinInetTestFixture() override {
        // The folder is a member and is destroyed after this body, so the catalogue file is closed
        // by then.
        conDatabase.Close();
        UserDataFolder.clear();
        UpdateState = {};
    }

    // Can be called again to replace the values, as tests do whose base constructor has already
    // set them.
    void ConfigureServer(const std::string& host, const std::string& account, const std::string& password) {
        machine->Set("SOFTWARE\\norvane", WinInet::kHostValue, host)
            .Set("SOFTWARE\\norvane", WinInet::kAccountValue, account)
            .Set("SOFTWARE\\norvane", WinInet::kPasswordValue, password);
    }

    std::filesystem::path LogFile() const { return folder.Path() / "WinInet.log"; }
    // A missing log gives an empty text, just as an empty log does. Whether the file exists has to
    // be checked through LogFile.
    std::string Log() const {
        std::ifstream in(LogFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TestDb::ScratchFolder folder;
};
