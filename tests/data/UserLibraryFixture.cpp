/*
 * Opens a private copy of the built catalogue and user files on two global connections and turns
 * query results into text that tests can compare. The snapshot and the single-value helper both
 * read through the row helper, so Null looks the same in each. Connections, texts and designer
 * settings are globals, so set-up has to run before a helper queries them and tear-down closes and
 * clears what it filled.
 */
#include "tests/data/UserLibraryFixture.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

namespace fs = std::filesystem;

// The designer kind and design area are reset here because TearDown leaves them as the test set
// them.
void UserLibraryTest::SetUp() {
    const fs::path bin = NORVANE_BIN_DIR;
    fs::copy_file(bin / "Norvane.mdb", folder.Path() / "Norvane.mdb");
    fs::copy_file(bin / "User.mdb", folder.Path() / "User.mdb");
    conDatabase.Open(folder.Path() / "Norvane.mdb", Db::OpenMode::ReadWrite);
    conUser.Open(folder.Path() / "User.mdb", Db::OpenMode::ReadWrite);
    Others.Add("errNumber", "Error");
    Others.Add("errFunction", "Error in");
    Others.Add("trvManufacturer03", "My elements");
    MessageTexts.Add("msg042", "The label * exists already.");
    MessageTexts.Add("msg045", "The catalogue holds * already.");
    DesignerKind = DesignerNone;
    CurrentDesignRect = {};
}

void UserLibraryTest::TearDown() {
    conDatabase.Close();
    conUser.Close();
    Others.Clear();
    MessageTexts.Clear();
}

TextRows UserLibraryTest::Rows(const Db::Connection& connection, const std::string& sql,
                               const Db::Params& params) {
    const Db::Rowset rowset = connection.Query(sql, params);
    TextRows rows;
    for (std::size_t r = 0; r < rowset.RecordCount(); ++r) {
        std::vector<std::string> row;
        for (std::size_t f = 0; f < rowset.FieldCount(); ++f)
            row.push_back(rowset.At(r, f).IsNull() ? "<null>" : Db::ToText(rowset.At(r, f)));
        rows.push_back(row);
    }
    return rows;
}

std::string UserLibraryTest::Single(const Db::Connection& connection, const std::string& sql,
                                    const Db::Params& params) {
    const TextRows rows = Rows(connection, sql, params);
    return rows.empty() || rows[0].empty() ? std::string("<none>") : rows[0][0];
}

// The {"table", name} row keeps an empty table visible, and the fixed orders make two snapshots
// comparable with ==.
TextRows UserLibraryTest::UserSnapshot() {
    TextRows all;
    for (const auto& table :
         Rows(conUser, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        all.push_back({"table", table[0]});
        for (auto& row : Rows(conUser, "SELECT * FROM [" + table[0] + "] ORDER BY rowid"))
            all.push_back(row);
    }
    return all;
}

std::string UserLibraryTest::ErrorTitle(const std::string& location) {
    return "Error in " + location;
}

LabelGroupParameter UserLibraryTest::TagGroup(const std::string& name, int32_t left, int32_t top) {
    LabelGroupParameter group;
    group.LabelName = name;
    group.LabelType = "Tag";
    group.Width = 10000;
    group.Height = 5000;
    group.HCount = 2;
    group.VCount = 3;
    group.Left = left;
    group.Top = top;
    return group;
}
