// The plot and engrave dialogs on the simulated devices of the try, as an operator meets them: the
// output preview on the main window against what the plotter then receives, and the fixture lines
// and status line after the fixtures on the device have changed.

#include "tests/plotbinding/SimulatedTry.h"

#include "model/ProjectState.h"
#include "output/plot/OutputCoordinates.h"
#include "shell/Colors.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "tests/catalogue/ChooseInCatalogue.h"
#include "tests/support/WhenModalOpens.h"
#include "view/ViewState.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

using namespace SimulatedTryTesting;

// The fixture answers of the control file (each code's lowest nine bits reversed): fixture 48 in
// slots 1 and 3 as the try lays it out, and the strips' fixture 128 there instead.
constexpr const char* TerminalTagPlates = "24 0 24 0";
constexpr const char* StripPlates = "2 0 2 0";

class OutputDialogsTryTest : public SimulatedTry {
protected:
    void TearDown() override {
        SetDeviceLine("fixtures", TerminalTagPlates, Plotter);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A new project for the plotter whose plate is not built from the fixtures: the operator answers
    // No and places "KT strip 6" by hand, with the text typed into the first field.
    static void NewStripProject(const QString& text) {
        DeviceState.ChosenDeviceType = "Plotter A3";
        dialogs->messageBox->Then(Messages::IdNo);
        TestSupport::WhenModalOpens("frmElements", [](QDialog& dialog) {
            TestSupport::ChooseInCatalogue(dialog, {"Kestrel Terminals", "Terminal markers", "Strips"},
                                           "KT strip 6");
        });
        project::NewProject(false);
        ASSERT_EQ(CurrentBasePlateRecord().Segments.front().ElementName, "KT strip 6")
            << testing::PrintToString(BoxTexts());
        if (text.isEmpty())
            return;
        ChooseFirstTag();
        QTest::keyClicks(window->focusWidget(), text);
        ASSERT_EQ(CurrentSegmentRecord().Labels[0].Markings[0].Lines[0], text.toStdString());
    }
    static QLabel* StatusText(QDialog& dialog) {
        const QList<QLabel*> labels =
            dialog.findChildren<QStatusBar*>("sbrMessage").front()->findChildren<QLabel*>();
        return labels.size() == 2 ? labels[1] : nullptr;
    }
    static std::string Status(QDialog& dialog) {
        QLabel* status = StatusText(dialog);
        return status != nullptr ? status->text().toStdString() : "(no status line)";
    }
    // The first element line of the segments page is red.
    static bool FirstLineRed(QDialog& dialog) {
        const QList<QLineEdit*> lines = dialog.findChildren<QLineEdit*>(QRegularExpression("^txtElements"));
        return !lines.empty() && lines.front()->styleSheet().contains("background");
    }
    static void Click(QDialog& dialog, const char* button) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
    }
    static std::string Message(const char* key) { return Messages::TextWith(key, ""); }
};

// The strips' separator dots and the joint line between the two strips, in the preview and in what
// the plotter received. A strip without a text produces nothing: the graphic pass goes out only with
// a text in the scope, so the preview shows none of them in the Output colour; with a text every one
// is drawn and received.
TEST_F(OutputDialogsTryTest, ThePlotPreviewShowsInTheOutputColourWhatThePlotterReceives) {
    for (const QString& text : {QString(), QString("A1")}) {
        SCOPED_TRACE(text.isEmpty() ? "no text" : "a text");
        NewStripProject(text);
        SetDeviceLine("fixtures", StripPlates);
        auto* main = qobject_cast<frmQuillenstrand*>(window);
        const QRgb output = Colors::ToQColor(ColorSettings.Output).rgb();
        const SegmentRecord& strips = CurrentBasePlateRecord().Segments.front();
        ASSERT_EQ(strips.Labels.size(), 2u);
        const TagPosition& first = strips.Labels[0].TagPositions.at(0);
        // Per strip its separators in the Output colour at their midpoints, then the joint line at
        // three quarters of the first strip's lower edge, clear of the text and the separators.
        std::vector<int> previewed;
        TestSupport::WhenModalOpens("frmPlotProject", [&](QDialog& dialog) {
            QApplication::processEvents();
            const QImage shown = main->ClientArea()->grab().toImage();
            // The surface is the client area, its pixels those of the view's mapping.
            const auto inOutput = [&](int32_t x, int32_t y) {
                return shown.pixel(Win32Api::PixelX(x), Win32Api::PixelY(y)) == output ? 1 : 0;
            };
            for (const LabelRecord& strip : strips.Labels) {
                int dots = 0;
                for (const SeparatorRecord& s : strip.Separators)
                    dots += inOutput((s.Left + s.Right) / 2, (s.Top + s.Bottom) / 2);
                previewed.push_back(dots);
            }
            previewed.push_back(inOutput(first.Left + (first.Right - first.Left) * 3 / 4, first.Bottom));
            Click(dialog, "cmdOK");
            Click(dialog, "cmdContinue");
        });
        const std::size_t received = ReceivedHpgl().size();
        Print();
        const std::string hpgl = ReceivedHpgl().substr(received);
        // The same counted in the plot: dots (a move, then the pen down and up) at the height of each
        // strip's separators, and lines drawn along the joint. The device's units are 10 µm, its y
        // upward from the bed's top edge, moved by the device type's calibration.
        const int32_t calibrationY = OutputCoordinates::CurrentDeviceOffset().Y;
        const auto height = [&](int32_t y) { return std::to_string((296000 - y + calibrationY) / 10); };
        const auto count = [&](const std::string& pattern) {
            const std::regex found(pattern);
            return static_cast<int>(
                std::distance(std::sregex_iterator(hpgl.begin(), hpgl.end(), found), std::sregex_iterator()));
        };
        std::vector<int> sent;
        for (const LabelRecord& strip : strips.Labels) {
            const SeparatorRecord& s = strip.Separators.at(0);
            sent.push_back(count("PA[0-9]+," + height((s.Top + s.Bottom) / 2) + ";\\s*;PD;;PU;"));
        }
        sent.push_back(count("PDPA[0-9]+," + height(first.Bottom) + ";"));
        ASSERT_EQ(previewed.size(), 3u) << testing::PrintToString(BoxTexts());
        EXPECT_EQ(previewed, sent) << hpgl;
        const std::vector<int> everything{3, 2, 1};
        EXPECT_EQ(previewed, text.isEmpty() ? std::vector<int>(3, 0) : everything);
    }
}

// The plot dialog opens on a plate whose fixtures the plotter does not hold: its element line red,
// the status line saying so. The operator lays the plate's fixtures on the bed (the control file's
// answer changes) and presses OK twice; the page before plotting no longer says that the fixtures do
// not match but, as before the mismatch, which pens to equip, the element line is plain again, and
// the plot goes out. Once with the operator refusing the run at the mismatch warning first (the run
// forgets the device, the next one reads the fixtures afresh).
TEST_F(OutputDialogsTryTest, ThePlotDialogShowsTheFixturesLastRead) {
    const struct {
        QString text;
        bool refusedFirst;
    } cases[] = {{QString(), false}, {"A1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusedFirst ? "refused at the warning first" : "not run before");
        NewStripProject(c.text);
        SetDeviceLine("fixtures", TerminalTagPlates);
        std::string atLoad;
        bool redAtLoad = false;
        std::string refused;
        std::string beforePlotting;
        bool redBeforePlotting = true;
        TestSupport::WhenModalOpens("frmPlotProject", [&](QDialog& dialog) {
            atLoad = Status(dialog);
            redAtLoad = FirstLineRed(dialog);
            if (c.refusedFirst) {
                dialogs->messageBox->Then(Messages::IdCancel);
                Click(dialog, "cmdOK"); // from the segments page to the options
                Click(dialog, "cmdOK");
                Click(dialog, "cmdContinue");
                refused = Status(dialog);
            }
            SetDeviceLine("fixtures", StripPlates);
            Click(dialog, "cmdOK");
            Click(dialog, "cmdOK");
            beforePlotting = Status(dialog);
            redBeforePlotting = FirstLineRed(dialog);
            Click(dialog, "cmdContinue");
        });
        const std::size_t asked = BoxTexts().size();
        Print();
        EXPECT_EQ(atLoad, Message("msg091"));
        EXPECT_TRUE(redAtLoad);
        if (c.refusedFirst) {
            EXPECT_EQ(refused, Message("msg091")) << "the refused mismatch stands until the next try";
        }
        EXPECT_EQ(beforePlotting, Message("msg090")) << "the pens to equip, which the mismatch replaced";
        EXPECT_FALSE(redBeforePlotting);
        const std::vector<std::string> all = BoxTexts();
        const std::vector<std::string> boxes(all.begin() + static_cast<std::ptrdiff_t>(asked), all.end());
        ASSERT_FALSE(boxes.empty());
        EXPECT_NE(boxes.back().find("The output is done"), std::string::npos)
            << testing::PrintToString(boxes);
    }
}

// A workbook plate lies on "Full bed A3", which takes no fixture: its segment is held against an
// empty bed. While the plotter reports its terminal-tag plate the dialog says that the fixtures do not
// match and the run asks (OK plots it all the same); on the empty bed it plots without a word of them.
TEST_F(OutputDialogsTryTest, APlateOnTheFullBedIsPlottedOnAnEmptyBedWithoutAWarning) {
    const struct {
        const char* bed;
        bool warned;
    } cases[] = {{TerminalTagPlates, true}, {"0 0 0 0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bed);
        SetDeviceLine("fixtures", TerminalTagPlates);
        DeviceState.ChosenDeviceType = "Plotter A3";
        dialogs->messageBox->Then(Messages::IdNo);
        TestSupport::WhenModalOpens("frmElements", [](QDialog& dialog) {
            TestSupport::ChooseInCatalogue(dialog, {"Orvalo Marking", "Plates", "From workbooks"},
                                           "OM type plate 90x50");
        });
        project::NewProject(false);
        ASSERT_EQ(CurrentBasePlateRecord().BasePlateName, "Full bed A3")
            << testing::PrintToString(BoxTexts());
        SetDeviceLine("fixtures", c.bed);
        std::string atLoad;
        TestSupport::WhenModalOpens("frmPlotProject", [&](QDialog& dialog) {
            atLoad = Status(dialog);
            if (c.warned) {
                dialogs->messageBox->Then(Messages::IdOk);
                Click(dialog, "cmdOK"); // from the segments page to the options
            }
            Click(dialog, "cmdOK");
            Click(dialog, "cmdContinue");
        });
        const std::size_t asked = BoxTexts().size();
        Print();
        const std::vector<std::string> all = BoxTexts();
        const std::vector<std::string> boxes(all.begin() + static_cast<std::ptrdiff_t>(asked), all.end());
        EXPECT_EQ(atLoad == Message("msg091"), c.warned) << atLoad;
        EXPECT_EQ(std::count(boxes.begin(), boxes.end(), Message("msg091")), c.warned ? 1 : 0)
            << testing::PrintToString(boxes);
        ASSERT_FALSE(boxes.empty());
        EXPECT_NE(boxes.back().find("The output is done"), std::string::npos)
            << testing::PrintToString(boxes);
    }
}

} // namespace
