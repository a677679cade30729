#pragma once
// What the screen tests of the marking editor share: the printer project they open, the editor's windows and
// controls as the server shows them, the operator's clicks by xdotool, and the editor's list filled from a
// file through the import window.

#include "model/ProjectState.h"
#include "tests/startup/ScreenProgram.h"
#include "tests/support/WindowWatch.h"
#include "view/VisuNavigation.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <string>
#include <vector>

namespace ScreenProgram {

inline const Setting OnPrinter{
    "Printer", "Printer A4", {"Brindle Labels", "Sheets", "Plates"}, "BL plate sheet 80x40"};

inline QRect OnScreen(const QWidget& control) {
    return {control.mapToGlobal(QPoint(0, 0)), control.size()};
}

// The editor's controls the operator types into and presses, shown: its line boxes, status lines,
// Apply and Cancel.
inline std::vector<const QWidget*> TypedAndPressed(const QWidget& editor) {
    std::vector<const QWidget*> controls;
    for (const QWidget* control : editor.findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (control->isVisible() &&
            (name == "cmdApply" || name == "cmdCancel" || name.startsWith("sbrWarnings") ||
             (qobject_cast<const QLineEdit*>(control) != nullptr &&
              (name.startsWith("txtSingle") || name.startsWith("txtEdit")))))
            controls.push_back(control);
    }
    return controls;
}

// The names of the controls the preview's frame covers.
inline std::vector<std::string> Covered(const QWidget& preview, const std::vector<const QWidget*>& controls) {
    const QRect frame = TestSupport::ScreenFacts::Frame(preview).value_or(QRect());
    std::vector<std::string> covered;
    for (const QWidget* control : controls)
        if (control != nullptr && frame.intersects(OnScreen(*control)))
            covered.push_back(control->objectName().toStdString());
    return covered;
}

inline bool Xdotool(const std::vector<std::string>& steps) {
    return TestSupport::RunProgram(TestSupport::FindProgram("xdotool"), steps);
}

// Clicks (twice for a double click) where the pointer may already stand: xdotool's --sync waits
// for a move.
inline bool ClickAt(QPoint at, int clicks = 1) {
    const std::string x = std::to_string(at.x());
    const std::string y = std::to_string(at.y());
    return Xdotool({"mousemove", std::to_string(at.x() + 3), y, "mousemove", "--sync", x, y, "click",
                    "--repeat", std::to_string(clicks), "1"});
}

// The middle of the first marking of the tag on the current label, on the screen, as the program's
// own hit test finds it.
inline QPoint TagOnScreen(int tag) {
    const QWidget* client = main->ClientArea();
    int marking = -1;
    QRect found;
    for (int y = 0; y < client->height(); y += 2)
        for (int x = 0; x < client->width(); x += 2)
            if (Visu::FindTagAtPoint(static_cast<float>(x - main->ViewLeft()),
                                     static_cast<float>(y - main->ViewTop())) &&
                CurrentLabel == 0 && CurrentTag == tag && (marking < 0 || CurrentMarking == marking)) {
                marking = CurrentMarking;
                found |= QRect(x, y, 1, 1);
            }
    return client->mapToGlobal(found.center());
}

// Twelve texts imported from a file into the editor's list, by the import window's Copy all and
// Done once it is ready for the operator; false when the import window did not open.
inline bool ImportedTwelveTexts(QDialog& editor) {
    const std::string file = (TestSupport::SimulatedProgram::folder / "twelve.txt").string();
    {
        std::ofstream out(file);
        for (int i = 1; i <= 12; ++i)
            out << "Text " << i << "\n";
    }
    TestSupport::SimulatedProgram::dialogs->fileDialog->Then(file);
    auto* tabs = editor.findChild<QTabWidget*>("sstMarking");
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(2).center());
    bool done = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (done || window == nullptr || window->objectName() != "frmImport" ||
            !TestSupport::ReadyForKeys(*window))
            return;
        done = true;
        QTest::mouseClick(window->findChild<QPushButton*>("cmdCopyAll"), Qt::LeftButton);
        QTest::mouseClick(window->findChild<QPushButton*>("cmdDone"), Qt::LeftButton);
    });
    watch.start();
    QTest::mouseClick(editor.findChild<QPushButton*>("cmdImportFromFile"), Qt::LeftButton);
    return done;
}

} // namespace ScreenProgram
