/*
 * Prepares the surroundings of each window test and drives the element designer with real mouse
 * and key events. SetUp replaces the data files, machine settings, device chooser and plot library
 * with test doubles or copies, and TearDown takes the installed doubles out again, because they
 * are process-wide. Texts are registered under their own keys, so tests compare keys instead of
 * wording. OpenWindow passes the designer's kind through globals that must be set before the
 * window is built, while InDesigner goes through the main window and its modal loop. The input
 * helpers let the event loop run after each action, so a check that follows sees the result.
 */
#include "tests/designers/element/ElementDesignerWindowSupport.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "mainwindow/WindowNeighbours.h"
#include "model/ProjectState.h"
#include "output/device/DeviceChooser.h"
#include "platform/registry/MachineSettingsMemory.h"
#include "plotbinding/OutputState.h"
#include "shell/LanguageRules.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/plotbinding/ScriptedPlot.h"
#include "tests/shell/OperatorInput.h"
#include "tests/support/WindowApplication.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <deque>
#include <filesystem>

// Answers each choice of a device with 1, whatever the list holds, so no dialog can block a test.
class ScriptedChooser : public NVPlotCalls::DeviceChooser {
public:
    int32_t Choose(const std::vector<std::string>&, std::size_t) override { return 1; }
};

// Runs once before the suite's first test, since Qt widgets cannot be built without an application
// object.
void ElementDesignerWindowTest::SetUpTestSuite() {
    EnsureWindowApplication();
}

void ElementDesignerWindowTest::SetUp() {
    DesignerTest::SetUp();
    const std::filesystem::path bin = NORVANE_BIN_DIR;
    // Released first, because the assignment alone would build the new copies while the old object
    // still exists and destroy that one afterwards.
    files.reset();
    files = std::make_unique<TemporaryDataFiles>(
        TemporaryDataFiles::Copies{bin / "Norvane.mdb", bin / "User.mdb"});
    auto settings = std::make_unique<Registry::MachineSettingsMemory>();
    // The raw pointer is taken before the move, which empties the unique_ptr. The registry owns
    // the settings from then on, so the pointer must not be used after TearDown installs nullptr.
    machine = settings.get();
    Registry::Install(std::move(settings));
    chooser = std::make_shared<ScriptedChooser>();
    NVPlotCalls::InstallDeviceChooser(chooser);
    ScriptedPlot::Reset();
    // A global that outlives the fixture, so it is reset here and again in TearDown; a device
    // chosen in one test would otherwise still be chosen in the next.
    CurrentPlotter = PlotterInfo{};
    // Since key and text are equal, a test can expect "msg032" from a message box without knowing
    // its wording.
    for (const char* key : {"msg013", "msg026", "msg027", "msg028", "msg029", "msg030", "msg031", "msg032",
                            "msg049", "msg117", "msg121", "msg123", "msg125", "errPlotter04"})
        MessageTexts.Add(key, key);
    for (const char* key : {"cmbSupportPlates128",
                            "cmbSupportPlates48",
                            "cmbSupportPlates130",
                            "cmbSupportPlates132",
                            "cmbSupportPlates134",
                            "cmbSupportPlates65536",
                            "material00",
                            "material01",
                            "material02",
                            "material03",
                            "devPlotterBasic",
                            "devPlotterA3",
                            "devPlotterA4",
                            "devEngraverBasic",
                            "devEngraverA3",
                            "devEngraverA4",
                            "devRizavuraD3",
                            "devEngraverE4",
                            "colHdrPlotterElements",
                            "colHdrEngraverElements",
                            "txtTagOutlineRectangle",
                            "errFunction",
                            "errNumber"})
        Others.Add(key, key);
    for (const char* key : {"tabPlotterElements", "tabEngraverElements", "tabPlotterTags", "tabEngraverTags",
                            "optSingleGroupGrav", "optMultipleGroupsGrav"})
        Captions.Add(key, key);
}

void ElementDesignerWindowTest::TearDown() {
    NVPlotCalls::InstallDeviceChooser(nullptr);
    Registry::Install(nullptr);
    CurrentPlotter = PlotterInfo{};
    // A test that stops at a failed ASSERT never reaches its close(), so the flag is cleared here
    // for the next one.
    DesignerOpen = false;
    DesignerTest::TearDown();
}

void ElementDesignerWindowTest::StoreElement(const std::string& name,
                                             const std::vector<std::string>& deviceTypes,
                                             const std::string& basePlateType, int32_t fixture) {
    // OR IGNORE skips a row that would break a unique constraint. The rows below have no such
    // clause: three device types give three rows with the same plate and fixture.
    conUser.Execute("INSERT OR IGNORE INTO Elements (ElementName, Designed) VALUES (?, -1)", {name});
    for (const std::string& deviceType : deviceTypes)
        conUser.Execute("INSERT INTO FixtureIDs (DeviceType, BasePlateType, ElementName, FixtureID) "
                        "VALUES (?, ?, ?, ?)",
                        {deviceType, basePlateType, name, fixture});
}

std::unique_ptr<frmElementDesigner> ElementDesignerWindowTest::OpenWindow(int32_t kind,
                                                                          const std::string& elementName) {
    // The constructor is given the project and the name but not the kind, which is why both
    // globals are set before it runs.
    DesignerKind = kind;
    DesignerOpen = true;
    auto window = std::make_unique<frmElementDesigner>(CurrentProject, elementName);
    // The controls exist only after construction and must have their captions before show(), so
    // this call belongs between the two.
    AddCaptionsOf(*window);
    window->show();
    Settle();
    return window;
}

void ElementDesignerWindowTest::InDesigner(const std::function<void(frmElementDesigner&)>& steps) {
    DesignerKind = DesignerPlotterElement;
    {
        // The real window is created inside OpenDesigner, where a test cannot step in between
        // construction and show. This window is never shown and serves only to collect the caption
        // keys beforehand.
        frmElementDesigner unshown(-1, "");
        AddCaptionsOf(unshown);
    }
    bool ran = false;
    // OpenDesigner does not return until the modal window closes, so the steps are queued first
    // and run from its event loop. Capturing locals by reference works because they outlive that
    // loop.
    QTimer::singleShot(0, [&] {
        auto* window = dynamic_cast<frmElementDesigner*>(QApplication::activeModalWidget());
        if (window == nullptr)
            return;
        ran = true;
        window->activateWindow();
        steps(*window);
        // Queued before close(), because the question about an unsaved element is asked inside
        // that call.
        dialogs->messageBox->Then(Messages::IdOk);
        window->close();
    });
    MainWindow::Current().designer->OpenDesigner("");
    EXPECT_TRUE(ran) << "the designer opened modally";
}

// TypeName ends the name edit with Return before the plate option is clicked; the last click
// chooses the kind of group and leads on to the tag page.
void ElementDesignerWindowTest::NewElement(QWidget& window, const char* name, const char* kind) {
    Click(window, "cmdNew");
    TypeName(window, name);
    Click(window, "optSelectBasePlateType");
    Click(window, kind);
}

void ElementDesignerWindowTest::AddCaptionsOf(QWidget& window) {
    for (QObject* control : window.findChildren<QObject*>()) {
        const QVariant key = control->property(Language::kDesignCaptionProperty);
        // Children without a design caption return an invalid QVariant; without this test an empty
        // key would be added for them.
        if (key.isValid())
            Captions.Add(key.toString().toStdString(), key.toString().toStdString());
    }
}

void ElementDesignerWindowTest::Click(QWidget& window, const char* name) {
    auto* button = window.findChild<QAbstractButton*>(name);
    // A failed ASSERT leaves this helper but not the calling test, which runs on without the
    // click.
    ASSERT_NE(button, nullptr) << name;
    // Four pixels from the left edge lies on the indicator of a check box or radio button. The
    // centre can miss it when the widget is wider than its text, as Qt then ignores the click.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(4, button->height() / 2));
    Settle();
}

QLineEdit* ElementDesignerWindowTest::Editor(QWidget& window, const char* list) {
    // Five turns of the event loop: the list opens its editor from the next (RenameDelegate).
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::processEvents();
        // processEvents alone does not carry out deleteLater, so an editor that was just closed
        // would still be found as a child of the list.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QLineEdit* editor : window.findChild<QTreeWidget*>(list)->findChildren<QLineEdit*>())
            if (editor->isVisible())
                return editor;
    }
    // Reached after five fruitless rounds, so tests also use nullptr as proof that the edit has
    // ended.
    return nullptr;
}

void ElementDesignerWindowTest::TypeName(QWidget& window, const QString& name) {
    QLineEdit* editor = Editor(window, "lstUserElements");
    ASSERT_NE(editor, nullptr) << "the name is being edited";
    // The typed name replaces the old one instead of being added to it. Return may be refused and
    // leave the editor open, which callers check themselves.
    editor->selectAll();
    QTest::keyClicks(editor, name);
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
}

QString ElementDesignerWindowTest::Local(const char* text) {
    const QString written(text);
    const int point = static_cast<int>(written.indexOf('.'));
    const int decimals = point < 0 ? 0 : static_cast<int>(written.size()) - point - 1;
    return QString::fromStdString(NumberText::FormatHalfAway(written.toDouble(), decimals));
}

QLineEdit* ElementDesignerWindowTest::Box(QWidget& window, int index) {
    return Find<QLineEdit>(window, QString("txtParameter%1").arg(index).toUtf8().constData());
}

void ElementDesignerWindowTest::Type(QWidget& window, int index, const QString& text) {
    QLineEdit* box = Box(window, index);
    TypeOver(*box, text);
    // Tab takes the focus out of the box, which ends the edit as an operator would.
    QTest::keyClick(box, Qt::Key_Tab);
    Settle();
}

std::vector<std::string> ElementDesignerWindowTest::Texts(QWidget& window, std::initializer_list<int> boxes) {
    std::vector<std::string> texts;
    for (const int index : boxes)
        texts.push_back(Box(window, index)->text().toStdString());
    return texts;
}

// Keeps the order of its arguments, as Texts does, so the two results can be compared directly.
std::vector<std::string> ElementDesignerWindowTest::Numbers(std::initializer_list<const char*> numbers) {
    std::vector<std::string> texts;
    for (const char* number : numbers)
        texts.push_back(Local(number).toStdString());
    return texts;
}
