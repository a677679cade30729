#pragma once
// What the window walk does as the operator: the answers it gives to questions and file dialogs, the
// steps that choose an element in the catalogue, and the elements it stores through the designers
// before the walk, so that their parameter pages have a stored element to show.

#include "forms/NumberBox.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/catalogue/ChooseInCatalogue.h"
#include "tests/support/WindowWatch.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace WindowWalk {

using TestSupport::Settle;

// The answers the walk gives: every question is answered by Escape (its safe answer: Cancel, No),
// so that a command that would delete or lose something does not; a window the walk closes itself
// is answered by Enter, so that it closes.
class WalkAnswers : public Dialogs::MessageBoxService {
public:
    explicit WalkAnswers(std::shared_ptr<Dialogs::ScriptedMessageBox> scripted)
        : scripted_(std::move(scripted)) {}
    int32_t Show(const Dialogs::MessageBoxRequest& request) override {
        scripted_->Then(press);
        return scripted_->Show(request);
    }
    int32_t press = Dialogs::PressEscape;

private:
    std::shared_ptr<Dialogs::ScriptedMessageBox> scripted_;
};

// The file dialogs of the walk: a text file to import is the walk's own; every other choice is
// cancelled, so that nothing is written outside.
class WalkFiles : public Dialogs::FileDialogService {
public:
    explicit WalkFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::optional<std::string> Choose(const Dialogs::FileDialogRequest& request) override {
        if (request.kind == Dialogs::FileDialogRequest::Kind::Open &&
            request.filter.find("*.txt") != std::string::npos) {
            const std::filesystem::path file = folder_ / "texts.txt";
            std::ofstream(file) << "A1\tB1\nA2\tB2\n";
            return file.string();
        }
        return std::nullopt;
    }

private:
    std::filesystem::path folder_;
};

// The element chosen in the catalogue with the mouse, when the device's catalogue lists it.
inline void ChooseListed(QDialog& dialog, const std::vector<std::string>& path, const std::string& element) {
    auto* tree = dialog.findChild<QTreeWidget*>("trvManufacturers");
    auto* list = dialog.findChild<QTreeWidget*>("lstElements");
    if (tree == nullptr || list == nullptr || tree->topLevelItemCount() == 0)
        return;
    const auto click = [](QTreeWidget* view, QTreeWidgetItem* item) {
        view->scrollToItem(item);
        const QRect row = view->visualItemRect(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 8, row.center().y()));
    };
    QTreeWidgetItem* node = tree->topLevelItem(0);
    if (TestSupport::ChildNamed(node, path.front()) == nullptr) {
        node = TestSupport::ChildNamed(node, Others.Text("trvManufacturer02"));
        if (node == nullptr)
            return;
        click(tree, node);
    }
    for (const std::string& step : path) {
        node = TestSupport::ChildNamed(node, step);
        if (node == nullptr)
            return;
        click(tree, node);
    }
    if (const QList<QTreeWidgetItem*> found =
            list->findItems(QString::fromStdString(element), Qt::MatchExactly);
        found.size() == 1)
        click(list, found[0]);
}

// The element stored in the user file through a designer, for its parameter pages.
struct StoredElement {
    std::string command; // the handler of the designer's menu command
    std::string name;
    std::function<void(QDialog&)> steps;
};

// Steps in a designer: a click on a control, a text typed into a box and left with Tab, a name typed
// into a list's editor.
inline void ClickOn(QDialog& window, const char* name) {
    if (auto* button = window.findChild<QAbstractButton*>(name); button != nullptr && button->isEnabled())
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    Settle();
}

inline void TypeInto(QDialog& window, QLineEdit* box, const QString& text) {
    if (box == nullptr || !box->isEnabled())
        return;
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    Settle();
    (void)window;
}

inline void TypeBoxes(QDialog& window, const std::vector<std::pair<int, QString>>& boxes) {
    for (const auto& [index, text] : boxes) {
        QLineEdit* box = window.findChild<QLineEdit*>(QString("txtParameter%1").arg(index));
        if (box == nullptr)
            for (NumberBox* numbered : window.findChildren<NumberBox*>("txtParameter"))
                if (numbered->property("index").toInt() == index)
                    box = numbered;
        TypeInto(window, box, QLocale().toString(text.toDouble(), 'f', text.contains('.') ? 2 : 0));
    }
}

inline void NameInList(QDialog& window, const char* list, const QString& name) {
    for (QLineEdit* editor : window.findChild<QWidget*>(list)->findChildren<QLineEdit*>())
        if (editor->isVisible()) {
            editor->selectAll();
            QTest::keyClicks(editor, name);
            QTest::keyClick(editor, Qt::Key_Return);
        }
    Settle();
}

// The element of each designer, by the handler of the designer's menu command, stored through it.
inline std::vector<StoredElement> DesignerElements() {
    return {
        {"mnuElementDesignerPl_Click", "A walk tags",
         [](QDialog& window) {
             ClickOn(window, "cmdNew");
             NameInList(window, "lstUserElements", "A walk tags");
             ClickOn(window, "optSelectBasePlateType");
             ClickOn(window, "optSingleGroup");
             TypeBoxes(window, {{0, "10"}, {1, "5"}, {4, "5"}, {5, "5"}});
             ClickOn(window, "cmdApplyTags");
         }},
        {"mnuElementDesignerEn_Click", "A walk strips",
         [](QDialog& window) {
             ClickOn(window, "cmdNew");
             NameInList(window, "lstUserElements", "A walk strips");
             ClickOn(window, "optSelectBasePlateType");
             ClickOn(window, "optStrips");
             TypeBoxes(window, {{8, "10"}, {9, "100"}, {10, "1"}, {11, "5"}, {12, "5"}});
             ClickOn(window, "cmdApplyStrips");
         }},
        {"mnuEndlessDesigner_Click", "A walk band",
         [](QDialog& window) {
             ClickOn(window, "cmdNew");
             NameInList(window, "lstUserElements", "A walk band");
             ClickOn(window, "optEndlessStrips");
             TypeBoxes(window, {{6, "15"}, {7, "1"}});
             ClickOn(window, "cmdApplyStrips");
         }},
        {"mnuSheetDesigner_Click", "A walk sheet",
         [](QDialog& window) {
             ClickOn(window, "cmdNew");
             NameInList(window, "lstUserElements", "A walk sheet");
             ClickOn(window, "optDinA4");
             ClickOn(window, "optMultipleGroupsSign");
             ClickOn(window, "cmdNewLabel");
             NameInList(window, "lstUserLabels", "G1");
             TypeBoxes(window, {{0, "20"}, {1, "10"}, {2, "1"}, {3, "1"}, {4, "5"}, {5, "5"}});
             ClickOn(window, "cmdApplyTags");
         }},
    };
}

} // namespace WindowWalk
