#pragma once
// Test frame for the user-library statements: copies of the built catalogue and user files in a
// scratch folder, open on conDatabase (read-write, as with transfer enabled) and conUser, scripted
// message boxes, and the texts the boxes are checked by.

#include "data/DesignerState.h"
#include "platform/db/DbConnection.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/platform/db/ScratchDb.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using TextRows = std::vector<std::vector<std::string>>;

class UserLibraryTest : public ::testing::Test {
public:
    // Every row of the query, each field as text, "<null>" for Null.
    static TextRows Rows(const Db::Connection& connection, const std::string& sql,
                         const Db::Params& params = {});
    static std::string Single(const Db::Connection& connection, const std::string& sql,
                              const Db::Params& params = {});
    // The whole content of the user file's tables, for "unchanged" checks.
    static TextRows UserSnapshot();

    // The title of an error box shown under the location, and the text of a box by key.
    static std::string ErrorTitle(const std::string& location);
    // A group of 2 x 3 tags of 10 x 5 mm at (left, top), the rest left at the defaults.
    static LabelGroupParameter TagGroup(const std::string& name, int32_t left, int32_t top);

protected:
    void SetUp() override;
    void TearDown() override;
    const std::vector<Dialogs::MessageBoxRequest>& Boxes() const { return dialogs.messageBox->Asked(); }

    TestDb::ScratchFolder folder;
    Dialogs::ScriptedDialogs dialogs;
};
