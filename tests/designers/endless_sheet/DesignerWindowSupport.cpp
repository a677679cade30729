/*
 * Gives the tests a designer window that runs on copied data files and is driven like an operator
 * would drive it. SetUp installs the global state the program reads (the data files, machine
 * settings, window wiring, texts and manufacturer list), and TearDown takes the wiring, settings,
 * list and files away again. A test stores its elements first, then calls Open, whose callback
 * runs inside the modal window. There, the helpers find controls by object name, send them key and
 * mouse events and read back the scripted message boxes, while Query shows what reached the user
 * file.
 */
#include "tests/designers/endless_sheet/DesignerWindowSupport.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "forms/NumberBox.h"
#include "mainwindow/WindowNeighbours.h"
#include "shell/Global.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "startup/MainWindowNeighbours.h"
#include "tests/shell/OperatorInput.h"
#include "tests/support/WindowApplication.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>

void DesignerWindowTest::SetUp() {
    EnsureWindowApplication();
    ModelTest::SetUp();
    const std::filesystem::path bin = NORVANE_BIN_DIR;
    if (!std::filesystem::exists(bin / "Norvane.mdb") || !std::filesystem::exists(bin / "User.mdb"))
        GTEST_SKIP() << "the data files are not built in " << bin;
    files = std::make_unique<TemporaryDataFiles>(
        TemporaryDataFiles::Copies{bin / "Norvane.mdb", bin / "User.mdb"});
    // Rows that name an element go before the element itself.
    conUser.Execute("DELETE FROM ElementLabels");
    conUser.Execute("DELETE FROM FixtureIDs");
    conUser.Execute("DELETE FROM Elements");
    auto settings = std::make_unique<Registry::MachineSettingsMemory>();
    // The raw pointer is taken before the move, because the registry owns the settings afterwards.
    // It serves a test only until the next Install.
    machine = settings.get();
    Registry::Install(std::move(settings));
    StartupWiring::InstallMainWindowNeighbours();
    // Each message text is its own key, so a test can compare what AskedSince returns with
    // "msg026" whatever the program's real wording is.
    for (const char* key : {"msg026", "msg027", "msg030", "msg031", "msg032", "msg036", "msg045", "msg088",
                            "msg107", "msg126", "msg127"})
        MessageTexts.Add(key, key);
    for (const char* key : {"colHdrEndlessMaterial", "colHdrSheets", "colHdrLabelGroups", "cmbLeftDown",
                            "cmbUpLeft", "cmbDownLeft", "cmbLeftUp"})
        Others.Add(key, key);
    ManufacturerList.Clear();
    ManufacturerList.Add("Acme", "1Acme");
    ManufacturerList.Add("Brill", "2Brill");
}

void DesignerWindowTest::TearDown() {
    MainWindow::Install({});
    Registry::Install(nullptr);
    ManufacturerList.Clear();
    files.reset();
    ModelTest::TearDown();
}

void DesignerWindowTest::SetTransfer(const std::optional<std::string>& value) {
    // As at start-up: a set "Transfer" opens the catalogue for writing.
    const std::filesystem::path catalogue = conDatabase.File();
    conDatabase.Close();
    conDatabase.Open(catalogue, value && Global::ParseBooleanSetting(*value) ? Db::OpenMode::ReadWrite
                                                                             : Db::OpenMode::ReadOnly);
    // A fresh settings object replaces the installed one, so values a test had set through machine
    // earlier are gone, and machine has to point to the new object.
    auto settings = std::make_unique<Registry::MachineSettingsMemory>();
    if (value)
        settings->Set("SOFTWARE\\norvane", "Transfer", *value);
    machine = settings.get();
    Registry::Install(std::move(settings));
}

void DesignerWindowTest::StoreElement(const std::string& name, const std::string& deviceType,
                                      const std::string& basePlate, const std::vector<std::string>& labels,
                                      const std::string& labelType) {
    conUser.Execute("INSERT INTO Elements (ElementName, Designed) VALUES (?, -1)", {name});
    conUser.Execute(
        "INSERT INTO FixtureIDs (DeviceType, BasePlateType, ElementName, FixtureID) VALUES (?, ?, ?, 0)",
        {deviceType, basePlate, name});
    // Labels are placed one below the other in steps of 10000 micrometres: three names get the
    // tops 0, 10000 and 20000. An empty list stores the element without labels.
    int32_t top = 0;
    for (const std::string& label : labels) {
        conUser.Execute("INSERT INTO Labels (LabelName, LabelType, Width, Height, HCount, VCount, HDistance,"
                        " VDistance, Orientation, Rotation, Radius, FrameType)"
                        " VALUES (?, ?, 10000, 5000, 1, 3, 12000, 6000, 6, 0, 0, 0)",
                        {label, labelType});
        conUser.Execute(
            "INSERT INTO ElementLabels (ElementName, LabelName, [Left], [Top]) VALUES (?, ?, 0, ?)",
            {name, label, top});
        top += 10000;
    }
}

void DesignerWindowTest::StoreSheet(const std::string& elementName, const std::vector<SheetGroup>& groups) {
    // No labels are passed here, since each group below writes its own with its own sizes.
    StoreElement(elementName, "Printer A4", "DIN A4 Sheet", {});
    for (const SheetGroup& g : groups) {
        // Group "G1" of element "Multi" becomes the label "G1\Multi". It gets one Labels row, and
        // one ElementLabels row per placement.
        const std::string label = g.name + "\\" + elementName;
        conUser.Execute(
            "INSERT INTO Labels (LabelName, LabelType, Width, Height, HCount, VCount, HDistance,"
            " VDistance, Orientation, Rotation, Radius, FrameType)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)",
            {label, g.type, g.width, g.height, g.across, g.down, g.hPitch, g.vPitch, g.orientation});
        for (const auto& [left, top] : g.placements)
            conUser.Execute(
                "INSERT INTO ElementLabels (ElementName, LabelName, [Left], [Top]) VALUES (?, ?, ?, ?)",
                {elementName, label, left, top});
    }
}

void DesignerWindowTest::Open(int32_t kind, const std::string& elementName,
                              const std::function<void(EndlessSheet::frmDesigner&)>& drive) {
    bool driven = false;
    // OpenDesigner does not return while the modal window is up, so the driving is queued
    // beforehand and runs from the window's own event loop. A failed ASSERT inside drive leaves
    // drive alone, so the window is still closed below and the test cannot hang there.
    QTimer::singleShot(0, [&] {
        auto* window = dynamic_cast<EndlessSheet::frmDesigner*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr) << "the designer is shown modally";
        // The operator works in the active window: focus changes run the boxes' checks.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        drive(*window);
        driven = true;
        if (window->isVisible()) {
            // Closing may ask a question, so the answer is scripted before close().
            dialogs->messageBox->Then(Messages::IdOk);
            window->close();
        }
    });
    // OpenDesigner takes just the element name; the kind travels through this global and must be
    // set first.
    DesignerKind = kind;
    MainWindow::Current().designer->OpenDesigner(elementName);
    EXPECT_TRUE(driven);
}

QPushButton* DesignerWindowTest::Button(QWidget& window, const char* name) {
    return window.findChild<QPushButton*>(name);
}

QTreeWidget* DesignerWindowTest::List(QWidget& window, const char* name) {
    return window.findChild<QTreeWidget*>(name);
}

// The parameter boxes share one object name and differ in their "index" property. The result is
// null if no box has the index.
NumberBox* DesignerWindowTest::Box(QWidget& window, int32_t index) {
    for (NumberBox* box : window.findChildren<NumberBox*>("txtParameter")) {
        if (box->property("index").toInt() == index)
            return box;
    }
    return nullptr;
}

std::vector<std::string> DesignerWindowTest::Entries(QWidget& window) {
    std::vector<std::string> entries;
    QTreeWidget* list = List(window);
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        entries.push_back(list->topLevelItem(row)->text(0).toStdString());
    return entries;
}

std::vector<std::string> DesignerWindowTest::TypeAndPress(QWidget& window, int32_t box, const char* typed,
                                                          const char* button) {
    // The text goes in as given, without the separator change that Type makes, and no Tab follows,
    // so the box is not left before the button is clicked.
    TypeOver(*Box(window, box), typed);
    // Counted after the typing, so that the result holds just the boxes asked from the click on.
    const std::size_t before = dialogs->messageBox->Asked().size();
    QTest::mouseClick(Button(window, button), Qt::LeftButton);
    return AskedSince(before);
}

void DesignerWindowTest::Type(QWidget& window, int32_t box, const std::string& millimetres) {
    TypeOver(*Box(window, box), QString::fromStdString(Local(millimetres)));
    QTest::keyClick(Box(window, box), Qt::Key_Tab);
}

// from is a count of Asked() taken earlier, which makes it the index of the first newer box; with
// nothing asked since, the result is empty.
std::vector<std::string> DesignerWindowTest::AskedSince(std::size_t from) const {
    std::vector<std::string> texts;
    const auto& asked = dialogs->messageBox->Asked();
    for (std::size_t i = from; i < asked.size(); ++i)
        texts.push_back(asked[i].text);
    return texts;
}

void DesignerWindowTest::Rename(QWidget& window, const QString& name, Qt::Key key, const char* listName) {
    QTreeWidget* list = List(window, listName);
    const QList<QLineEdit*> editors = list->findChildren<QLineEdit*>();
    // After a click on New the editor is already open, and only without a visible one is the
    // current entry put into edit here. The list must then have a current entry.
    if (std::none_of(editors.begin(), editors.end(),
                     [](const QLineEdit* editor) { return editor->isVisible(); })) {
        list->setFocus();
        list->editItem(list->currentItem(), 0);
    }
    QCoreApplication::processEvents();
    // The editor is taken from the focus, not from the list's children, which may include hidden
    // ones.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the in-place editor has the focus";
    editor->selectAll();
    QTest::keyClicks(editor, name);
    QTest::keyClick(editor, key);
    QCoreApplication::processEvents();
    // The second pass handles events that were posted while the first one ran.
    QCoreApplication::processEvents();
}

namespace {

// Two rows of two fields give "0,0;120000,10000;", and no rows give an empty string.
std::string RowsText(const Db::Rowset& rows) {
    std::string text;
    for (std::size_t row = 0; row < rows.RecordCount(); ++row) {
        for (std::size_t field = 0; field < rows.FieldCount(); ++field)
            text += (field ? "," : "") + Db::ToText(rows.At(row, field));
        text += ";";
    }
    return text;
}

} // namespace

std::string DesignerWindowTest::Query(const std::string& sql) {
    return RowsText(conUser.Query(sql));
}

std::string DesignerWindowTest::CatalogueFixtures(const std::string& elementName) {
    // The inner joins drop a fixture whose base plate or element has no row, and any nonzero
    // Designer flag reads as 1.
    return RowsText(
        conDatabase.Query("SELECT f.DeviceType, b.BasePlateType, CASE WHEN b.Designer <> 0 THEN 1 ELSE 0"
                          " END, e.GrpM FROM FixtureIDs f JOIN BasePlates b ON b.BasePlateName ="
                          " f.BasePlateName JOIN Elements e ON e.ElementName = f.ElementName"
                          " WHERE f.ElementName = ?",
                          {elementName}));
}

std::string DesignerWindowTest::Local(std::string text) {
    // One half with one decimal is "0.5" or "0,5", so its second character is the user's
    // separator.
    const std::string point = NumberText::FormatHalfAway(0.5, 1).substr(1, 1);
    // The search resumes behind the replaced character; where the separator is itself ".", it
    // would otherwise find the same place forever.
    for (std::size_t at = text.find('.'); at != std::string::npos; at = text.find('.', at + 1))
        text.replace(at, 1, point);
    return text;
}

void DesignerWindowTest::Screenshot(QWidget& window, const char* name) {
    // The variable holds a path prefix: "out/run" and the name "refused-name" give
    // "out/run-refused-name.png". Unset, nothing is saved.
    if (const char* path = std::getenv("NORVANE_SCREENSHOT")) {
        QCoreApplication::processEvents();
        window.grab().save(QString::fromUtf8(path) + "-" + name + ".png");
    }
}
