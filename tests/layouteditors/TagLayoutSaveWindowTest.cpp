// Apply and Save layout through the buttons of the editor that the main window's command opens
// through the program's wiring, on copies of the built catalogue and user files: a question answered
// while the window waits, and the save-as panel in place of the window's buttons.

#include "tests/data/UserLibraryFixture.h"
#include "tests/layouteditors/TagLayoutWindowSupport.h"
#include "tests/mainwindow/QuietWindows.h"

#include "data/DataState.h"
#include "mainwindow/CommandHandlers.h"
#include "mainwindow/WindowNeighbours.h"
#include "model/ProjectPlacement.h"
#include "model/ProjectState.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "startup/MainWindowNeighbours.h"
#include "tests/catalogue/StripLayoutTestSupport.h"
#include "tests/support/WindowApplication.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <cstdlib>
#include <functional>
#include <optional>

namespace {

class TagLayoutSaveWindowTest : public UserLibraryTest {
protected:
    void SetUp() override {
        EnsureWindowApplication();
        UserLibraryTest::SetUp();
        LoadEnglishCaptions();
        ColorSettings.FormBackground = Colors::Rgb(200, 210, 220);
        ColorSettings.Borders = Colors::Rgb(0, 0, 255);
        ColorSettings.LabelBackground = Colors::Rgb(255, 255, 0);
        MessageTexts.Add("msg012", "No text area. Continue?");
        DesignerOpen = false;
        StartupWiring::InstallMainWindowNeighbours();
    }
    void TearDown() override {
        MainWindow::Install({});
        ResetProjectState();
        Captions.Clear();
        UserLibraryTest::TearDown();
    }
    // A tag label of one 20 x 10 mm tag on the current element.
    static void PlaceTag(const std::string& element, const std::string& labelName) {
        LabelRecord label;
        label.LabelName = labelName;
        label.LabelType = "Tag";
        label.HCount = label.VCount = 1;
        label.TagPositions = {{FlagFalse, FlagFalse, 5000, 7000, 25000, 17000}};
        PlaceElement(element, false, {label});
    }
    // Opens the editor by the main window's command and runs the steps while it is open; true when
    // it closed within them.
    bool WithEditor(const std::function<void(frmTagLayout&)>& steps) {
        bool closed = false;
        QTimer::singleShot(0, [&] {
            auto* window = dynamic_cast<frmTagLayout*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            steps(*window);
            closed = !window->isVisible();
            if (!closed)
                window->reject();
        });
        QuietHost host;
        MainWindow::Handlers::LabelLayout(host, 0);
        return closed;
    }
    static void Draw(frmTagLayout& window, int32_t left, int32_t top, int32_t right, int32_t bottom) {
        const LabelLayout& l = window.Rules().layout;
        const double s = window.Rules().view.zoom;
        const QPointF from(l.FrameLeft + left * s, l.FrameTop + top * s);
        const QPointF to(l.FrameLeft + right * s, l.FrameTop + bottom * s);
        Mouse(window, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Mouse(window, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        Mouse(window, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Mouse(window, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    // Keys as the operator's arrive: at the widget that holds the focus.
    static void Keys(const QString& text) {
        ASSERT_NE(QApplication::focusWidget(), nullptr) << "a widget has the focus";
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_NE(QApplication::focusWidget(), nullptr) << "a widget has the focus";
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    static QWidget* CoordinateBox(frmTagLayout& window, int box) {
        return window.findChildren<QLineEdit*>("txtCoordinates").at(box);
    }
    // A click into the save-as panel's name box, and its text replaced by typed keys.
    static void TypeName(frmTagLayout& window, const QString& name) {
        QTest::mouseClick(window.findChild<QComboBox*>("cmbUserElements")->lineEdit(), Qt::LeftButton);
        Key(Qt::Key_A, Qt::ControlModifier);
        Keys(name);
    }
    static void Activate(QWidget& window) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << "the editor is active";
    }
    static void Click(QWidget& window, const char* name) {
        auto* button = window.findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
        // A radio button takes a click on its circle or its text, at its left.
        const QPoint at = qobject_cast<QRadioButton*>(button) != nullptr ? QPoint(6, button->height() / 2)
                                                                         : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
    }
};

TEST_F(TagLayoutSaveWindowTest, ApplyAsksAboutARectangleAloneAndWritesTheLabel) {
    PlaceTag("KT 10x5 tag", "T");
    dialogs.messageBox->Then(Dialogs::PressEnter).Then(Messages::IdOk);
    bool stayedOpen = false;
    EXPECT_TRUE(WithEditor([&](frmTagLayout& window) {
        Click(window, "optRectangle");
        Draw(window, 200, 200, 800, 600);
        Click(window, "cmdApply");
        stayedOpen = window.isVisible() && window.isEnabled();
        Click(window, "cmdApply");
    }));
    EXPECT_TRUE(stayedOpen) << "Cancel, the default, keeps the editor open";
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].text, "No text area. Continue?");
    const LabelRecord& label = CurrentLabelRecord();
    ASSERT_EQ(label.Shapes.size(), 1u);
    EXPECT_EQ(label.Shapes[0].Left, 5000 + 2000);
    EXPECT_EQ(label.HasLayout, FlagTrue);
    EXPECT_EQ(CurrentProjectRecord().Modified, FlagTrue);
}

TEST_F(TagLayoutSaveWindowTest, SaveAsShowsThePanelInPlaceOfTheButtonsAndSavesUnderATypedName) {
    PlaceTag("KT 10x5 tag", "KT 10x5");
    std::string offered;
    EXPECT_TRUE(WithEditor([&](frmTagLayout& window) {
        Draw(window, 200, 200, 1200, 600);
        Click(window, "cmdSaveAs");
        auto* names = window.findChild<QComboBox*>("cmbUserElements");
        offered = names->currentText().toStdString();
        EXPECT_FALSE(window.findChild<QPushButton*>("cmdApply")->isVisible()) << "the panel stands there";
        if (const char* path = std::getenv("NORVANE_SCREENSHOT")) {
            QCoreApplication::processEvents();
            window.findChild<QWidget*>("fraSaveAs")
                ->grab()
                .save(QString::fromUtf8(path) + "-save-as-panel.png");
            window.grab().save(QString::fromUtf8(path) + "-save-as-window.png");
        }
        Click(window, "cmdCancelSave");
        EXPECT_TRUE(window.findChild<QPushButton*>("cmdApply")->isVisible()) << "Cancel brings them back";
        Click(window, "cmdSaveAs");
        names->lineEdit()->selectAll();
        QTest::keyClicks(names->lineEdit(), "My plate");
        Click(window, "cmdSaveLayout");
    }));
    EXPECT_EQ(offered, "KT 10x5 tag") << "the current element's name";
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(CurrentSegmentRecord().ElementName, "My plate");
    EXPECT_EQ(CurrentLabelRecord().LabelName, "KT 10x5\\My plate");
    EXPECT_EQ(
        Rows(conUser, "SELECT [Left], [Top], Width FROM Markings WHERE LabelName = 'KT 10x5\\My plate'"),
        (TextRows{{"2000", "2000", "10000"}}));
    EXPECT_EQ(Single(conUser, "SELECT LabelType FROM Labels WHERE LabelName = 'KT 10x5\\My plate'"),
              "Container");
}

using Rects = std::vector<std::array<int32_t, 4>>;
Rects Rectangles(const std::vector<MarkingRecord>& markings) {
    Rects rects;
    for (const MarkingRecord& m : markings)
        rects.push_back({m.Left, m.Top, m.Right, m.Bottom});
    return rects;
}

// The catalogue's containers carry text areas of their own, one or several per tag: the editor shows
// them, so an edit applied (the outline shape deleted) keeps them on every tag.
TEST_F(TagLayoutSaveWindowTest, ACatalogueContainerOpensWithItsTextAreasAndApplyKeepsThem) {
    struct Case {
        const char* element;
        const char* maker;
        size_t perTag, radialPerTag;
        int32_t shapeX, shapeY; // inside the outline shape only, 1/100 mm
    };
    for (const Case& c : {Case{"TW round 30", "Tamsin Wire", 1, 2, 300, 1500},
                          Case{"OM engraved plate", "Orvalo Marking", 2, 0, 200, 200}}) {
        SCOPED_TRACE(c.element);
        PlaceElement(c.element, false, {});
        ASSERT_TRUE(project::AddElement(c.element, 0, FlagFalse, c.maker, FlagFalse, FlagFalse));
        const LabelRecord placed = CurrentLabelRecord();
        const size_t tags = placed.TagPositions.size();
        EXPECT_EQ(placed.Markings.size(), tags * c.perTag);
        EXPECT_EQ(placed.RadialMarkings.size(), tags * c.radialPerTag);
        size_t shown = 0, shownRadial = 0;
        EXPECT_TRUE(WithEditor([&](frmTagLayout& window) {
            shown = window.Rules().layout.Markings.size();
            shownRadial = window.Rules().layout.RadialMarkings.size();
            // A click beside the text areas selects the outline shape, Delete removes it.
            const LabelLayout& l = window.Rules().layout;
            const QPointF at(l.FrameLeft + c.shapeX * window.Rules().view.zoom,
                             l.FrameTop + c.shapeY * window.Rules().view.zoom);
            Mouse(window, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
            Mouse(window, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
            Click(window, "cmdDeleteComponent");
            Click(window, "cmdApply");
        }));
        EXPECT_EQ(shown, c.perTag) << "every text area of the tag is shown";
        EXPECT_EQ(shownRadial, c.radialPerTag);
        EXPECT_TRUE(Boxes().empty()) << "no question about a layout without text areas";
        const LabelRecord& label = CurrentLabelRecord();
        EXPECT_EQ(Rectangles(label.Markings), Rectangles(placed.Markings)) << "kept on every tag";
        EXPECT_EQ(label.RadialMarkings.size(), placed.RadialMarkings.size());
        EXPECT_EQ(label.Shapes.size(), placed.Shapes.size() - tags) << "the outline gone from every tag";
        EXPECT_EQ(label.HasLayout, FlagTrue);
    }
}

// Enter applies the entry it stands in, as one undo step: after a typed width the one component stays
// one and no button is pressed (Enter in the other boxes and on the options the window walk checks on
// every window).
TEST_F(TagLayoutSaveWindowTest, EnterInTheWidthAppliesItAsOneStep) {
    PlaceTag("KT 10x5 tag", "KT 10x5");
    std::vector<std::string> counts;
    int32_t typedWidth = 0;
    int32_t widthAfterUndo = 0;
    std::size_t afterUndo = 0;
    WithEditor([&](frmTagLayout& window) {
        Activate(window);
        const LabelLayout& l = window.Rules().layout;
        Draw(window, 200, 200, 1200, 600);
        ASSERT_EQ(l.Markings.size(), 1u);
        QTest::mouseClick(CoordinateBox(window, 2), Qt::LeftButton);
        Keys("12");
        Key(Qt::Key_Return);
        counts.push_back("typed width " + std::to_string(l.Markings.size()));
        typedWidth = l.Markings.at(0).Right - l.Markings.at(0).Left;
        if (const char* path = std::getenv("NORVANE_SCREENSHOT"))
            window.grab().save(QString::fromUtf8(path) + "-typed-width.png");
        Click(window, "cmdUndo");
        afterUndo = l.Markings.size();
        widthAfterUndo = l.Markings.at(0).Right - l.Markings.at(0).Left;
    });
    EXPECT_EQ(counts, (std::vector<std::string>{"typed width 1"}));
    EXPECT_EQ(typedWidth, 1200);
    EXPECT_EQ(afterUndo, 1u) << "one undo takes back the typed width, not a copy";
    EXPECT_EQ(widthAfterUndo, 1000);
    EXPECT_TRUE(Boxes().empty());
}

// In the save-as name box, clicked and typed into, Enter and the keypad's Enter save under the typed
// name as the disk button does, once, copying nothing, and the saved layout closes the editor.
TEST_F(TagLayoutSaveWindowTest, EnterInTheSaveAsNameSavesAsTheDiskDoes) {
    struct Case {
        const char* name;
        std::optional<Qt::Key> key; // none: the disk button
        Qt::KeyboardModifiers modifiers;
    };
    for (const Case& c : {Case{"LayA", Qt::Key_Return, Qt::NoModifier},
                          Case{"LayB", Qt::Key_Enter, Qt::KeypadModifier}, Case{"LayC", std::nullopt, {}}}) {
        SCOPED_TRACE(c.name);
        PlaceTag("KT 10x5 tag", "KT 10x5");
        const std::string stored = std::string("KT 10x5\\") + c.name;
        const auto count = [&](const char* table) {
            return Single(conUser, std::string("SELECT COUNT(*) FROM ") + table + " WHERE LabelName = ?",
                          {stored});
        };
        bool closedByKey = false;
        std::size_t shownMarkings = 0;
        EXPECT_TRUE(WithEditor([&](frmTagLayout& window) {
            Activate(window);
            Draw(window, 200, 200, 1200, 600);
            Click(window, "cmdSaveAs");
            TypeName(window, c.name);
            if (c.key)
                Key(*c.key, c.modifiers);
            else
                Click(window, "cmdSaveLayout");
            closedByKey = !window.isVisible();
            shownMarkings = window.Rules().layout.Markings.size();
        }));
        EXPECT_TRUE(closedByKey) << "saved and closed";
        EXPECT_EQ(count("Labels"), "1") << "one layout stored under the typed name";
        EXPECT_EQ(count("Markings"), "1") << "its one text area, not a copy";
        EXPECT_EQ(shownMarkings, 1u);
        EXPECT_EQ(CurrentSegmentRecord().ElementName, c.name);
        EXPECT_TRUE(Boxes().empty()) << "nothing asked";
    }
}

// A coordinate typed and left by Tab, by a click on the label or on Apply is taken as Enter takes it:
// Apply writes it into the element's label, Save layout into the user file.
TEST_F(TagLayoutSaveWindowTest, ATypedCoordinateLeftByTabOrAClickIsWhatApplyAndSaveStore) {
    enum class Leave { Tab, ClickOnTheLabel, ClickOnTheButton };
    struct Case {
        const char* name;
        Leave leave;
        bool save; // Save layout under the name, else Apply
    };
    for (const Case& c : {Case{"Tab, Apply", Leave::Tab, false},
                          Case{"a click on its text area, Apply", Leave::ClickOnTheLabel, false},
                          Case{"the click on Apply", Leave::ClickOnTheButton, false},
                          Case{"Tab, Save layout", Leave::Tab, true}}) {
        SCOPED_TRACE(c.name);
        PlaceTag("KT 10x5 tag", "KT 10x5");
        EXPECT_TRUE(WithEditor([&](frmTagLayout& window) {
            Activate(window);
            Draw(window, 200, 200, 1200, 600);
            QTest::mouseClick(CoordinateBox(window, 0), Qt::LeftButton);
            Keys("3");
            Key(Qt::Key_Tab);
            Keys("1.5");
            Key(Qt::Key_Tab);
            Keys("12.5");
            if (c.leave == Leave::Tab) {
                Key(Qt::Key_Tab);
            } else if (c.leave == Leave::ClickOnTheLabel) {
                const LabelLayout& l = window.Rules().layout;
                const double zoom = window.Rules().view.zoom;
                QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier,
                                  QPointF(l.FrameLeft + 500 * zoom, l.FrameTop + 300 * zoom).toPoint());
            }
            if (c.save) {
                Click(window, "cmdSaveAs");
                TypeName(window, "Typed");
                Click(window, "cmdSaveLayout");
            } else {
                Click(window, "cmdApply");
            }
        })) << "the editor closed";
        EXPECT_TRUE(Boxes().empty());
        const LabelRecord& label = CurrentLabelRecord();
        ASSERT_EQ(label.Markings.size(), 1u);
        EXPECT_EQ((std::array{label.Markings[0].Left, label.Markings[0].Top,
                              label.Markings[0].Right - label.Markings[0].Left}),
                  (std::array<int32_t, 3>{5000 + 3000, 7000 + 1500, 12500}))
            << "the label holds the typed values";
        if (c.save) {
            EXPECT_EQ(Rows(conUser, "SELECT [Left], [Top], Width FROM Markings WHERE LabelName = ?",
                           {std::string("KT 10x5\\Typed")}),
                      (TextRows{{"3000", "1500", "12500"}}));
        }
    }
}

// A coordinate the label refuses is refused on leaving as on Enter: the message, the focus kept in
// the box, and the click on Apply does nothing.
TEST_F(TagLayoutSaveWindowTest, ACoordinateTheLabelRefusesKeepsTheFocusAndApplyWaits) {
    PlaceTag("KT 10x5 tag", "KT 10x5");
    MessageTexts.Add("msg108", "The component must lie inside the label and keep * mm from its edge.");
    bool focusKept = false, open = false;
    std::size_t shown = 0;
    WithEditor([&](frmTagLayout& window) {
        Activate(window);
        Draw(window, 200, 200, 1200, 600);
        QTest::mouseClick(CoordinateBox(window, 2), Qt::LeftButton);
        Keys("40");
        Key(Qt::Key_Tab);
        shown = Boxes().size();
        focusKept = QApplication::focusWidget() == CoordinateBox(window, 2);
        Click(window, "cmdApply");
        open = window.isVisible();
    });
    EXPECT_EQ(shown, 1u) << "the refusal is shown";
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes()[0].text, "The component must lie inside the label and keep 0.30 mm from its edge.");
    EXPECT_TRUE(focusKept);
    EXPECT_TRUE(open) << "Apply waits for an accepted entry";
    EXPECT_TRUE(CurrentLabelRecord().Markings.empty()) << "nothing applied";
}

} // namespace
