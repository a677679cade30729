/*
 * Tests of the support plate finder and its report on the built catalogue, opened read-only. Apart
 * from one test that opens the real window, they drive the Finder directly and look at its state
 * after each call: the rows in its navigator, the elements of the current row, the caption and
 * whether printing is enabled. The report gets its rows through the finder's filter, and its
 * layout is checked in the text of a printed PDF. The fixture numbers and element names expected
 * are the catalogue's own, so a change to its contents changes them too.
 */
#include "printing/PrintingState.h"
#include "printing/SupportPlateFinder.h"

#include "data/DataState.h"
#include "platform/printer/Printers.h"
#include "platform/registry/MachineSettings.h"
#include "platform/registry/MachineSettingsMemory.h"
#include "printing/SupportPlateReport.h"
#include "printing/frmSupportPlates.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "shell/Win32Api.h"
#include "tests/data/BuiltEnglishTexts.h"
#include "tests/platform/printer/PdfProbe.h"
#include "tests/platform/spool/SpoolTestSupport.h"
#include "tests/printing/PrintTestSupport.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

using SupportPlates::Finder;
using SupportPlates::Move;

class SupportPlatesTest : public PrintTest {
protected:
    // The texts are set here so that the expected captions are known: "Record" and "of" make up
    // "Record 1 of 10", and the cmbManufacturer text becomes entry 0 of the manufacturers.
    void SetUp() override {
        PrintTest::SetUp();
        conDatabase.Open(std::filesystem::path(NORVANE_BIN_DIR) / "Norvane.mdb", Db::OpenMode::ReadOnly);
        Others.Add("cmbManufacturer", "All manufacturers");
        Others.Add("adoRecordNo", "Record");
        Others.Add("adoRecordCount", "of");
        MessageTexts.Clear();
        MessageTexts.Add("msg002", "Nothing was found.");
        Captions.Clear();
        Captions.Add("rptSupportPlates", "Support plates");
        Captions.Add("lblID", "Fixture");
        Captions.Add("lblSupportPlate", "Support plate");
        Captions.Add("lblElement", "Elements");
        Captions.Add("lblPage", "Page");
    }
    // A test may have set the export hook to a lambda that refers to its own local vector, so the
    // hook is emptied before the next test can call it.
    void TearDown() override {
        conDatabase.Close();
        SupportPlates::ExportByDialog = nullptr;
        PrintTest::TearDown();
    }
    static std::vector<int32_t> Fixtures(const Finder& finder) {
        std::vector<int32_t> fixtures;
        // Walks a copy, so the finder under test keeps its current row. The walk ends when
        // Current() gives null behind the last row, and a row without a fixture code is listed as
        // -1.
        Finder copy = finder;
        copy.navigator.First();
        while (const SupportPlates::PlateRow* row = copy.navigator.Current()) {
            fixtures.push_back(row->fixtureId.value_or(-1));
            copy.navigator.Next();
        }
        return fixtures;
    }
    static std::vector<std::string> ElementNames(const Finder& finder) {
        std::vector<std::string> names;
        for (const SupportPlates::ElementRow& row : finder.elements) {
            names.push_back(row.manufacturer + "/" + row.element);
        }
        return names;
    }
};

TEST_F(SupportPlatesTest, OpeningListsEveryPlateAndTheFirstPlatesElements) {
    Finder finder;
    finder.Open();
    ASSERT_GE(finder.manufacturers.size(), 2U);
    EXPECT_EQ(finder.manufacturers[0], "All manufacturers");
    // By name, the numbers in the names by their value: "Support plate 48" before "Support plate 128".
    EXPECT_EQ(Fixtures(finder), (std::vector<int32_t>{48, 50, 128, 129, 130, 131, 132, 133, 134, 135}));
    EXPECT_EQ(finder.caption, "Record 1 of 10");
    EXPECT_TRUE(finder.printEnabled);
    // The elements are those of the current row, here plate 48.
    EXPECT_EQ(ElementNames(finder), (std::vector<std::string>{"Kestrel Terminals/KT 10x5 tag"}));
}

TEST_F(SupportPlatesTest, SearchesByPlateAndByElementName) {
    Finder finder;
    finder.Open();
    finder.Search(true); // an empty box does nothing
    EXPECT_TRUE(dialogs->messageBox->Asked().empty());
    finder.searchText = "engraver)";
    finder.Search(true);
    // The text may stand anywhere in the name, not only at its start: five of the ten names
    // contain it.
    EXPECT_EQ(Fixtures(finder), (std::vector<int32_t>{50, 129, 131, 133, 135}));
    finder.searchText = "Support";
    finder.Search(true);
    EXPECT_EQ(Fixtures(finder).size(), 10U) << "at the start of the name";
    // Capitals find "TW round 30", so letter case does not count.
    finder.searchText = "ROUND";
    finder.Search(false);
    EXPECT_EQ(Fixtures(finder), (std::vector<int32_t>{134, 135}));
    EXPECT_EQ(ElementNames(finder), (std::vector<std::string>{"Tamsin Wire/TW round 30"}));
    EXPECT_TRUE(dialogs->messageBox->Asked().empty());

    // Pasted into a query as it stands, the second text would end the quoted value early. Taken as
    // plain text it finds nothing, just like the first.
    for (const char* nothing : {"no such plate", "x%' OR 1=1 --"}) {
        finder.searchText = nothing;
        finder.Search(true);
        EXPECT_TRUE(Fixtures(finder).empty()) << nothing;
        EXPECT_TRUE(finder.elements.empty());
        EXPECT_FALSE(finder.printEnabled);
        EXPECT_EQ(dialogs->messageBox->Asked().back().text, "Nothing was found.");
    }
    // One box for each of the two searches without a result, and none for the searches that found
    // plates.
    EXPECT_EQ(dialogs->messageBox->Asked().size(), 2U) << "no SQL error box";
}

TEST_F(SupportPlatesTest, AManufacturerRestrictsAndEntryZeroListsAllAgain) {
    Finder finder;
    finder.Open();
    const auto tamsin = std::find(finder.manufacturers.begin(), finder.manufacturers.end(), "Tamsin Wire");
    ASSERT_NE(tamsin, finder.manufacturers.end());
    finder.searchText = "round";
    finder.Search(false);
    // The argument is the position in the manufacturers list. The change also drops the element
    // search made before: with "round" still in force, only 134 and 135 of these four plates would
    // be listed.
    finder.ManufacturerChanged(static_cast<int32_t>(tamsin - finder.manufacturers.begin()));
    EXPECT_EQ(finder.searchText, "");
    EXPECT_EQ(finder.rememberedElementText, "");
    EXPECT_EQ(Fixtures(finder), (std::vector<int32_t>{132, 133, 134, 135}));
    finder.ManufacturerChanged(0);
    EXPECT_EQ(Fixtures(finder).size(), 10U);
}

TEST_F(SupportPlatesTest, StepsBeforeTheFirstAndPastTheLastRow) {
    Finder finder;
    finder.Open();
    // In front of the first row there is one position without a current row. Elements and printing
    // go away there, and a single step forward brings back record 1.
    finder.Navigate(Move::Previous);
    EXPECT_EQ(finder.caption, "BOF");
    EXPECT_FALSE(finder.printEnabled);
    EXPECT_TRUE(finder.elements.empty());
    finder.Navigate(Move::Next);
    EXPECT_EQ(finder.caption, "Record 1 of 10");
    finder.Navigate(Move::Last);
    EXPECT_EQ(finder.caption, "Record 10 of 10");
    EXPECT_EQ(ElementNames(finder), (std::vector<std::string>{"Tamsin Wire/TW round 30"}));
    finder.Navigate(Move::Next);
    EXPECT_EQ(finder.caption, "EOF");
    EXPECT_FALSE(finder.printEnabled);

    // Replaces the catalogue's rows with a single one that has no fixture code; Requery then
    // refreshes the rest from it. Printing stays enabled because there is a current row, even
    // though that row lists no elements.
    finder.navigator.Reset({SupportPlates::PlateRow{std::nullopt, "No fixture"}});
    finder.Navigate(Move::Requery);
    EXPECT_TRUE(finder.elements.empty()) << "a Null fixture code lists nothing";
    EXPECT_TRUE(finder.printEnabled);
}

TEST_F(SupportPlatesTest, TheExportButtonFollowsTransferAndExportsTheSelection) {
    struct Case {
        const char* value;
        bool visible;
    };
    // A null value here means that the setting is missing altogether. Only 1, -1 and True show the
    // button; another number such as 2, or a word such as yes, does not.
    for (const Case& test : std::vector<Case>{{nullptr, false},
                                              {"", false},
                                              {"1", true},
                                              {"-1", true},
                                              {"True", true},
                                              {"0", false},
                                              {"2", false},
                                              {"yes", false}}) {
        auto settings = std::make_unique<Registry::MachineSettingsMemory>();
        // The value has to be set before Install, because the move leaves this pointer empty.
        if (test.value != nullptr) {
            settings->Set(Win32Api::ProgramKey(), "Transfer", test.value);
        }
        Registry::Install(std::move(settings));
        EXPECT_EQ(Finder::ExportVisible(), test.visible) << (test.value ? test.value : "missing");
    }
    Registry::Install(nullptr);

    std::vector<std::string> exported;
    SupportPlates::ExportByDialog = [&](const std::string& name, bool user) {
        exported.push_back(name + (user ? " user" : " catalogue"));
    };
    Finder finder;
    finder.Open();
    // -1 stands for no selection and exports nothing. Entry 0 is the first element of the current
    // plate; it is passed on by its name alone, without the manufacturer, and as a catalogue
    // element.
    finder.ExportSelected(-1);
    EXPECT_TRUE(exported.empty());
    finder.ExportSelected(0);
    EXPECT_EQ(exported, (std::vector<std::string>{"KT 10x5 tag catalogue"}));
}

TEST_F(SupportPlatesTest, TheReportFiltersByTheBoxsPresentTextAndPrintsItsGroupsInOrder) {
    Finder finder;
    finder.Open();
    const auto tamsin = std::find(finder.manufacturers.begin(), finder.manufacturers.end(), "Tamsin Wire");
    finder.ManufacturerChanged(static_cast<int32_t>(tamsin - finder.manufacturers.begin()));
    finder.searchText = "round";
    finder.Search(false);
    // The list keeps its two round plates until the next search, while ReportFilter() takes the
    // text that is in the box now. The report therefore holds 132 and 133, which the list does not
    // show at this moment.
    finder.searchText = "alternate"; // typed, not searched
    EXPECT_EQ(Fixtures(finder), (std::vector<int32_t>{134, 135}));
    const SupportPlates::rptSupportPlates report(SupportPlates::ReportRows(finder.ReportFilter()),
                                                 finder.ManufacturerText());
    EXPECT_EQ(report.Caption(), "Support plates");
    SpoolTest::TempFolder folder;
    PrintToPdf(folder.Path());
    // The current printer is asked for only after PrintToPdf, so that the document goes to the
    // folder.
    report.Print(Printer::CurrentPrinter());
    std::string text = PdfProbe::Run("pdftotext '" + (folder.Path() / "job-0001.pdf").string() + "' -");
    std::vector<std::string> order;
    for (const char* piece : {"Support plates - Tamsin Wire", "Fixture", "Support plate", "132",
                              "Support plate 132, alternating tags", "Tamsin Wire", "Elements",
                              "TW alternate 8", "133", "Page", "1"}) {
        // Each piece is searched for behind the one before, so the order counts and repeated words
        // are matched in turn: "Support plate" first as the heading, later again at the start of
        // the plate's name.
        const size_t at = text.find(piece);
        ASSERT_NE(at, std::string::npos) << piece << "\n" << text;
        text = text.substr(at + std::string(piece).size());
    }
    EXPECT_EQ(text.find("134"), std::string::npos);
}

TEST_F(SupportPlatesTest, TheReportListsThePlatesByFixtureNumber) {
    Finder finder;
    finder.Open();
    std::vector<int32_t> ids;
    for (const SupportPlates::ReportPlate& plate : SupportPlates::ReportRows(finder.ReportFilter()))
        ids.push_back(plate.fixtureId);
    // front() below needs at least one row.
    ASSERT_FALSE(ids.empty());
    // The report goes by the number itself, whereas the finder's list goes by the plates' names.
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << testing::PrintToString(ids);
    EXPECT_EQ(ids.front(), 48) << "48 before 128, though its name sorts after";
}

// The report's own buttons speak the program's language: opened from the finder's print button with
// the built German texts.
TEST_F(SupportPlatesTest, TheReportsButtonsAreInTheProgramsLanguage) {
    LoadBuiltTexts("German");
    frmSupportPlates window;
    window.show();
    QApplication::processEvents();
    QStringList buttons;
    // The timer has to be set before the click, because the click opens the report as a modal
    // window and returns only once that is closed. The timer fires inside the report's own event
    // loop, where it collects the button texts and closes the report so that the test can go on.
    QTimer::singleShot(0, &window, [&buttons] {
        QWidget* report = QApplication::activeModalWidget();
        ASSERT_NE(report, nullptr);
        ASSERT_EQ(report->objectName(), "rptSupportPlates");
        for (const QPushButton* button : report->findChildren<QPushButton*>())
            buttons << button->text();
        report->close();
    });
    window.findChild<QToolButton*>("btnPrint")->click();
    EXPECT_EQ(buttons, (QStringList{"Drucken", "&Schlie\u00dfen"}));
    // Takes the German texts out again, so that later tests do not meet them.
    LanguageTable.clear();
}

} // namespace
