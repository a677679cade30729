// The sheet designer as the operator meets it, opened through the program's wiring: the Transfer
// setting's readings, the list of A3 and A4 elements, a new single-group element's way into its tab,
// the move of a middle entry into the catalogue, and Escape in both designers.

#include "tests/designers/endless_sheet/DesignerWindowSupport.h"
#include "tests/shell/EnglishCaptions.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "forms/NumberBox.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"
#include "tests/shell/OperatorInput.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace {

using EndlessSheet::frmDesigner;

// Drives the sheet and endless designers through their real widgets and checks what the operator
// sees and what ends up in the database. A test first stores elements or sets the Transfer
// setting, then calls Open with a designer kind and an element name, empty for none, and does its
// clicking and checking in the callback while the window is up. The answer to a message box is set
// with Then before the step that asks, and the count of questions noted beforehand lets AskedSince
// yield the new ones. Stored rows are compared once Open has returned.
class SheetDesignerWindowTest : public DesignerWindowTest {};

TEST_F(SheetDesignerWindowTest, TheTransferSettingShowsTheButtonAndAnyPresentValueFillsTheManufacturers) {
    struct Case {
        std::optional<std::string> value;
        bool shown;
        int manufacturers;
    };
    // Two separate rules: the button needs a value that reads as true, while the manufacturers
    // need just some value. "abc" therefore hides the button and still fills both entries, and an
    // unset value gives neither.
    const Case cases[] = {
        {std::nullopt, false, 0}, {"0", false, 2}, {"1", true, 2}, {"true", true, 2}, {"abc", false, 2}};
    for (const Case& c : cases) {
        SetTransfer(c.value);
        Open(DesignerSheet, "", [&](frmDesigner& window) {
            EXPECT_EQ(!Button(window, "cmdTransfer")->isHidden(), c.shown) << c.value.value_or("(none)");
            auto* manufacturers = window.findChild<QComboBox*>("cmbManufacturer");
            // ASSERT leaves the callback alone, so the loop goes on to the next value; it also
            // keeps itemText(0) from being read when the count is off.
            ASSERT_EQ(manufacturers->count(), c.manufacturers) << c.value.value_or("(none)");
            if (c.manufacturers > 0) {
                EXPECT_EQ(manufacturers->itemText(0), "Acme") << "without its priority mark";
            }
        });
    }
}

TEST_F(SheetDesignerWindowTest, BothDesignersCarryTheirTitleFromTheLanguageTable) {
    LoadEnglishCaptions();
    const std::pair<int32_t, std::string> cases[] = {{DesignerSheet, "Sheet designer"},
                                                     {DesignerEndless, "Endless designer"}};
    for (const auto& [kind, title] : cases)
        Open(kind, "", [&](frmDesigner& window) { EXPECT_EQ(window.windowTitle().toStdString(), title); });
}

TEST_F(SheetDesignerWindowTest, ANewSingleGroupElementOpensItsTabWithTheGroupFrameAlone) {
    // Stored with A4 before A3, so the expected order A3, A4 shows that the list sorts and does
    // not follow the order of storing.
    StoreElement("Plate A4", "Printer A4", "DIN A4 Sheet", {"Plate A4\\Plate A4"}, "Tag");
    StoreElement("Plate A3", "Printer A3", "DIN A3 Sheet", {"Plate A3\\Plate A3"}, "Tag");
    Open(DesignerSheet, "", [&](frmDesigner& window) {
        QTreeWidget* list = List(window);
        ASSERT_EQ(Entries(window), (std::vector<std::string>{"Plate A3", "Plate A4"}));
        EXPECT_EQ(list->topLevelItem(0)->text(1), "DIN A3 Sheet");
        EXPECT_EQ(list->topLevelItem(1)->text(1), "DIN A4 Sheet");
        EXPECT_TRUE(list->isColumnHidden(1));
        EXPECT_EQ(list->currentItem(), list->topLevelItem(0)) << "the first entry without a name given";
        Screenshot(window, "sheet-list");

        QTest::mouseClick(Button(window, "cmdNew"), Qt::LeftButton);
        Rename(window, "Sign");
        const std::size_t before = dialogs->messageBox->Asked().size();
        // The sheet size alone does not open the parameter tab. It takes the group kind as well,
        // so the tab index stays 0 here and turns 1 after the next option.
        QTest::mouseClick(window.findChild<QRadioButton*>("optDinA3"), Qt::LeftButton);
        auto* tabs = window.findChild<QTabWidget*>("sstDesigner");
        EXPECT_EQ(tabs->currentIndex(), 0) << "the group kind is still open";
        EXPECT_EQ(list->topLevelItem(0)->text(1), "DIN A3 Sheet");
        QTest::mouseClick(window.findChild<QRadioButton*>("optSingleGroupSign"), Qt::LeftButton);
        ASSERT_EQ(tabs->currentIndex(), 1);
        EXPECT_TRUE(AskedSince(before).empty());
        EXPECT_TRUE(List(window, "lstUserLabels")->isHidden());
        EXPECT_TRUE(Button(window, "cmdNewLabel")->isHidden());
        // The list is hidden for a single group but still filled: the one group has its item
        // there, under the element's own name.
        ASSERT_EQ(List(window, "lstUserLabels")->topLevelItemCount(), 1);
        EXPECT_EQ(List(window, "lstUserLabels")->topLevelItem(0)->text(0), "Sign");
        EXPECT_EQ(Box(window, 2)->text(), "1");
        EXPECT_EQ(Box(window, 6)->text().toStdString(), NumberText::FormatHalfAway(0.0, 3));
        EXPECT_EQ(window.findChild<QComboBox*>("cmbOrientation")->currentText(), "cmbLeftDown");
        Screenshot(window, "sheet-group");
        // The group was not applied, so Back asks about it and the No must be ready before the
        // click. OK is set again afterwards for any later question.
        dialogs->messageBox->Then(Messages::IdNo);
        QTest::mouseClick(Button(window, "cmdBack"), Qt::LeftButton);
        dialogs->messageBox->Then(Messages::IdOk);
    });
}

TEST_F(SheetDesignerWindowTest, TheGroupFrameStandsCentredForOneGroupAndBesideTheListForSeveral) {
    LoadEnglishCaptions();
    for (const char* kind : {"optSingleGroupSign", "optMultipleGroupsSign"}) {
        SCOPED_TRACE(kind);
        Open(DesignerSheet, "", [&](frmDesigner& window) {
            QTest::mouseClick(Button(window, "cmdNew"), Qt::LeftButton);
            Rename(window, "Sign");
            for (const char* option : {"optDinA4", kind}) {
                // On the round button itself, which the caption's short text leaves at the left.
                auto* button = window.findChild<QRadioButton*>(option);
                QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
            }
            auto* tabs = window.findChild<QTabWidget*>("sstDesigner");
            ASSERT_EQ(tabs->currentIndex(), 1);
            QWidget* page = tabs->widget(1);
            // Lets pending layout and resize events run, since the geometry read below is final
            // only after them.
            QCoreApplication::processEvents();
            const auto frame = window.findChild<QGroupBox*>("fraLabelParameter")->geometry();
            const auto layout = Button(window, "cmdLabelLayout")->geometry();
            EXPECT_GT(layout.top(), frame.bottom()) << "Layout stands under the frame";
            // Integer division: 700 / 15 gives 46 pixels to the right of the frame's left edge.
            EXPECT_EQ(layout.left(), frame.left() + 700 / 15);
            // Compares the text; two const char pointers under == would compare addresses.
            if (std::string_view(kind) == "optSingleGroupSign") {
                // One pixel of tolerance, because the integer centres of an odd and an even width
                // cannot meet exactly. The frame's geometry is relative to its parent and
                // page->rect() starts at 0, so the comparison takes the page as that parent.
                EXPECT_LE(std::abs(frame.center().x() - page->rect().center().x()), 1) << "centred";
                dialogs->messageBox->Then(Messages::IdNo); // Back asks about the pending group
            } else {
                EXPECT_GT(frame.left(), List(window, "lstUserLabels")->geometry().right())
                    << "beside the list";
            }
            QTest::mouseClick(Button(window, "cmdBack"), Qt::LeftButton);
        });
    }
}

TEST_F(SheetDesignerWindowTest, AMiddleEntryMovesIntoTheCatalogueOnItsSheetsDesignerPlate) {
    // The button clicked below is shown only with a value that reads as true.
    SetTransfer("true");
    for (const char* name : {"Alpha", "Beta", "Gamma"})
        StoreElement(name, "Printer A3", "DIN A3 Sheet", {std::string(name) + "\\" + name}, "Tag");
    Open(DesignerSheet, "Beta", [&](frmDesigner& window) {
        QTest::mouseClick(Button(window, "cmdTransfer"), Qt::LeftButton);
        auto* manufacturer = window.findChild<QComboBox*>("cmbManufacturer");
        manufacturer->setFocus();
        // The list holds two manufacturers, so two Downs end on the second, Brill, whether the box
        // starts with no choice or on the first.
        QTest::keyClick(manufacturer, Qt::Key_Down);
        QTest::keyClick(manufacturer, Qt::Key_Down);
        ASSERT_EQ(manufacturer->currentText(), "Brill");
        QTest::mouseClick(Button(window, "cmdOK"), Qt::LeftButton);
        EXPECT_EQ(Entries(window), (std::vector<std::string>{"Alpha", "Gamma"}));
        // Gamma stood at index 2 and moves to index 1 when Beta leaves, so the selection keeps its
        // place in the list and not its entry.
        EXPECT_EQ(List(window)->currentItem()->text(0), "Gamma") << "the entry that moved into its place";
        EXPECT_TRUE(window.findChild<QGroupBox*>("fraTransferData")->isHidden());
    });
    // The entry has left the designer's list and now stands in the catalogue with its printer, its
    // sheet's plate and the chosen manufacturer.
    EXPECT_EQ(CatalogueFixtures("Beta"), "Printer A3,DIN A3 Sheet,1,Brill;");
}

TEST_F(SheetDesignerWindowTest, EscapeTakesBacksWayFromAParameterTabAndTheCloseBoxsFromTheList) {
    StoreElement("Row", "Printer Endless", "Endless", {"Row\\Row"});
    StoreSheet("Sign", {{"A", 20000, 10000, 1, 1, 20000, 10000, 1, {{0, 0}}}});
    // Sizes and placements as one text, in a fixed order, so that a plain comparison at the end
    // shows whether either designer wrote anything.
    const auto stored = [] {
        return Query("SELECT LabelName, Width, Height FROM Labels ORDER BY LabelName") +
               Query("SELECT LabelName, [Left], [Top] FROM ElementLabels ORDER BY LabelName");
    };
    const std::string before = stored();
    for (const auto& [kind, name] : {std::pair{DesignerEndless, "Row"}, std::pair{DesignerSheet, "Sign"}}) {
        Open(kind, name, [&](frmDesigner& window) {
            const auto escape = [&window] {
                // A real key press goes to the widget with the focus, so Escape is sent there and
                // has to find its way up to the window. The window itself takes it when nothing
                // has the focus.
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus != nullptr ? focus : &window, Qt::Key_Escape);
            };
            auto* tabs = window.findChild<QTabWidget*>("sstDesigner");
            QTest::mouseClick(Button(window, "cmdEdit"), Qt::LeftButton);
            ASSERT_EQ(tabs->currentIndex(), 1) << name;
            TypeOver(*Box(window, 0), QString::fromStdString(Local("12.5")));
            // Leaving the box takes the entry over: 12.5 becomes 12.50 and the change is pending,
            // which is what the first Escape must ask about.
            QTest::keyClick(Box(window, 0), Qt::Key_Tab);
            const std::size_t asked = dialogs->messageBox->Asked().size();

            dialogs->messageBox->Then(Messages::IdCancel);
            escape();
            EXPECT_EQ(AskedSince(asked), std::vector<std::string>{"msg032"}) << name;
            ASSERT_TRUE(window.isVisible()) << name << ": a pending change is not dropped unasked";
            EXPECT_EQ(tabs->currentIndex(), 1) << name << ": Cancel stays";
            EXPECT_EQ(Box(window, 0)->text().toStdString(), Local("12.50")) << name;

            // The same question with the other answer: No drops the 12.50 and returns to the list,
            // without closing the window.
            dialogs->messageBox->Then(Messages::IdNo);
            escape();
            EXPECT_EQ(tabs->currentIndex(), 0) << name << ": No goes back to the list";
            ASSERT_TRUE(window.isVisible()) << name;
            escape();
            EXPECT_FALSE(window.isVisible()) << name << ": from the list Escape closes";
            // Two questions for three Escapes: the Cancel and the No. The third finds nothing
            // pending.
            EXPECT_EQ(AskedSince(asked).size(), 2u) << name << ": nothing new to ask about";
        });
    }
    EXPECT_EQ(stored(), before);
}

} // namespace
