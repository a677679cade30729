// The shared fonts handed to the controls of a window by its name, and to the report.

#include "shellwidgets/FontsForms.h"
#include "shell/FontsReport.h"

#include "shell/ProgramGlobals.h"
#include "tests/shell/TestApplication.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Distinct fonts, so that each control shows which object it got.
void MakeDistinctFonts() {
    // The sizes run from 8 to 15 in list order and have nothing to do with the names: FontRegular9
    // gets 9, but FontBold9 gets 11, FontBold11 gets 12 and MarkingTextFont gets 15. Tests that
    // look at a point size depend on this order.
    int size = 8;
    for (UserInterfaceFont* font : {&FontRegular8, &FontRegular9, &FontRegular10, &FontBold9, &FontBold11,
                                    &FontBold14, &FontBold20, &MarkingTextFont})
        font->font = QFont("DejaVu Sans", size++);
}

// The parent owns the new control, so the tests delete nothing: a form on the stack takes its
// controls with it. The object name is what the font rules are matched against.
template <class Control> Control* Add(QWidget& parent, const char* name) {
    auto* control = new Control(&parent);
    control->setObjectName(name);
    return control;
}

// The fonts are program globals, and one test changes the family of MarkingTextFont, so they are
// made anew before each test instead of once for the suite.
class FontsFormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before the first font or widget is made, so this call
        // comes first.
        EnsureApplication();
        MakeDistinctFonts();
        designed = QFont("DejaVu Serif", 30);
    }
    // A face and size that no shared font has. A control that still shows it after InitFormFonts
    // was left alone.
    QFont designed;
};

// List views and list boxes are often built as tree widgets: the role they play decides.
TEST_F(FontsFormsTest, ItemViewsGetTheFontOfTheRoleTheyPlay) {
    QWidget form;
    form.setObjectName("frmElementDesigner");
    auto* listByName = Add<QTreeWidget>(form, "lvwElements");
    // The name alone would not make this tree widget a list, so the control kind property has to
    // do it.
    auto* listByProperty = Add<QTreeWidget>(form, "grdElements");
    listByProperty->setProperty(Fonts::kControlKindProperty, "ListView");
    auto* tree = Add<QTreeWidget>(form, "trvElements");
    auto* table = Add<QTableWidget>(form, "grdValues");
    // The opposite case: both the name prefix and the table class speak for a list, but the
    // declared kind "TreeView" wins and the font stays.
    auto* declaredTree = Add<QTableWidget>(form, "lvwNotAList");
    declaredTree->setProperty(Fonts::kControlKindProperty, "TreeView");
    // Each control gets a font of its own beforehand. Without one it would show an inherited font,
    // and "left alone" could not be told from "set".
    for (QWidget* w : std::vector<QWidget*>{listByName, listByProperty, tree, table, declaredTree})
        w->setFont(designed);

    Fonts::InitFormFonts(form);

    EXPECT_EQ(listByName->font(), FontRegular9.font);
    EXPECT_EQ(listByProperty->font(), FontRegular9.font);
    EXPECT_EQ(table->font(), FontRegular9.font);
    EXPECT_EQ(tree->font(), designed);
    EXPECT_EQ(declaredTree->font(), designed);

    // A second window shows that the prefix "lst" marks a tree widget as a list just as "lvw"
    // does.
    QWidget select;
    select.setObjectName("frmSelectDevice");
    auto* devices = Add<QTreeWidget>(select, "lstDevices");
    devices->setFont(designed);
    Fonts::InitFormFonts(select);
    EXPECT_EQ(devices->font(), FontRegular9.font);
}

TEST_F(FontsFormsTest, MarkingEditorControlsGetTheirFontsByKindAndName) {
    QWidget form;
    form.setObjectName("frmMarking");
    QGroupBox* frame = Add<QGroupBox>(form, "fraText");
    // The text boxes are children of the frame, not of the form, so the walk has to go down
    // through nested containers to reach them.
    QLineEdit* edit = Add<QLineEdit>(*frame, "txtEdit");
    // The elements of the control arrays carry their index in their names.
    QLineEdit* single = Add<QLineEdit>(*frame, "txtSingle3");
    QLineEdit* editLine = Add<QLineEdit>(*frame, "txtEdit0");
    QLineEdit* zoom = Add<QLineEdit>(*frame, "txtZoom");
    QLineEdit* count = Add<QLineEdit>(*frame, "txtCount");
    // It begins like the array "txtSingle", but "X" is no index, so it falls back to the font of
    // ordinary text boxes.
    QLineEdit* singleOther = Add<QLineEdit>(*frame, "txtSingleX");
    QPushButton* symbol = Add<QPushButton>(form, "cmdSymbol");
    QPushButton* ok = Add<QPushButton>(form, "cmdOK");
    QLabel* label = Add<QLabel>(form, "lblFont");
    QCheckBox* check = Add<QCheckBox>(form, "chkAll");
    QTabWidget* tabs = Add<QTabWidget>(form, "sstMarking");
    QStatusBar* warnings = Add<QStatusBar>(form, "sbrWarnings");
    // The preview and the picture below are both plain widgets, so their class cannot tell them
    // apart. The preview gets the marking font by its name and the picture keeps its own.
    QWidget* preview = Add<QWidget>(form, "fgdPreview");
    QWidget* picture = Add<QWidget>(form, "picColor");
    for (QWidget* w : std::vector<QWidget*>{frame, edit, single, editLine, zoom, count, singleOther, symbol,
                                            ok, label, check, tabs, warnings, preview, picture})
        w->setFont(designed);

    Fonts::InitFormFonts(form);

    for (QWidget* w : std::vector<QWidget*>{edit, single, editLine})
        EXPECT_EQ(w->font(), MarkingTextFont.font) << w->objectName().toStdString();
    EXPECT_EQ(singleOther->font(), FontRegular9.font);
    EXPECT_EQ(symbol->font(), MarkingTextFont.font);
    EXPECT_EQ(preview->font(), MarkingTextFont.font);
    // The zoom box is an exception by name: "txtCount", a text box in the same frame, does get
    // FontRegular9.
    EXPECT_EQ(zoom->font(), designed);
    EXPECT_EQ(picture->font(), designed);
    for (QWidget* w : std::vector<QWidget*>{frame, count, ok, label, check, tabs})
        EXPECT_EQ(w->font(), FontRegular9.font) << w->objectName().toStdString();
    EXPECT_EQ(warnings->font(), FontBold9.font);

    // A later change of the shared object shows in every control that holds it.
    MarkingTextFont.font.setFamily("Noto Sans");
    // A control holds a copy of the QFont it was given, so changing the shared object does not
    // reach it by itself. This call hands the changed font on to the controls that took it from
    // MarkingTextFont.
    Fonts::RefreshFontHolders(MarkingTextFont);
    EXPECT_EQ(edit->font().family(), "Noto Sans");
    EXPECT_EQ(symbol->font().family(), "Noto Sans");
    // The refresh is limited to holders of the font passed in: the OK button took FontRegular9 and
    // keeps it.
    EXPECT_EQ(ok->font(), FontRegular9.font);
}

TEST_F(FontsFormsTest, ElementsOfAControlArrayWithUnderscoredIndexesTakeTheArraysRule) {
    QWidget form;
    form.setObjectName("frmPlotProject");
    QLabel* place = Add<QLabel>(form, "lblP_2");
    QLabel* pen = Add<QLabel>(form, "lblPen_0");
    // An underscore without a number after it makes no array element, and "lblPlot" is not "lblP"
    // either, so this label gets the ordinary font.
    QLabel* other = Add<QLabel>(form, "lblPlot_");
    Fonts::InitFormFonts(form);
    EXPECT_EQ(place->font(), FontBold11.font);
    EXPECT_EQ(pen->font(), FontBold11.font);
    EXPECT_EQ(other->font(), FontRegular9.font);
}

// Each window's rules with a control name, over the controls of that window whose names begin with
// it, by the names the windows give them: a rule reaches its control or the elements of its control
// array, never a control whose name only begins like it (the label layout editor's separator
// captions "Start X" and "End X", lblX1 and lblX2, are no elements of the bold "x" lblX).
TEST_F(FontsFormsTest, ANamedRuleReachesItsControlOrItsArraysElementsAlone) {
    // Names the widget class to build for a case, because the rules look at the kind of control as
    // well as at its name.
    enum class Control { Label, Box, Button };
    struct Case {
        const char* window;
        const char* control;
        Control kind;
        const UserInterfaceFont* font; // nullptr: it keeps its own
    };
    // Digits after a rule's name count only where the rule stands for an array. "txtSingle0"
    // belongs to the array "txtSingle" and gets the marking font, while "lblX1" is a control of
    // its own beside "lblX" and gets FontRegular9. "lblPlotMessage01" ends in digits too, but what
    // follows "lblP" is not an index.
    const Case cases[] = {
        {"frmTagLayout", "lblX", Control::Label, &FontBold11},
        {"frmTagLayout", "lblX1", Control::Label, &FontRegular9},
        {"frmTagLayout", "lblX2", Control::Label, &FontRegular9},
        {"frmTagLayout", "lblY1", Control::Label, &FontRegular9},
        {"frmDrillings", "lblX", Control::Label, &FontBold11},
        {"frmStripLayout", "lblX", Control::Label, &FontBold11},
        {"frmPlotProject", "lblP_0", Control::Label, &FontBold11},
        {"frmPlotProject", "lblP_3", Control::Label, &FontBold11},
        {"frmPlotProject", "lblPen_2", Control::Label, &FontBold11},
        {"frmPlotProject", "lblPlotMessage01", Control::Label, &FontRegular9},
        {"frmEngraveProject", "lblEngraveMsg", Control::Label, &FontBold9},
        {"frmEngraveProject", "lblTool", Control::Label, &FontBold9},
        {"frmMarking", "txtSingle0", Control::Box, &MarkingTextFont},
        {"frmMarking", "txtSingle4", Control::Box, &MarkingTextFont},
        {"frmMarking", "txtEdit3", Control::Box, &MarkingTextFont},
        {"frmMarking", "txtPrefix", Control::Box, &MarkingTextFont},
        {"frmMarking", "txtSeparator", Control::Box, &MarkingTextFont},
        {"frmMarking", "txtSuffix", Control::Box, &MarkingTextFont},
        {"frmMarking", "txtZoom", Control::Box, nullptr},
        {"frmMarking", "cmdSymbol", Control::Button, &MarkingTextFont},
        {"frmAbout", "lblDescription", Control::Label, &FontRegular9},
        {"frmPenDepots", "lblPenInfo", Control::Label, &FontRegular9},
        {"frmPenDepots", "lblP_1", Control::Label, &FontBold11},
    };
    for (const Case& c : cases) {
        // Each case has a fresh form with a single control, so no neighbour and no earlier case
        // can affect the result.
        QWidget form;
        form.setObjectName(c.window);
        // The casts give the branches one common type; pointers to three sibling widget classes do
        // not convert to each other in a conditional expression.
        QWidget* control = c.kind == Control::Label ? static_cast<QWidget*>(Add<QLabel>(form, c.control))
                           : c.kind == Control::Box
                               ? static_cast<QWidget*>(Add<QLineEdit>(form, c.control))
                               : static_cast<QWidget*>(Add<QPushButton>(form, c.control));
        control->setFont(designed);
        Fonts::InitFormFonts(form);
        // A case without a font expects the designed one back, which shows that the control was
        // skipped and not set to some default.
        EXPECT_EQ(control->font(), c.font != nullptr ? c.font->font : designed)
            << c.window << "." << c.control;
    }
}

TEST_F(FontsFormsTest, MainWindowItselfAndNamedControlsAfterTheWalk) {
    QWidget form;
    form.setObjectName("frmQuillenstrand");
    QLineEdit* margin = Add<QLineEdit>(form, "txtMargin");
    QLineEdit* tags = Add<QLineEdit>(form, "txtNoOfTags");
    QLineEdit* other = Add<QLineEdit>(form, "txtOther");
    // Needed because the form itself gets a font below: a text box without its own would inherit
    // FontRegular10 from it, and the last check would fail.
    other->setFont(designed);

    Fonts::InitFormFonts(form);

    // Here the window's own font is set, and the two named text boxes then differ from it, so they
    // do not simply inherit.
    EXPECT_EQ(form.font(), FontRegular10.font);
    EXPECT_EQ(margin->font(), FontRegular8.font);
    EXPECT_EQ(tags->font(), FontRegular9.font);
    EXPECT_EQ(other->font(), designed);
}

TEST_F(FontsFormsTest, WindowNotInTheTableKeepsItsFonts) {
    QWidget form;
    form.setObjectName("frmSomethingElse");
    // The same button name gets FontRegular9 in "frmMarking", so it is the unknown window name
    // that keeps the font here.
    QPushButton* ok = Add<QPushButton>(form, "cmdOK");
    ok->setFont(designed);
    Fonts::InitFormFonts(form);
    EXPECT_EQ(ok->font(), designed);
}

TEST_F(FontsFormsTest, ReportControlsAreSetBySectionAndNamePastMissingOnes) {
    std::vector<std::string> set;
    Fonts::InitReportFonts([&](std::string_view section, std::string_view control, const QFont& font) {
        // Stands for a report without this section. The exception must be caught inside
        // InitReportFonts for each control: if it came out the test would fail, and if it ended
        // the run, entries still to come would be lost.
        if (section == "PageFooter")
            throw std::out_of_range("no such section");
        // The point size tells which shared font arrived, by the sizes given in MakeDistinctFonts:
        // 12 is FontBold11, 11 is FontBold9 and 9 is FontRegular9.
        set.push_back(std::string(section) + "." + std::string(control) + " " +
                      std::to_string(font.pointSize()));
    });
    // ElementsAre compares the order as well, so moving an entry in the report's table changes
    // this result. No entry of the footer appears, because the callback throws before it records.
    EXPECT_THAT(set,
                ::testing::ElementsAre(
                    "PageHeader.lblSupportPlates 12", "PageHeader.lblID 11", "PageHeader.lblSupportPlate 11",
                    "cmdSupportPlates_Header.txtFixtureID 11",
                    "cmdSupportPlates_Header.txtSupportPlateName 9", "cmdManufacturer_Header.lblElement 11",
                    "cmdManufacturer_Header.txtElement 9", "cmdElements_Detail.txtItemNo 9"));
}

} // namespace
