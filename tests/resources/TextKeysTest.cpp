// Every text key the program uses has a text in every language of the built language file.
//
// The keys come from two places:
// - a scan of the program's sources (every folder but tests, tools, the plotter library, typeinst,
//   platform, fuzz, bench and build trees) for these call forms with a literal key:
//     Messages::Show...("key", ...)            MessageText (ShowExtendedQuestion: both keys)
//     Captions.Lookup("key", ...)              the column of the collection named (also .Contains,
//     TextOf("key", Captions)                  MessageTexts, Others, ToolTipTexts)
//     SetDesignCaption(control, "key")         Caption
//     setObjectName("mnu..."/"popup...")       Caption under the menu key ("popup" read as "mnu"),
//                                              except the language entries and separators
// - the keys the code builds or holds in tables, taken from the code's own constants, and the error
//   boxes' keys, which Messages builds at run time.
// A key passed in a variable is not seen; give it one of the forms above, or add its table here.

#include "platform/db/DbConnection.h"
#include "shell/LanguageReport.h"
#include "shell/LanguageRules.h"
#include "shell/ProgramGlobals.h"
#include "shellwidgets/LanguageMenu.h"
#include "shellwidgets/LanguageWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

enum class Column { Caption, MessageText, Other, ToolTipText };

const char* ColumnName(Column column) {
    switch (column) {
    case Column::Caption:
        return "Caption";
    case Column::MessageText:
        return "MessageText";
    case Column::Other:
        return "Other";
    case Column::ToolTipText:
        return "ToolTipText";
    }
    return "";
}

Column ColumnOfCollection(const std::string& collection) {
    if (collection == "Captions") {
        return Column::Caption;
    }
    if (collection == "MessageTexts") {
        return Column::MessageText;
    }
    return collection == "Others" ? Column::Other : Column::ToolTipText;
}

std::string Folded(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

struct UsedKey {
    Column column;
    std::string key;
    std::string where; // file, or the table it comes from
    bool operator<(const UsedKey& other) const {
        return std::tie(column, key) < std::tie(other.column, other.key);
    }
};

const std::set<std::string> kSkippedFolders = {"tests", "tools", "plotlib", "typeinst", "platform",
                                               "fuzz",  "bench", "scripts", "cmake",    "resources"};

bool Skipped(const fs::path& folder) {
    const std::string name = folder.filename().string();
    return kSkippedFolders.count(name) != 0 || name.starts_with("build") || name.starts_with(".");
}

std::vector<fs::path> ProgramSources() {
    std::vector<fs::path> files;
    const fs::path root = NORVANE_SOURCE_DIR;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory() && Skipped(it->path())) {
            it.disable_recursion_pending();
        } else if (it->is_regular_file() &&
                   (it->path().extension() == ".cpp" || it->path().extension() == ".h")) {
            files.push_back(it->path());
        }
    }
    return files;
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsMenuSeparatorOrEntry(const std::string& name) {
    static const std::regex separator("Separator|Sep[0-9]*$");
    return name == Language::kLanguageEntryName || std::regex_search(name, separator);
}

void ScanFile(const fs::path& file, std::set<UsedKey>& keys) {
    const std::string text = Contents(file);
    const std::string where = fs::relative(file, NORVANE_SOURCE_DIR).string();
    static const std::regex message(
        R"re(\bShow(?:Message|MessageWith|OkCancelWith|Question|QuestionCancel|QuestionCancelWith|RetryCancel|Warning|WarningWith|WarningWithStyle|FailureWith)\s*\(\s*"([^"]*)")re");
    static const std::regex extended(R"re(\bShowExtendedQuestion\s*\(\s*"([^"]*)"\s*,\s*"([^"]*)")re");
    static const std::regex lookup(
        R"re(\b(Captions|MessageTexts|Others|ToolTipTexts)\s*\.\s*(?:Lookup|Contains)\s*\(\s*"([^"]*)")re");
    static const std::regex textOf(
        R"re(\bTextOf\s*\(\s*"([^"]*)"\s*,\s*(Captions|MessageTexts|Others|ToolTipTexts)\b)re");
    static const std::regex design(R"re(\bSetDesignCaption\s*\([^;"]*,\s*"([^"]*)"\s*\))re");
    static const std::regex menu(
        R"re(\bsetObjectName\s*\(\s*(?:[A-Za-z:]+\s*\(\s*)?"((?:mnu|popup|trvMenu)[A-Za-z0-9_]*)")re");

    const auto each = [&](const std::regex& pattern, auto add) {
        for (auto m = std::sregex_iterator(text.begin(), text.end(), pattern); m != std::sregex_iterator();
             ++m) {
            add(*m);
        }
    };
    each(message, [&](const std::smatch& m) { keys.insert({Column::MessageText, m[1], where}); });
    each(extended, [&](const std::smatch& m) {
        keys.insert({Column::MessageText, m[1], where});
        keys.insert({Column::MessageText, m[2], where});
    });
    each(lookup, [&](const std::smatch& m) { keys.insert({ColumnOfCollection(m[1]), m[2], where}); });
    each(textOf, [&](const std::smatch& m) { keys.insert({ColumnOfCollection(m[2]), m[1], where}); });
    each(design, [&](const std::smatch& m) { keys.insert({Column::Caption, m[1], where}); });
    each(menu, [&](const std::smatch& m) {
        if (!IsMenuSeparatorOrEntry(m[1])) {
            keys.insert({Column::Caption, Language::MenuKey(m.str(1)), where});
        }
    });
}

// The keys held in the code's tables, and those the error boxes build.
void AddTableKeys(std::set<UsedKey>& keys) {
    for (const std::string_view control : Language::kFormatBarControls) {
        keys.insert({Column::ToolTipText, std::string(control), "Language::kFormatBarControls"});
    }
    keys.insert({Column::ToolTipText, std::string(Language::kNoOfTagsControl), "Language::kNoOfTagsControl"});
    for (const std::string_view entry : Language::kPasteEntryKeys) {
        keys.insert({Column::Caption, std::string(entry), "Language::kPasteEntryKeys"});
    }
    keys.insert({Column::Caption, std::string(Language::kReportCaptionKey), "Language::kReportCaptionKey"});
    for (const Language::ReportLabel& label : Language::kReportLabels) {
        keys.insert({Column::Caption, std::string(label.key), "Language::kReportLabels"});
    }
    for (const char* other : {"errNumber", "errFunction", "errAdo"}) {
        keys.insert({Column::Other, other, "the error boxes"});
    }
    // The format toolbar's code-page variants of a font group: "codePage" and the code page.
    for (const char* codePage :
         {"1250", "1251", "1252", "1253", "1254", "1255", "1256", "1257", "1258", "65536"}) {
        keys.insert({Column::Other, std::string("codePage") + codePage, "the code-page list"});
    }
    keys.insert({Column::MessageText, "errPlotter", "the plotter error box"});
    // The plotter library's result codes -1 to -7.
    for (int code = 1; code <= 7; ++code) {
        keys.insert({Column::MessageText, "errPlotter0" + std::to_string(code), "the plotter error box"});
    }
}

// The keys with a text, per column, folded and trimmed as the collections hold them.
using TextKeys = std::map<Column, std::set<std::string>>;

std::map<std::string, TextKeys> LanguageTexts() {
    Db::Connection language;
    language.Open(fs::path(NORVANE_BIN_DIR) / "Language.mdb", Db::OpenMode::ReadOnly);
    std::map<std::string, TextKeys> texts;
    const Db::Rowset tables = language.Query("SELECT TableName FROM Languages");
    for (std::size_t row = 0; row < tables.RecordCount(); ++row) {
        const std::string table = tables.At(row, 0).Text();
        for (const Column column :
             {Column::Caption, Column::MessageText, Column::Other, Column::ToolTipText}) {
            const std::string name = ColumnName(column);
            const Db::Rowset keys =
                language.Query("SELECT TRIM(Control) FROM \"" + table + "\" WHERE " + name + " IS NOT NULL");
            for (std::size_t key = 0; key < keys.RecordCount(); ++key) {
                texts[table][column].insert(Folded(keys.At(key, 0).Text()));
            }
        }
    }
    return texts;
}

TEST(TextKeysTest, EveryKeyTheProgramUsesHasATextInEveryLanguage) {
    std::set<UsedKey> keys;
    for (const fs::path& file : ProgramSources()) {
        ScanFile(file, keys);
    }
    AddTableKeys(keys);
    const std::map<std::string, TextKeys> texts = LanguageTexts();
    ASSERT_GE(texts.size(), 2U);
    for (const UsedKey& used : keys) {
        for (const auto& [table, columns] : texts) {
            const auto found = columns.find(used.column);
            const bool present = found != columns.end() && found->second.count(Folded(used.key)) != 0;
            EXPECT_TRUE(present) << "\"" << used.key << "\" (" << used.where << ") has no "
                                 << ColumnName(used.column) << " in the language table " << table;
        }
    }
}

// The scan finds the keys in the forms it promises.
TEST(TextKeysTest, TheScanRecognisesEachCallForm) {
    const fs::path file = fs::temp_directory_path() / "norvane-text-keys-scan.cpp";
    std::ofstream(file) << R"cpp(
        Messages::ShowMessageWith("msgA", name);
        ShowExtendedQuestion("msgB", "msgC", x);
        Others.Lookup("othA", text);
        if (ToolTipTexts.Contains( "tipA")) {}
        TextOf("capA", Captions);
        Language::SetDesignCaption(*label, "capB");
        item->setObjectName(QStringLiteral("popupCapC"));
        item->setObjectName("mnuLanguages");
        item->setObjectName("mnuHelpSeparator");
        Captions.Lookup(key, text);
    )cpp";
    std::set<UsedKey> keys;
    ScanFile(file, keys);
    fs::remove(file);
    std::set<std::pair<Column, std::string>> found;
    for (const UsedKey& key : keys) {
        found.insert({key.column, key.key});
    }
    const std::set<std::pair<Column, std::string>> expected = {
        {Column::MessageText, "msgA"}, {Column::MessageText, "msgB"}, {Column::MessageText, "msgC"},
        {Column::Other, "othA"},       {Column::ToolTipText, "tipA"}, {Column::Caption, "capA"},
        {Column::Caption, "capB"},     {Column::Caption, "mnuCapC"},
    };
    EXPECT_EQ(found, expected);
}

} // namespace
