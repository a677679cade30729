// The marking editor window offscreen: opened for new markings on a seed tag label, a typed fixed
// text and Apply write the tags and close the window; the symbol panel follows the font.

#include "catalogue/SplitterLayout.h"
#include "data/DataState.h"
#include "markingeditor/frmMarking.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectMarkings.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "platform/pump/PumpWidgets.h"
#include "platform/registry/ProgramFolder.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/markingeditor/MarkingEditorTestSupport.h"
#include "tests/support/WindowChecks.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <tuple>

namespace {

// The first call builds the QApplication and later calls hand back the same one, so a test may
// call this as often as it likes. argc and argv are static because QApplication keeps references
// to them for its whole life.
QApplication& Application() {
    static int argc = 1;
    static char name[] = "norvane_markingeditor_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: the program's font holders outlive the tests.
    static auto* application = new QApplication(argc, argv);
    // Runs on each call, not only on the one that builds the application.
    Pump::ServeWidgetWindows();
    return *application;
}

// Only a visible window counts, so an editor that was closed but is not yet deleted is not found.
// The tests rely on this: nullptr after an action means that the editor has left the screen.
QWidget* EditorWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "frmMarking" && widget->isVisible())
            return widget;
    return nullptr;
}

// Sends one key press per character, so the field's handling of single keystrokes runs as it does
// for a user. The key code is 0 because a line edit inserts the event's text, not its key. Text
// goes in at the caret or replaces the selection, so a test that wants to replace a value calls
// selectAll first. An empty string sends nothing.
void Type(QWidget* field, const QString& text) {
    field->setFocus();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

// The program's services as far as the editor needs them: the window opened for the model, and
// the main window's input switched off and on.
struct EditorServices : PasteNeighbours {
    // The calls in their order: false when an editor opens, true when it closes. One full visit
    // therefore reads {false, true}, and a missing or doubled call shows up as a different list.
    std::vector<bool> mainWindowEnabled;
    // Opens the real window, so that model code such as project::NewMarking ends in the same
    // editor that the tests then look up by name.
    void ShowMarkingEditor(const ModelNeighbours::MarkingEditorOptions& options) override {
        frmMarking::Open(nullptr, options);
    }
    void SetMainWindowEnabled(bool enabled) override { mainWindowEnabled.push_back(enabled); }
};

// The preview is a top-level window of its own, so findChild on the editor would not reach it.
bool PreviewShown() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* w) {
        return w->objectName() == "frmLabelPreview" && w->isVisible();
    });
}

// Tests that loop over cases call TearDown and SetUp themselves between passes, so both have to
// bear running several times within one test.
class MarkingWindowTest : public MarkingEditorTest {
protected:
    // The editor opened on three selected tags of a tag label, shown and active.
    // With radial, new markings on three rings of the label instead.
    QWidget* OpenOnTags(bool editMode, const std::vector<int16_t>& bold = {}, bool radial = false) {
        // Each entry of bold fills the tag at its index with "a" and sets that tag's bold flag, so
        // at most three entries fit the label. Edit mode needs at least one entry, since the last
        // selected tag is derived from their number. Returns nullptr when no editor is on the
        // screen after the call.
        Application();
        for (const char* font : {"ISO_3098", "DIN_1451"}) {
            // Both lists map the font to the same screen face. They are filled before the window
            // opens, as are the captions below.
            PlotterTtfFaceList.TryAdd(font, "DejaVu Sans");
            FontFaceList.TryAdd(font, "DejaVu Sans");
        }
        auto& label = AddLabel(0, "Tag", 3, 1, radial);
        for (size_t i = 0; i < bold.size(); ++i) {
            Fill(label.Markings[i], "a");
            label.Markings[i].Format.Bold = bold[i];
        }
        // In edit mode the selection ends at the last filled tag: two entries in bold give tags 0
        // to 1. For new markings it is 0 to 2, the whole label.
        Select(0, 0, 0, editMode ? static_cast<int32_t>(bold.size()) - 1 : 2, radial);
        RadialMarkingMode = ToFlag(radial);
        // Each caption is its own key, so a control's text names the key it was filled from.
        for (const char* key :
             {"tabSingle", "tabSeries", "tabImport", "tabEdit", "chkSeries", "chkBefore", "chkAfter",
              "lblRepetitions", "cmdApply", "cmdCancel", "fraPlotSettings", "lblPlotterPen",
              "lblPlotterSpeed", "cmdResetPlotSettings", "fraBlankTags", "cmdImportFromFile"})
            Captions.Add(key, key);
        ModelNeighbours::MarkingEditorOptions options;
        options.EditOption = editMode;
        options.VersalHeightsOption = true;
        // Opened directly, not through the installed services. A test that wants to record the
        // main window's input still has to install its services before calling this.
        frmMarking::Open(nullptr, options);
        QWidget* window = EditorWindow();
        if (window) {
            // Focus is only reported for an active window, and several tests ask
            // QApplication::focusWidget() where a refused or accepted entry left it.
            window->activateWindow();
            QApplication::processEvents();
        }
        return window;
    }
    void TearDown() override {
        // The editor goes before the base class tears down the model, and the events its closing
        // leaves behind are run in between. Most tests have closed it themselves by now, and then
        // there is nothing to close.
        if (QWidget* window = EditorWindow())
            window->close();
        QApplication::processEvents();
        MarkingEditorTest::TearDown();
    }
};

TEST_F(MarkingWindowTest, TypedTextsAndApplyFillTheSelectedTags) {
    Application();
    for (const char* font : {"ISO_3098", "DIN_1451"}) {
        PlotterTtfFaceList.TryAdd(font, "DejaVu Sans");
        FontFaceList.TryAdd(font, "DejaVu Sans");
    }
    AddLabel(0, "Tag", 3, 1);
    Select(0, 0, 0, 2);
    for (const char* key : {"tabSingle", "tabSeries", "tabImport", "chkSeries", "chkBefore", "chkAfter",
                            "lblRepetitions", "cmdApply", "cmdCancel", "fraPlotSettings", "lblPlotterPen",
                            "lblPlotterSpeed", "cmdResetPlotSettings"})
        Captions.Add(key, key);
    // Filled before the editor opens, because the pen box takes its three entries from this list.
    PenList = {"1", "3", "5"};
    PenSpeedRange = {"10", "20"};
    // The program's services: a new marking opens the window, which takes the main window's input.
    auto services = std::make_shared<EditorServices>();
    // Stands in for the fixture's own services, which are installed again at the end of the test.
    ModelNeighbours::Install(services);
    // Goes through the model and not straight to the window, so the test also covers the way from
    // the model through the services to ShowMarkingEditor.
    project::NewMarking(FlagFalse);
    QWidget* window = EditorWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(services->mainWindowEnabled, std::vector<bool>{false});
    EXPECT_TRUE(window->isEnabled());
    // A plotter: its frame only, filled from the lists.
    auto* pen = window->findChild<QComboBox*>("cmbPen");
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->count(), 3);
    // isVisibleTo asks whether the frame would show if the window did, so the answer depends on
    // the frame's own hiding and not on whether the window is on the screen.
    EXPECT_FALSE(window->findChild<QWidget*>("fraEngraveSettings")->isVisibleTo(window));
    auto* single = window->findChild<QLineEdit*>("txtSingle0");
    ASSERT_NE(single, nullptr);
    Type(single, "A1");
    EXPECT_EQ(single->text(), "A1");
    auto* repetitions = window->findChild<QLineEdit*>("txtRepetitions");
    // Without the selection the 3 would be added to the count already standing there.
    repetitions->selectAll();
    Type(repetitions, "3");
    EXPECT_EQ(repetitions->text(), "3");
    // With the variable set, the window's picture is saved to the path it names. The checks do not
    // depend on it.
    if (const char* shot = std::getenv("NORVANE_SHOT"))
        window->grab().save(shot);
    auto* apply = window->findChild<QPushButton*>("cmdApply");
    EXPECT_TRUE(apply->isVisible());
    apply->click();
    QApplication::processEvents();
    // One fixed text with three repetitions makes three texts, which is one for each selected tag.
    EXPECT_EQ(FirstLines(0, 0), (std::vector<std::string>{"A1", "A1", "A1"}));
    // The fit verdict the editor showed goes into every marking and into the element's tree node.
    const Flag fits = CurrentLabelRecord().Markings[0].Matching;
    // Whether "A1" fits depends on the font metrics of the machine, so the test expects no
    // particular verdict. It takes that of the first marking and requires the same of the others
    // and of the tree node.
    for (const MarkingRecord& marking : CurrentLabelRecord().Markings) {
        EXPECT_EQ(marking.Filled, FlagTrue);
        EXPECT_EQ(marking.Matching, fits);
        EXPECT_EQ(marking.Format.FontName, WorkingMarkingFormat.FontName);
        EXPECT_EQ(marking.Format.FontHeight, WorkingMarkingFormat.FontHeight);
    }
    EXPECT_EQ(services->nodes, std::vector<std::string>{fits != FlagFalse ? "0 fits" : "0 overflows"});
    EXPECT_EQ(CurrentProjectRecord().Modified, FlagTrue);
    EXPECT_EQ(EditorWindow(), nullptr);
    // Apply has to give the main window its input back, and exactly once.
    EXPECT_EQ(services->mainWindowEnabled, (std::vector<bool>{false, true}));
    ModelNeighbours::Install(paste);
}

TEST_F(MarkingWindowTest, EveryWayOutEnablesTheMainWindowAndUnloadsThePreview) {
    // The key goes to the text field because that is where a user's key arrives. The editor has to
    // act on it although the field gets it first.
    const auto escape = [](QWidget* window) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(window->findChild<QLineEdit*>("txtSingle0"), &key);
    };
    const auto closeBox = [](QWidget* window) { window->close(); };
    const auto cancel = [](QWidget* window) { window->findChild<QPushButton*>("cmdCancel")->click(); };
    // Leaves by the close box and not by Cancel, because on the series tab Cancel only stops the
    // series and keeps the window open.
    const auto closeBoxOnTheSeriesTab = [](QWidget* window) {
        window->findChild<QCheckBox*>("chkSeries0")->click();
        QApplication::processEvents();
        window->close();
    };
    const std::pair<const char*, std::function<void(QWidget*)>> ways[] = {
        {"Escape", escape},
        {"close box", closeBox},
        {"Cancel", cancel},
        {"series tab", closeBoxOnTheSeriesTab}};
    for (const auto& [name, leave] : ways) {
        // A new recorder for each way out, so its list starts empty. It has to be installed before
        // the editor opens, or the first false would be lost.
        auto services = std::make_shared<EditorServices>();
        ModelNeighbours::Install(services);
        QWidget* window = OpenOnTags(false);
        ASSERT_NE(window, nullptr) << name;
        // Without this check the later one, that the preview is gone, would also pass if it had
        // never been shown.
        ASSERT_TRUE(PreviewShown()) << name;
        // Escape in the preview leaves it standing beside the editor.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmLabelPreview" && w->isVisible()) {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(w, &key);
            }
        EXPECT_TRUE(PreviewShown()) << name;
        leave(window);
        QApplication::processEvents();
        EXPECT_EQ(EditorWindow(), nullptr) << name;
        EXPECT_FALSE(PreviewShown()) << name;
        // Each way out has to give the input back once. A way that closes through another one and
        // enables twice would end in {false, true, true}.
        EXPECT_EQ(services->mainWindowEnabled, (std::vector<bool>{false, true})) << name;
        ModelNeighbours::Install(paste);
        // The next way out starts from a fresh model, not from one that already holds this pass's
        // label and selection.
        TearDown();
        SetUp();
    }
}

// New marking at once after a close, before the closed editor's deletion has come round, opens an
// editor of its own, never the closed one raised.
TEST_F(MarkingWindowTest, NewMarkingRightAfterACloseOpensTheEditorAgain) {
    auto services = std::make_shared<EditorServices>();
    ModelNeighbours::Install(services);
    QWidget* window = OpenOnTags(false);
    ASSERT_NE(window, nullptr);
    window->findChild<QPushButton*>("cmdCancel")->click();
    ModelNeighbours::MarkingEditorOptions options;
    options.VersalHeightsOption = true;
    // No events are processed between the click and this call. That is the point of the test: the
    // first window still exists here, closed but not yet deleted.
    frmMarking::Open(nullptr, options);
    QApplication::processEvents();
    EXPECT_NE(EditorWindow(), nullptr);
    // The first editor opens and closes, then the second one opens and still holds the main
    // window's input.
    EXPECT_EQ(services->mainWindowEnabled, (std::vector<bool>{false, true, false}));
    ModelNeighbours::Install(paste);
}

TEST_F(MarkingWindowTest, MarkingsOfOtherLineCountsCloseTheEditorBeforeThePreviewShows) {
    Application();
    auto& label = AddLabel(0, "Tag", 2, 1);
    // The two selected markings get 2 and 3 lines. An edit needs one common line count, so these
    // two cannot be edited together.
    Fill(label.Markings[0], "a", 2);
    Fill(label.Markings[1], "b", 3);
    Select(0, 0, 0, 1);
    auto services = std::make_shared<EditorServices>();
    ModelNeighbours::Install(services);
    ModelNeighbours::MarkingEditorOptions options;
    options.EditOption = true;
    services->ShowMarkingEditor(options);
    QApplication::processEvents();
    // Exactly one message is shown, and neither window may remain behind it.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"msg082 *"});
    EXPECT_EQ(EditorWindow(), nullptr);
    EXPECT_FALSE(PreviewShown());
    // The input was already switched off when the editor gave up, so the refusal has to switch it
    // on again. Otherwise the main window would stay dead with no editor left to close.
    EXPECT_EQ(services->mainWindowEnabled, (std::vector<bool>{false, true}));
    ModelNeighbours::Install(paste);
}

TEST_F(MarkingWindowTest, TheSymbolPanelFollowsTheFontAndInsertsIntoTheField) {
    Application();
    // Program-wide state, set before the window opens and emptied again at the end so that it does
    // not reach later tests.
    UserSymbolFont = {true, "User Symbols", 10, 70, 80};
    // "Nowhere" gets a screen face like the others. The panel therefore hides because it does not
    // know the font, not because the font cannot be drawn.
    for (const char* font : {"ISO_3098", "Greek_3098", "Nowhere", "User Symbols"}) {
        PlotterTtfFaceList.TryAdd(font, "DejaVu Sans");
        FontFaceList.TryAdd(font, "DejaVu Sans");
    }
    PlotterFontChoiceList = {"ISO_3098", "Nowhere", "Greek_3098", "User Symbols"};
    FontWidthRange = {"100"};
    AddLabel(0, "Tag", 1, 1);
    Select(0, 0, 0, 0);
    for (const char* key : {"tabSingle", "tabSeries", "tabImport", "chkSeries", "chkBefore", "chkAfter",
                            "chkSymbolFontsOnly", "cmdApply", "cmdCancel"})
        Captions.Add(key, key);
    ModelNeighbours::MarkingEditorOptions options;
    options.AddOption = true;
    options.VersalHeightsOption = true;
    frmMarking::Open(nullptr, options);
    QWidget* window = EditorWindow();
    ASSERT_NE(window, nullptr);
    auto* panel = window->findChild<QWidget*>("fraSymbols");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisibleTo(window));
    EXPECT_TRUE(window->findChild<QWidget*>("chkSymbolFontsOnly")->isVisibleTo(window));
    // The width with the panel shown. The later widths are measured against it and against the
    // panel's own width.
    const int wide = window->width();
    const int step = panel->width();
    auto* fonts = window->findChild<QComboBox*>("cmbFontName");
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the signal
    // is emitted by hand. The ASSERT only leaves the lambda: after a font that is not in the list
    // the test goes on with the old one.
    const auto choose = [&](const char* font) {
        const int index = fonts->findText(font);
        ASSERT_GE(index, 0) << font;
        fonts->setCurrentIndex(index);
        emit fonts->activated(index);
    };
    // An unknown font takes the panel's width away once; known fonts bring it back once.
    EXPECT_EQ(step, Catalogue::TwipsToPixels(3120, window->logicalDpiX()));
    choose("Nowhere");
    EXPECT_FALSE(panel->isVisibleTo(window));
    EXPECT_EQ(window->width(), wide - step);
    // Choosing an unknown font twice must not narrow the window twice. Each change goes by whether
    // the panel was showing, not by the font alone.
    choose("Nowhere");
    EXPECT_EQ(window->width(), wide - step);
    choose("Greek_3098");
    EXPECT_EQ(window->width(), wide);
    // From one known font to another the panel stays, so the width must not grow a second time
    // either.
    choose("User Symbols");
    EXPECT_EQ(window->width(), wide);
    EXPECT_TRUE(panel->isVisibleTo(window));

    // Into the field last focused: the first press previews, the second inserts at the caret.
    auto* single = window->findChild<QLineEdit*>("txtSingle0");
    // The focus event is sent by hand, so the editor notes this field as the last focused one
    // whether or not the window is active on this platform.
    QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(single, &focus);
    QList<QPushButton*> symbols = panel->findChildren<QPushButton*>("cmdSymbol");
    // The buttons share one object name, and the test addresses them by their position in the
    // list. The checks below need at least eleven, so the count is asserted first.
    ASSERT_EQ(symbols.size(), 128);
    EXPECT_EQ(symbols[3]->text(), "3");
    // Symbols without a character keep their button and leave it blank, so the positions of the
    // others do not shift.
    EXPECT_TRUE(symbols[10]->text().isEmpty());
    // Only the press is sent and no release, since the panel already acts on the press.
    const auto press = [&](QPushButton* button) {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button, &event);
    };
    press(symbols[3]);
    auto* zoom = window->findChild<QLineEdit*>("txtZoom");
    EXPECT_TRUE(zoom->isVisibleTo(window));
    EXPECT_EQ(zoom->text(), "3");
    // The first press may only show the symbol enlarged. The field changes with the second press
    // on the same button.
    EXPECT_TRUE(single->text().isEmpty());
    press(symbols[3]);
    EXPECT_EQ(single->text(), "3");
    // The caret ends up behind the inserted symbol, so that further symbols follow in reading
    // order.
    EXPECT_EQ(single->cursorPosition(), 1);
    EXPECT_FALSE(zoom->isVisibleTo(window));
    if (const char* shot = std::getenv("NORVANE_SYMBOLS_SHOT"))
        window->grab().save(shot);
    window->findChild<QPushButton*>("cmdCancel")->click();
    QApplication::processEvents();
    UserSymbolFont = {};
}

TEST_F(MarkingWindowTest, TheLeadingZeroesBoxesOfBothSeriesShowTheirCaption) {
    Captions.Add("chkZeroes", "Leading zeroes");
    QWidget* window = OpenOnTags(false);
    ASSERT_NE(window, nullptr);
    // Visibility is measured against the page that holds the series fields. That page is not the
    // current tab here, so measured against the window the boxes would count as hidden.
    auto* page = window->findChild<QWidget*>("txtFrom1")->parentWidget();
    for (const char* name : {"chkZeroes1", "chkZeroes2"}) {
        auto* box = window->findChild<QCheckBox*>(name);
        ASSERT_NE(box, nullptr) << name;
        EXPECT_TRUE(box->isVisibleTo(page)) << name;
        EXPECT_EQ(box->text(), "Leading zeroes") << name;
    }
    // The raw key on any label would mean that a caption was looked up under a control name and
    // shown without being found.
    for (const QLabel* label : window->findChildren<QLabel*>())
        EXPECT_NE(label->text(), "chkZeroes");
}

// Moves the focus to another field and lets it settle; where the focus ends.
QWidget* FocusAfterLeavingFor(QWidget* other) {
    // The field that loses the focus checks its value and may take the focus back, so the result
    // can only be read after the events have run. The second round lets through what the first one
    // queued.
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QApplication::processEvents();
    return QApplication::focusWidget();
}

TEST_F(MarkingWindowTest, RefusedCountsAndMarginsKeepTheFocusEnterInTheMarginMovesOn) {
    QWidget* window = OpenOnTags(false);
    ASSERT_NE(window, nullptr);
    auto* single = window->findChild<QLineEdit*>("txtSingle0");
    auto* margin = window->findChild<QLineEdit*>("txtMargin");
    window->findChild<QAction*>("btnAlignLeft")->trigger(); // centred texts have no margin
    ASSERT_TRUE(margin->isEnabled());
    // The margin box already holds a value, and the typed character has to take its place.
    margin->selectAll();
    Type(margin, "x");
    EXPECT_EQ(FocusAfterLeavingFor(single), margin) << "no number: the focus stays";
    margin->selectAll();
    Type(margin, "1.5");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(margin, &enter);
    QApplication::processEvents();
    // The format stores the margin in thousandths of the typed unit: 1.5 becomes 1500.
    EXPECT_EQ(WorkingMarkingFormat.Margin, 1500);
    // Enter accepts the value and moves the focus on. It must not reach the Apply button, which
    // would close the window.
    EXPECT_NE(QApplication::focusWidget(), margin);
    EXPECT_TRUE(window->isVisible()) << "Enter does not apply the texts";

    // A series line opens the series tab, whose repetition counts are validated likewise.
    window->findChild<QCheckBox*>("chkSeries0")->click();
    window->findChild<QTabWidget*>("sstMarking")->setCurrentIndex(1);
    QApplication::processEvents();
    auto* repetitions = window->findChild<QLineEdit*>("txtRepetitions1");
    auto* from = window->findChild<QLineEdit*>("txtFrom1");
    ASSERT_TRUE(repetitions->isVisible());
    repetitions->selectAll();
    // A count below 1 is refused, so the focus comes back to the box instead of going to txtFrom1.
    Type(repetitions, "0");
    EXPECT_EQ(FocusAfterLeavingFor(from), repetitions);
    repetitions->selectAll();
    // "02" is a valid count of 2. The box is rewritten without the zero when the focus leaves it.
    Type(repetitions, "02");
    EXPECT_EQ(FocusAfterLeavingFor(from), from);
    EXPECT_EQ(repetitions->text(), "2");
}

TEST_F(MarkingWindowTest, ACharacterOutsideTheCodePageRestoresTheTextAndTheCaret) {
    QWidget* window = OpenOnTags(false);
    ASSERT_NE(window, nullptr);
    auto* single = window->findChild<QLineEdit*>("txtSingle0");
    Type(single, "ab");
    // With the caret between the two letters, a refusal that sets the text back but sends the
    // caret to the end would show.
    single->setCursorPosition(1);
    Type(single, QString(QChar(0x0416))); // Cyrillic: no byte in the font's Windows-1252
    EXPECT_EQ(single->text(), "ab");
    EXPECT_EQ(single->cursorPosition(), 1);
    Type(single, QString(QChar(0x00E9)));
    EXPECT_EQ(single->text(), QString::fromUtf8("a\u00e9b"));
    EXPECT_EQ(single->cursorPosition(), 2);
}

TEST_F(MarkingWindowTest, ToolbarControlsStandAtTheirOffsetsAndMixedStylesShowTheirImage) {
    ToolTipTexts.Add("txtMargin", "Margin");
    // Two filled tags, one bold and one not, so the bold button has to show the mixed state. Both
    // have the same italic setting, so that button must not.
    QWidget* window = OpenOnTags(true, {FlagTrue, FlagFalse});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->findChild<QWidget*>("txtMargin")->toolTip(), "Margin");
    const double dpi = window->logicalDpiX();
    // geometry() is relative to the parent widget, so the x values below are offsets inside the
    // holder of each box and not positions in the window.
    const auto at = [window](const char* name) { return window->findChild<QWidget*>(name)->geometry(); };
    // Sizes are given in twips, 1440 to the inch. At 96 dpi a pixel is 15 twips, so 750 twips are
    // 50 pixels. The window's own dpi is used so that the check holds on other screens too.
    EXPECT_EQ(at("btnMargin").width(), Catalogue::TwipsToPixels(750, dpi));
    EXPECT_EQ(at("txtMargin").x(), Catalogue::TwipsToPixels(50, dpi));
    EXPECT_EQ(at("btnLines").width(), Catalogue::TwipsToPixels(1600, dpi));
    EXPECT_EQ(at("cmbLine").x(), Catalogue::TwipsToPixels(50, dpi));
    EXPECT_EQ(at("cmbLineDistance").x(), Catalogue::TwipsToPixels(750, dpi));
    EXPECT_EQ(at("btnFont").width(), Catalogue::TwipsToPixels(4240, dpi));
    EXPECT_TRUE(window->findChild<QAction*>("btnBold")->property("mixed").toBool());
    EXPECT_FALSE(window->findChild<QAction*>("btnItalic")->property("mixed").toBool());
    // An edit of existing tags offers no import from a file.
    EXPECT_FALSE(window->findChild<QWidget*>("cmdImportFromFile")->isVisibleTo(window));
    EXPECT_FALSE(window->findChild<QWidget*>("fraBlankTags2")->isVisibleTo(window));
    std::vector<const QAction*> angles;
    for (const char* key : {"btnAngle000", "btnAngle090", "btnAngle180", "btnAngle270"})
        angles.push_back(window->findChild<QAction*>(key));
    // The helper returns its findings as a list of texts, so a failure prints what is wrong with
    // which image. An empty list means that the four rotation images pass.
    EXPECT_EQ(TestSupport::SignFaceProblems(angles, 18), std::vector<std::string>{});
    if (const char* shot = std::getenv("NORVANE_SHOT_EDIT"))
        window->grab().save(shot);
}

// A click on a button of the format toolbar's groups presses it and releases the others of its
// group, on the screen as in the format the editor writes: the alignments and rotations of a tag,
// the directions of a ring. A click on the pressed button leaves it pressed.
TEST_F(MarkingWindowTest, AClickOnAToolbarGroupsButtonReleasesTheOthers) {
    // One click and the names of the buttons that must be down after it. The names stand in the
    // order of the groups list below, because the two vectors are compared element by element.
    struct Click {
        const char* button;
        std::vector<std::string> pressed;
    };
    // The clicks of one road build on each other. After btnAlignLeft the rotation is still
    // btnAngle000, and btnAngle180 then replaces only that one while btnAlignLeft stays down. A
    // click must never touch the other group.
    struct Road {
        bool radial;
        std::vector<Click> clicks;
    };
    const Road roads[] = {
        {false,
         {{"btnAlignLeft", {"btnAlignLeft", "btnAngle000"}},
          {"btnAngle180", {"btnAlignLeft", "btnAngle180"}},
          {"btnAngle090", {"btnAlignLeft", "btnAngle090"}},
          {"btnAlignRight", {"btnAlignRight", "btnAngle090"}},
          {"btnAlignRight", {"btnAlignRight", "btnAngle090"}},
          {"btnAlignCenter", {"btnAlignCenter", "btnAngle090"}},
          {"btnAngle270", {"btnAlignCenter", "btnAngle270"}}}},
        {true,
         {{"btnAnticlockwise", {"btnAlignCenter", "btnAnticlockwise"}},
          {"btnClockwise", {"btnAlignCenter", "btnClockwise"}},
          {"btnAlignLeft", {"btnAlignLeft", "btnClockwise"}}}},
    };
    // The buttons of both kinds of label together. Those that the opened editor does not show are
    // passed over when the pressed ones are collected, so one list serves tags and rings.
    const std::vector<std::string> groups = {"btnAlignLeft", "btnAlignCenter", "btnAlignRight",
                                             "btnAngle000",  "btnAngle090",    "btnAngle180",
                                             "btnAngle270",  "btnClockwise",   "btnAnticlockwise"};
    for (const Road& road : roads) {
        QWidget* window = OpenOnTags(false, {}, road.radial);
        ASSERT_NE(window, nullptr);
        auto* toolbar = window->findChild<QToolBar*>("tlbFormToolbar");
        ASSERT_NE(toolbar, nullptr);
        for (const Click& click : road.clicks) {
            auto* action = toolbar->findChild<QAction*>(click.button);
            ASSERT_NE(action, nullptr) << click.button;
            // The test clicks the tool button itself and not its action, because a button can
            // change its own checked state on a click. Triggering the action would skip that.
            QWidget* button = toolbar->widgetForAction(action);
            ASSERT_TRUE(button != nullptr && button->isVisible() && button->isEnabled()) << click.button;
            QTest::mouseClick(button, Qt::LeftButton);
            QApplication::processEvents();
            std::vector<std::string> pressed;
            // Reads the state from the buttons on the screen, so a group that is right in the
            // actions but wrong in what the user sees would fail.
            for (const std::string& name : groups) {
                auto* shown = qobject_cast<QToolButton*>(
                    toolbar->widgetForAction(toolbar->findChild<QAction*>(QString::fromStdString(name))));
                if (shown != nullptr && shown->isVisible() && shown->isChecked())
                    pressed.push_back(name);
            }
            EXPECT_EQ(pressed, click.pressed)
                << "after " << click.button << (road.radial ? " on a ring" : "");
        }
        // The format must agree with the buttons left down by the last clicks. The ring ends on
        // btnClockwise and btnAlignLeft, which are both 0.
        if (road.radial) {
            EXPECT_EQ(WorkingRadialMarkingFormat.Direction, 0);
            EXPECT_EQ(WorkingRadialMarkingFormat.Alignment, 0);
        } else {
            // The tag ends on btnAngle270 and btnAlignCenter. Rotation is stored in tenths of a
            // degree, so 270 degrees are 2700.
            EXPECT_EQ(WorkingMarkingFormat.Rotation, 2700);
            EXPECT_EQ(WorkingMarkingFormat.Alignment, TagMarking::StandardAlignment);
        }
        TearDown();
        SetUp();
    }
}

} // namespace

namespace {

// Row 0 of the grid's model is the header row and the texts start at row 1, so n texts give n + 1
// rows. Column 1 holds the first line of each text.
QTableView* Grid(QWidget* window) {
    return window->findChild<QTableView*>("fgdPreview");
}

// Enter can move the focus or start a series. The events are run before returning, so callers see
// the state after that.
void PressEnter(QWidget* field) {
    field->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QApplication::processEvents();
}

// A left click on a tab of the tab control.
void ClickTab(QWidget* window, int tab) {
    QTabBar* bar = window->findChild<QTabWidget*>("sstMarking")->tabBar();
    const QPoint at = bar->tabRect(tab).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    QApplication::sendEvent(bar, &release);
    QApplication::processEvents();
}

// The series line 1 from `from` to `to`, run by Enter in the "to" box.
void TypeSeries(QWidget* window, const QString& from, const QString& to) {
    window->findChild<QCheckBox*>("chkSeries0")->click();
    QApplication::processEvents();
    Type(window->findChild<QLineEdit*>("txtFrom1"), from);
    Type(window->findChild<QLineEdit*>("txtTo1"), to);
    PressEnter(window->findChild<QLineEdit*>("txtTo1"));
}

TEST_F(MarkingWindowTest, EnterInTheEditSeriesAndAffixFieldsNeverApplies) {
    QWidget* window = OpenOnTags(false);
    ASSERT_NE(window, nullptr);
    ClickTab(window, 2);
    auto* edit = window->findChild<QLineEdit*>("txtEdit0");
    Type(edit, "X");
    PressEnter(edit);
    EXPECT_TRUE(window->isVisible()) << "Enter in an import box";
    TypeSeries(window, "1", "9");
    EXPECT_TRUE(window->isVisible()) << "Enter in a series field";
    // Nine texts and the header row.
    EXPECT_EQ(Grid(window)->model()->rowCount(), 10);
    EXPECT_EQ(QApplication::focusWidget(), window->findChild<QLineEdit*>("txtStep1")) << "the focus moves on";
    // The remaining fields of the series page, each with its own Enter handling. One that let the
    // key through would trigger Apply and close the window.
    for (const char* name : {"txtPrefix", "txtStep1", "txtRepetitions1", "txtSuffix"}) {
        PressEnter(window->findChild<QLineEdit*>(name));
        EXPECT_TRUE(window->isVisible()) << name;
    }
    // Tags are only written by Apply, so unfilled markings show that no Enter applied anything
    // unseen.
    for (const MarkingRecord& marking : CurrentLabelRecord().Markings)
        EXPECT_EQ(marking.Filled, FlagFalse);
}

// The series values are typed over: a click into a box or Tab to it selects its whole text, so that
// 10 typed into "1" is 10, not 110.
TEST_F(MarkingWindowTest, TheSeriesBoxesSelectTheirTextOnAClickAndOnTab) {
    QWidget* window = OpenOnTags(false);
    ASSERT_NE(window, nullptr);
    TypeSeries(window, "1", "9");
    auto* from = window->findChild<QLineEdit*>("txtFrom1");
    auto* to = window->findChild<QLineEdit*>("txtTo1");
    auto* step = window->findChild<QLineEdit*>("txtStep1");
    window->activateWindow();
    // A real click moves the focus only in an active window, so the test waits for that instead of
    // relying on activateWindow alone.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::mouseClick(from, Qt::LeftButton, {}, from->rect().center());
    ASSERT_TRUE(from->hasFocus());
    EXPECT_EQ(from->selectedText(), "1") << "a click";
    // Typing over the selection gives "2". Without the selection the box would hold both digits.
    QTest::keyClicks(from, "2");
    EXPECT_EQ(from->text(), "2");
    // Each entry is the field that is left, the field that Tab must reach and the text that must
    // be selected there. The order is from, to, step, and step shows its default of 1.
    for (const auto& [left, reached, shown] : {std::tuple{from, to, "9"}, std::tuple{to, step, "1"}}) {
        QTest::keyClick(left, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), reached) << shown;
        EXPECT_EQ(reached->selectedText(), shown) << "Tab";
    }
}

TEST_F(MarkingWindowTest, CancelOnTheSeriesTabStopsNoLaterCheck) {
    // Two widths, so that the box has another one to change to later in the test.
    FontWidthRange = {"80", "100"};
    QWidget* window = OpenOnTags(false);
    ASSERT_NE(window, nullptr);
    TypeSeries(window, "1", "200");
    ASSERT_EQ(Grid(window)->model()->rowCount(), 201);
    // The series is already finished here, so there is nothing left to stop. The request must not
    // linger and end the next check early.
    window->findChild<QPushButton*>("cmdCancel")->click();
    QApplication::processEvents();
    ASSERT_TRUE(window->isVisible()) << "Cancel on the series tab only stops the series";
    auto* widths = window->findChild<QComboBox*>("cmbFontWidth");
    // Picks whichever width is not the current one, so the choice is a real change. activated is
    // emitted by hand because setCurrentIndex does not emit it.
    const int other = widths->currentIndex() == 0 ? 1 : 0;
    widths->setCurrentIndex(other);
    emit widths->activated(other);
    QApplication::processEvents();
    EXPECT_EQ(Grid(window)->model()->rowCount(), 201) << "the width change checked the whole series";
    // With step 1 from 1, row n holds the text n. Row 200 being "200" shows that the run reached
    // the end and not merely that the row count was kept.
    EXPECT_EQ(Grid(window)->model()->index(200, 1).data().toString(), "200");
}

TEST_F(MarkingWindowTest, ASeriesStoppedAtOnceLeavesGridPreviewAndStatusOnTheSameEmptyRow) {
    // The text of the warning for too many texts. The series would bring 3000 for three tags, so a
    // stale warning would be readable in the status line.
    MessageTexts.Add("msg072", "More texts than tags");
    QWidget* window = OpenOnTags(false);
    ASSERT_NE(window, nullptr);
    QWidget* preview = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "frmLabelPreview" && widget->isVisible())
            preview = widget;
    ASSERT_NE(preview, nullptr);
    window->findChild<QCheckBox*>("chkSeries0")->click();
    QApplication::processEvents();
    Type(window->findChild<QLineEdit*>("txtFrom1"), "1");
    Type(window->findChild<QLineEdit*>("txtTo1"), "3000");
    // The program's pump, so that the generation lets the window take input after each row; Cancel
    // is pressed at its first pause.
    Pump::Install(nullptr);
    // The fixture's own pump is let go, so that nothing in the test goes on using it after the
    // program's pump has taken its place.
    pump = nullptr;
    // Queued before Enter is sent. The generation runs inside that key event, so the click comes
    // when it first lets events through. The window as context drops the click if the window is
    // gone by then.
    QTimer::singleShot(0, window, [window] { window->findChild<QPushButton*>("cmdCancel")->click(); });
    PressEnter(window->findChild<QLineEdit*>("txtTo1"));
    QApplication::processEvents();
    ASSERT_TRUE(window->isVisible());
    // Stopping the series leads back to the first tab. Grid, preview and status line have to agree
    // there, as checked below.
    EXPECT_EQ(window->findChild<QTabWidget*>("sstMarking")->currentIndex(), 0);
    EXPECT_EQ(Grid(window)->model()->rowCount(), 2) << "one empty text row";
    EXPECT_EQ(Grid(window)->model()->index(1, 1).data().toString(), "");
    // With a single row there is nothing to move on to. Enabled buttons would mean that the
    // preview still counts the rows of the stopped series.
    for (const char* button : {"btnMoveNext", "btnMoveLast"})
        EXPECT_FALSE(preview->findChild<QAction*>(button)->isEnabled())
            << button << ": the preview has one row";
    EXPECT_EQ(window->findChild<QWidget*>("sbrWarnings1")->findChild<QLabel*>("text")->text(), "")
        << "no more texts than tags";
    EXPECT_EQ(window->findChild<QLineEdit*>("txtSum1")->text().toStdString(), "0")
        << "the count of the rows made";
}

TEST_F(MarkingWindowTest, ARefusedSeriesCountsNoRows) {
    QWidget* window = OpenOnTags(false);
    ASSERT_NE(window, nullptr);
    // Three million texts are more than the editor accepts. It refuses with one message before it
    // makes any rows.
    TypeSeries(window, "1", "3000000");
    QApplication::processEvents();
    ASSERT_EQ(BoxTexts().size(), 1u) << "the refusal";
    EXPECT_EQ(Grid(window)->model()->rowCount(), 2) << "one text row";
    // The sum counts generated rows. The one empty row that the grid keeps is not among them.
    EXPECT_EQ(window->findChild<QLineEdit*>("txtSum1")->text().toStdString(), "0")
        << "the count of the rows made";
}

TEST_F(MarkingWindowTest, ACountUnderOneIsNotAppliedByATabSwitch) {
    QWidget* window = OpenOnTags(false);
    ASSERT_NE(window, nullptr);
    TypeSeries(window, "1", "5");
    // The empty string stands for a box that is cleared and then left. Both values are below the
    // smallest count, 1.
    for (const QString& count : {QString("0"), QString()}) {
        auto* repetitions = window->findChild<QLineEdit*>("txtRepetitions1");
        repetitions->setFocus();
        repetitions->selectAll();
        // Backspace clears the box first. For the empty case it is the only key sent, since typing
        // an empty string sends nothing.
        QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(repetitions, &erase);
        Type(repetitions, count);
        ClickTab(window, 0);
        // The message text is only evaluated when the check fails, so front() is not reached on an
        // empty list.
        EXPECT_TRUE(BoxTexts().empty()) << BoxTexts().front();
        // Five texts once each, and the header row. The refused count must not have been used for
        // the grid.
        EXPECT_EQ(Grid(window)->model()->rowCount(), 6) << "the last accepted count, 1";
        EXPECT_TRUE(Grid(window)->isVisible());
        // Back to the series page, where the next count is typed.
        ClickTab(window, 1);
    }
    // The editor still takes input: two repetitions of the five texts.
    ClickTab(window, 0);
    auto* repetitions = window->findChild<QLineEdit*>("txtRepetitions");
    repetitions->selectAll();
    Type(repetitions, "2");
    // Five texts twice each, and the header row: 11.
    EXPECT_EQ(Grid(window)->model()->rowCount(), 11);
}

TEST_F(MarkingWindowTest, ARightClickOnATextRowOpensTheTagMenu) {
    QWidget* window = OpenOnTags(false);
    ASSERT_NE(window, nullptr);
    TypeSeries(window, "1", "3");
    QTableView* grid = Grid(window);
    ASSERT_EQ(grid->model()->rowCount(), 4);
    // Row 2 holds the second text, "2", because row 0 is the header.
    const QPoint at = grid->visualRect(grid->model()->index(2, 1)).center();
    QWidget* viewport = grid->viewport();
    // A press sent by hand does not bring a context menu event with it, so both are sent, in the
    // order in which a right click delivers them.
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &menuEvent);
    QApplication::processEvents();
    auto* menu = window->findChild<QMenu*>("mnuPopup");
    ASSERT_NE(menu, nullptr);
    // The menu must not block while it is open, or the test would not get this far.
    ASSERT_TRUE(menu->isVisible());
    auto* insert = menu->findChild<QAction*>("popupInsertTag");
    ASSERT_NE(insert, nullptr);
    insert->trigger();
    // Triggering an action from code does not close the menu as a choice by mouse would, so it is
    // hidden here.
    menu->hide();
    QApplication::processEvents();
    // Three texts, the new one and the header row. The empty text takes the clicked row 2 and
    // pushes "2" down to row 3.
    EXPECT_EQ(grid->model()->rowCount(), 5);
    EXPECT_EQ(grid->model()->index(2, 1).data().toString(), "");
    EXPECT_EQ(grid->model()->index(3, 1).data().toString(), "2");
}

TEST_F(MarkingWindowTest, CancelledNewMarkingsLeaveNothingToUndo) {
    for (const bool apply : {false, true}) {
        auto services = std::make_shared<EditorServices>();
        ModelNeighbours::Install(services);
        Application();
        AddLabel(0, "Tag", 2, 1);
        Select(0, 0, 0, 1);
        // Starts from an empty undo history, so that any step found later comes from this pass.
        UndoRedo::InitUndo();
        project::NewMarking(FlagFalse);
        QWidget* window = EditorWindow();
        ASSERT_NE(window, nullptr);
        // The step is there as soon as the editor opens, before anything is typed. Cancel
        // therefore has to take it back, while Apply leaves it for the user.
        ASSERT_EQ(UndoRedo::undoAvailable, FlagTrue);
        Type(window->findChild<QLineEdit*>("txtSingle0"), "A");
        window->findChild<QPushButton*>(apply ? "cmdApply" : "cmdCancel")->click();
        QApplication::processEvents();
        EXPECT_EQ(EditorWindow(), nullptr);
        EXPECT_EQ(UndoRedo::undoAvailable, apply ? FlagTrue : FlagFalse) << apply;
        ModelNeighbours::Install(paste);
        TearDown();
        SetUp();
    }
}

TEST_F(MarkingWindowTest, ColumnsFillTheGridAndALongWarningNeverWidensTheWindow) {
    const std::string longText(600, 'W');
    // The warnings listed below get the same long text, so the test need not know which of them
    // the typed text brings up.
    MessageTexts.Clear();
    for (const char* key : {"msg066", "msg067", "msg070", "msg084", "msg085", "msgAscDescNoRoom"})
        MessageTexts.Add(key, longText);
    const std::filesystem::path arrow = Registry::ExecutableFolder() / "RedArrow.ico";
    // Copied beside the test's executable before the window opens and removed at the end.
    // Overwriting matters after a run that broke off, since copy_file would throw on the file left
    // behind.
    std::filesystem::copy_file(NORVANE_SOURCE_DIR "/resources/images/RedArrow.ico", arrow,
                               std::filesystem::copy_options::overwrite_existing);
    QWidget* window = OpenOnTags(false);
    ASSERT_NE(window, nullptr);
    QTableView* grid = Grid(window);
    const int room = grid->contentsRect().width();
    EXPECT_GT(grid->columnWidth(1), room / 2) << "one line takes the grid's width";
    EXPECT_LE(grid->columnWidth(0) + grid->columnWidth(1), room);
    window->resize(window->width() + 200, window->height());
    QApplication::processEvents();
    // The 100 is a tolerance for borders and rounding, and it is half of the 200 by which the
    // window grew. A column that kept its old width would fall short by more than that and fail.
    EXPECT_GT(grid->columnWidth(1) + 100, room + 200 - grid->columnWidth(0)) << "and follows a resize";

    // Taken after the resize, so that only the warning can cause a later difference.
    const QSize size = window->size();
    auto* bar = window->findChild<QWidget*>("sbrWarnings");
    ASSERT_NE(bar, nullptr);
    const int barHeight = bar->height();
    Type(window->findChild<QLineEdit*>("txtSingle0"), QString(40, 'x')); // does not fit
    QApplication::processEvents();
    EXPECT_EQ(window->size(), size);
    EXPECT_EQ(bar->height(), barHeight) << "the bar keeps its lines";
    // The bar cannot show 600 characters without growing, so the full text is offered as its tool
    // tip.
    EXPECT_EQ(bar->toolTip().toStdString(), longText);
    EXPECT_TRUE(bar->findChild<QLabel*>("picture")->isVisibleTo(window)) << "the red arrow";
    std::filesystem::remove(arrow);
}

} // namespace

namespace {

// The grid's header row stands fixed above its rows: scrolled to the last text, the grid still shows
// which line each column holds.
TEST_F(MarkingWindowTest, TheGridsHeaderRowStaysWhenItsRowsScroll) {
    // The heading of the first line's column, registered before the window opens.
    Others.Add("colHdrPreview1", "Line 1");
    QWidget* window = OpenOnTags(false);
    ASSERT_NE(window, nullptr);
    Type(window->findChild<QLineEdit*>("txtSingle0"), "A1");
    auto* repetitions = window->findChild<QLineEdit*>("txtRepetitions");
    repetitions->selectAll();
    // Forty rows are more than the grid can show at once, so it has to scroll.
    Type(repetitions, "40");
    QApplication::processEvents();
    QTableView* grid = Grid(window);
    ASSERT_EQ(grid->model()->rowCount(), 41);
    grid->setFocus();
    // Ctrl+End goes to the last cell, which scrolls the rows to the bottom.
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    // The index just inside the viewport's top edge in column 1, which is the first row in view.
    // Above 1 means that the first text has scrolled out.
    const QModelIndex top = grid->indexAt(QPoint(grid->columnViewportPosition(1) + 2, 2));
    ASSERT_GT(top.row(), 1) << "the rows scrolled";
    const QHeaderView* header = grid->horizontalHeader();
    ASSERT_TRUE(header->isVisible()) << "the header row went with the rows";
    EXPECT_EQ(header->model()->headerData(1, Qt::Horizontal).toString(), "Line 1");
    // The heading only names the right column if its section is as wide as the column beneath it.
    EXPECT_EQ(header->sectionSize(1), grid->columnWidth(1));
    // Row 0 of the model still carries the headings and is hidden because the header view shows
    // them. Row numbers in the model therefore still start their texts at 1.
    EXPECT_TRUE(grid->isRowHidden(0)) << "the header row stands once";
}

TEST_F(MarkingWindowTest, AKeystrokeKeepsTheGridAndItsHighlightedRow) {
    // Three tags with equal flags, each holding "a".
    QWidget* window = OpenOnTags(true, {FlagFalse, FlagFalse, FlagFalse});
    ASSERT_NE(window, nullptr);
    QTableView* grid = Grid(window);
    ASSERT_EQ(grid->model()->rowCount(), 4);
    // Selects row 2 with a full click, so the edit box below works on the second text.
    const QPoint at = grid->visualRect(grid->model()->index(2, 1)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &release);
    QApplication::processEvents();
    // Connected after the click, so only resets caused by typing are counted. A reset would drop
    // the grid's selection and its scroll position.
    int resets = 0;
    QObject::connect(grid->model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    auto* edit = window->findChild<QLineEdit*>("txtEdit0");
    ASSERT_EQ(edit->text(), "a");
    edit->setFocus();
    // Puts the caret behind the text and clears any selection, so that "b" is appended and does
    // not replace "a".
    edit->end(false);
    Type(edit, "b");
    EXPECT_EQ(grid->model()->index(2, 1).data().toString(), "ab");
    EXPECT_EQ(resets, 0);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(2, {}));
}

// More texts than selected tags: the status line says what Apply does, and Apply does it. An edit
// writes the texts the selection takes; adding to a strip, or writing into tags the editor may not
// grow, writes none and its question offers going back to the texts or closing.
TEST_F(MarkingWindowTest, TheOverflowWarningSaysWhatApplyDoes) {
    struct Case {
        const char* name;
        const char* labelType;
        bool editMode;
    };
    // The three cases differ in what the editor may do with a surplus: write what fits, fill a
    // strip's free tags, or neither.
    for (const Case& c : {Case{"edited tags", "Tag", true}, Case{"new strip texts", "Strip", false},
                          Case{"tags the editor may not grow", "Tag", false}}) {
        SCOPED_TRACE(c.name);
        MessageTexts.Add("msg073", "msg073 *");
        Application();
        for (const char* font : {"ISO_3098", "DIN_1451"}) {
            PlotterTtfFaceList.TryAdd(font, "DejaVu Sans");
            FontFaceList.TryAdd(font, "DejaVu Sans");
        }
        auto& label = AddLabel(0, c.labelType, 3, 1);
        if (c.editMode)
            for (int m = 0; m < 2; ++m)
                Fill(label.Markings[static_cast<size_t>(m)], "old");
        // Two of the three tags selected (adding to a strip takes its free ones).
        Select(0, 0, 0, 1);
        ModelNeighbours::MarkingEditorOptions options;
        options.EditOption = c.editMode;
        // Adding only applies to the strip. The third case sets neither option, so its tags can
        // neither be edited as existing ones nor grow in number.
        options.AddOption = !c.editMode && std::string(c.labelType) == "Strip";
        options.VersalHeightsOption = true;
        frmMarking::Open(nullptr, options);
        QWidget* window = EditorWindow();
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        QApplication::processEvents();
        // One text more than the editor's selection: a row inserted on the edit tab, or a fixed text
        // repeated.
        const int32_t selected = SelectedTagCount;
        // The selection count was read after the editor opened, because opening for a strip can
        // change it. The surplus is built on that number and not on the two tags selected above.
        if (c.editMode) {
            auto* grid = window->findChild<QTableView*>("fgdPreview");
            QWidget* viewport = grid->viewport();
            const QPoint at = grid->visualRect(grid->model()->index(1, 1)).center();
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
            QApplication::sendEvent(viewport, &menuEvent);
            QApplication::processEvents();
            auto* menu = window->findChild<QMenu*>("mnuPopup");
            // Inserts an empty row at the first text. Two edited texts become three for two tags.
            menu->findChild<QAction*>("popupInsertTag")->trigger();
            menu->hide();
        } else {
            Type(window->findChild<QLineEdit*>("txtSingle0"), "new");
            auto* repetitions = window->findChild<QLineEdit*>("txtRepetitions");
            repetitions->selectAll();
            // One repetition more than there are selected tags.
            Type(repetitions, QString::number(selected + 1));
        }
        QApplication::processEvents();
        // selected + 1 texts and the header row, for example 4 rows for two tags. This makes sure
        // that the surplus exists before its warning is judged.
        ASSERT_EQ(window->findChild<QTableView*>("fgdPreview")->model()->rowCount(), selected + 2);
        const std::string said =
            window->findChild<QWidget*>("sbrWarnings1")->findChild<QLabel*>("text")->text().toStdString();
        // What the line announces: the texts the selection takes are written, or none.
        const bool announcesWriting = said == "msg070 *";
        // Only the two known announcements are accepted. Another text, or none, would otherwise
        // pass as "writes nothing".
        ASSERT_TRUE(announcesWriting || said == "msgTextsNotWritten " + std::to_string(selected))
            << "[" << said << "] " << selected << " selected";
        // The state before Apply. Comparing with it tells whether anything was written, whatever
        // the texts are.
        const std::vector<std::string> before = FirstLines(0, 0);
        // The answer is set before the click, because the question is asked and answered while the
        // click is still being handled.
        dialogs->messageBox->Then(Messages::IdOk);
        window->findChild<QPushButton*>("cmdApply")->click();
        QApplication::processEvents();
        const bool wrote = FirstLines(0, 0) != before;
        // Holds in both directions: a promise to write without writing fails, and so does writing
        // after the line said that nothing would be written.
        EXPECT_EQ(wrote, announcesWriting) << said;
        if (!wrote) {
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{"msg073 " + std::to_string(selected)})
                << "Apply asks, naming the selection";
            ASSERT_NE(EditorWindow(), nullptr) << "OK goes back to the texts";
            EditorWindow()->findChild<QPushButton*>("cmdCancel")->click();
            QApplication::processEvents();
        }
        // After a write Apply has closed the editor itself. In the other cases it was the Cancel
        // above.
        EXPECT_EQ(EditorWindow(), nullptr);
        TearDown();
        SetUp();
    }
}

} // namespace
