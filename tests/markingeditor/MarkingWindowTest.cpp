// The marking editor window offscreen: opened for new markings on a seed tag label, a typed fixed
// text and Apply write the tags and close the window.

#include "data/LookupLists.h"
#include "markingeditor/frmMarking.h"
#include "model/ProjectState.h"
#include "shell/Texts.h"
#include "tests/markingeditor/MarkingEditorTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

QApplication& Application() {
    static int argc = 1;
    static char name[] = "norvane_markingeditor_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: the program's font holders outlive the tests.
    static auto* application = new QApplication(argc, argv);
    return *application;
}

QWidget* EditorWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "frmMarking" && widget->isVisible())
            return widget;
    return nullptr;
}

void Type(QWidget* field, const QString& text) {
    field->setFocus();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

class MarkingWindowTest : public MarkingEditorTest {};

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
    PenList = {"1", "3", "5"};
    PenSpeedRange = {"10", "20"};
    ModelNeighbours::MarkingEditorOptions options;
    options.VersalHeightsOption = true;
    frmMarking::Open(nullptr, options);
    QWidget* window = EditorWindow();
    ASSERT_NE(window, nullptr);
    // A plotter: its frame only, filled from the lists.
    auto* pen = window->findChild<QComboBox*>("cmbPen");
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->count(), 3);
    EXPECT_FALSE(window->findChild<QWidget*>("fraEngraveSettings")->isVisibleTo(window));
    auto* single = window->findChild<QLineEdit*>("txtSingle0");
    ASSERT_NE(single, nullptr);
    Type(single, "A1");
    EXPECT_EQ(single->text(), "A1");
    auto* repetitions = window->findChild<QLineEdit*>("txtRepetitions");
    repetitions->selectAll();
    Type(repetitions, "3");
    EXPECT_EQ(repetitions->text(), "3");
    if (const char* shot = std::getenv("NORVANE_SHOT"))
        window->grab().save(shot);
    auto* apply = window->findChild<QPushButton*>("cmdApply");
    EXPECT_TRUE(apply->isVisible());
    apply->click();
    QApplication::processEvents();
    EXPECT_EQ(FirstLines(0, 0), (std::vector<std::string>{"A1", "A1", "A1"}));
    EXPECT_EQ(CurrentProjectRecord().Modified, FlagTrue);
    EXPECT_EQ(EditorWindow(), nullptr);
}

} // namespace
