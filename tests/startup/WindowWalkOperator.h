#pragma once
// What the window walk does as the operator: the answers it gives to questions and file dialogs, the
// steps that choose an element in the catalogue, and the elements it stores through the designers
// before the walk, so that their parameter pages have a stored element to show.

#include "cataloguewidgets/frmUserElements.h"
#include "data/DataState.h"
#include "forms/NumberBox.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/catalogue/ChooseInCatalogue.h"
#include "tests/support/UserFileRows.h"
#include "tests/support/WindowWatch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace WindowWalk {

using TestSupport::Settle;

// The answer the walk gives a question by its first button: Yes, or OK.
constexpr int32_t PressYes = -100;
// The answer the walk gives a question by its No, or by Escape when it has none.
constexpr int32_t PressNo = -101;
constexpr int32_t ButtonNo = 7;

// The answers the walk gives: every question is answered by Escape (its safe answer: Cancel, No),
// and, where a step asked, the step is taken once more with the questions answered Yes (or OK), or,
// leaving a window, No; a window the walk closes itself is answered by Enter, so that it closes.
class WalkAnswers : public Dialogs::MessageBoxService {
public:
    explicit WalkAnswers(std::shared_ptr<Dialogs::ScriptedMessageBox> scripted)
        : scripted_(std::move(scripted)) {}
    int32_t Show(const Dialogs::MessageBoxRequest& request) override {
        ++asked;
        const std::vector<int32_t> buttons = Dialogs::ButtonsOf(request.style);
        if (buttons.size() > 1)
            ++questions;
        int32_t answer = press;
        if (press == PressYes)
            answer = buttons.front();
        else if (press == PressNo)
            answer = std::find(buttons.begin(), buttons.end(), ButtonNo) != buttons.end()
                         ? ButtonNo
                         : Dialogs::PressEscape;
        scripted_->Then(answer);
        return scripted_->Show(request);
    }
    int32_t press = Dialogs::PressEscape;
    int asked = 0;     // boxes shown
    int questions = 0; // of them, boxes of more than one button

private:
    std::shared_ptr<Dialogs::ScriptedMessageBox> scripted_;
};

// While it lives, the questions are answered as given, then as before.
class Answering {
public:
    Answering(WalkAnswers& answers, int32_t press) : answers_(answers), kept_(answers.press) {
        answers.press = press;
    }
    ~Answering() { answers_.press = kept_; }
    Answering(const Answering&) = delete;
    Answering& operator=(const Answering&) = delete;

private:
    WalkAnswers& answers_;
    int32_t kept_;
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

// The choices the walk makes besides pressing buttons and menu items, each a command of its window:
// a row of the lists that show what the row holds (the designers' elements, the user library's
// folders and items, the strip layout editor's runs), and the manufacturer a transfer goes to.
struct Choice {
    const char* window;
    const char* control;
};
inline constexpr Choice Choices[] = {
    {"frmElementDesigner", "lstUserElements"}, {"frmSheetDesigner", "lstUserElements"},
    {"frmEndlessDesigner", "lstUserElements"}, {"frmUserElements", "trvUserElements"},
    {"frmUserElements", "lstElements"},        {"frmStripLayout", "lstLabelWidth"},
    {"frmElementDesigner", "cmbManufacturer"}, {"frmSheetDesigner", "cmbManufacturer"},
    {"frmEndlessDesigner", "cmbManufacturer"},
};

// The choices the window offers now, each "<control>@<text>" with its control: a row or node of a
// list or tree by its text, the first entry of a list box.
inline std::vector<std::pair<std::string, QWidget*>> ChoicesOf(QDialog& window) {
    std::vector<std::pair<std::string, QWidget*>> choices;
    const std::string name = window.objectName().toStdString();
    for (const Choice& choice : Choices) {
        if (name != choice.window)
            continue;
        auto* control = window.findChild<QWidget*>(choice.control);
        if (control == nullptr || control->window() != &window)
            continue;
        const std::string id = std::string(choice.control) + "@";
        if (auto* tree = qobject_cast<QTreeWidget*>(control)) {
            for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it)
                if (!(*it)->text(0).isEmpty())
                    choices.emplace_back(id + (*it)->text(0).toStdString(), tree);
        } else if (auto* list = qobject_cast<QListWidget*>(control)) {
            for (int row = 0; row < list->count(); ++row)
                choices.emplace_back(id + std::to_string(row), list);
        } else if (auto* box = qobject_cast<QComboBox*>(control); box != nullptr && box->count() > 0) {
            choices.emplace_back(id + box->itemText(0).toStdString(), box);
        }
    }
    return choices;
}

// Makes the choice as the operator does: a click on the row or node, the entry by the keys.
inline void Choose(QWidget& control, const std::string& id) {
    const QString text = QString::fromStdString(id.substr(id.find('@') + 1));
    const auto click = [](QAbstractItemView& view, const QRect& row) {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(row.left() + 8, row.center().y()));
    };
    if (auto* tree = qobject_cast<QTreeWidget*>(&control)) {
        for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it)
            if ((*it)->text(0) == text) {
                tree->scrollToItem(*it);
                click(*tree, tree->visualItemRect(*it));
                break;
            }
    } else if (auto* list = qobject_cast<QListWidget*>(&control)) {
        if (QListWidgetItem* item = list->item(text.toInt())) {
            list->scrollToItem(item);
            click(*list, list->visualItemRect(item));
        }
    } else if (auto* box = qobject_cast<QComboBox*>(&control)) {
        box->setFocus(Qt::TabFocusReason);
        const int wanted = box->findText(text);
        while (box->currentIndex() < wanted)
            QTest::keyClick(box, Qt::Key_Down);
    }
    Settle();
}

// The element stored in the user file through a designer (or the user library), for its parameter
// pages and list commands; stored when the user file's answer to the query is "1".
struct StoredElement {
    std::string command; // the handler of the menu command that opens the window
    std::string name;
    std::function<void(QDialog&)> steps;
    std::string query = "SELECT COUNT(*) FROM Elements WHERE ElementName = ?";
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

// A new element of a designer on a chosen support plate: its name, the plate, then its kind.
inline void NewOnPlate(QDialog& window, const QString& name, const char* kind) {
    ClickOn(window, "cmdNew");
    NameInList(window, "lstUserElements", name);
    ClickOn(window, "optSelectBasePlateType");
    ClickOn(window, kind);
}

// A folder of the user library made at its top with New folder and named, and the element dropped
// on it: two such folders hold the names each other's rename refuses.
inline std::function<void(QDialog&)> InFolder(const char* folderName, const char* elementName) {
    return [folderName, elementName](QDialog& window) {
        auto* library = dynamic_cast<frmUserElements*>(&window);
        auto* tree = window.findChild<QTreeWidget*>("trvUserElements");
        if (library == nullptr || tree == nullptr || tree->topLevelItemCount() == 0)
            return;
        const QRect top = tree->visualItemRect(tree->topLevelItem(0));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(top.left() + 8, top.center().y()));
        Settle();
        library->RunCommand("btnAddFolder");
        Settle();
        NameInList(window, "lstElements", folderName);
        const int folder = library->Rules().Nodes().ChildWithText(0, folderName);
        const auto& listed = library->Rules().List();
        const auto element =
            std::find_if(listed.begin(), listed.end(),
                         [elementName](const Catalogue::ListItem& item) { return item.text == elementName; });
        if (folder >= 0 && element != listed.end())
            library->DropOnNode(folder, static_cast<int>(element - listed.begin()));
    };
}

// The element of each kind, by the handler of the menu command of its designer, stored through it;
// then two folders of the user library holding one of them each.
inline std::vector<StoredElement> DesignerElements() {
    const auto tags = [](const char* name) {
        return [name](QDialog& window) {
            NewOnPlate(window, name, "optSingleGroup");
            // Two tags across, so that the measuring has a last tag to go to.
            TypeBoxes(window, {{0, "10"}, {1, "5"}, {2, "2"}, {4, "5"}, {5, "5"}, {6, "2"}});
            ClickOn(window, "cmdApplyTags");
        };
    };
    const auto strips = [](const char* name) {
        return [name](QDialog& window) {
            NewOnPlate(window, name, "optStrips");
            // The length in five sections, each of which can be divided.
            TypeBoxes(window, {{8, "10"},
                               {9, "100"},
                               {10, "1"},
                               {11, "5"},
                               {12, "5"},
                               {14, "40"},
                               {15, "20"},
                               {16, "15"},
                               {17, "10"}});
            ClickOn(window, "cmdApplyStrips");
        };
    };
    return {
        {"mnuElementDesignerPl_Click", "A walk plotter tags", tags("A walk plotter tags")},
        {"mnuElementDesignerPl_Click", "A walk plotter strips", strips("A walk plotter strips")},
        {"mnuElementDesignerEn_Click", "A walk engraver strips", strips("A walk engraver strips")},
        {"mnuElementDesignerEn_Click", "A walk engraver tags", tags("A walk engraver tags")},
        {"mnuEndlessDesigner_Click", "A walk band",
         [](QDialog& window) {
             ClickOn(window, "cmdNew");
             NameInList(window, "lstUserElements", "A walk band");
             ClickOn(window, "optEndlessStrips");
             TypeBoxes(window, {{6, "15.5"}, {7, "1"}, {8, "5"}, {9, "4"}, {10, "3"}, {11, "1.6"}});
             ClickOn(window, "cmdApplyStrips");
         }},
        {"mnuEndlessDesigner_Click", "A walk endless tags",
         [](QDialog& window) {
             ClickOn(window, "cmdNew");
             NameInList(window, "lstUserElements", "A walk endless tags");
             ClickOn(window, "optEndlessTags");
             TypeBoxes(window, {{0, "9"}, {1, "5"}, {2, "1"}, {4, "1"}});
             ClickOn(window, "cmdApplyTags");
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
        {"mnuUserElements_Click", "A walk sheet", InFolder("A walk folder", "A walk sheet"),
         "SELECT COUNT(*) FROM Elements WHERE ElementName = ? AND Usr1 = 'A walk folder'"},
        {"mnuUserElements_Click", "A walk band", InFolder("A walk second folder", "A walk band"),
         "SELECT COUNT(*) FROM Elements WHERE ElementName = ? AND Usr1 = 'A walk second folder'"},
    };
}

// The user file as the walk stored its elements, put back when a step changed it (a delete or move
// answered Yes, a transfer out of the file), so that every opening meets the same elements.
class StoredFixture {
public:
    void Take(const std::filesystem::path& copy) {
        copy_ = copy;
        std::filesystem::remove(copy_);
        conUser.Execute("VACUUM INTO ?", {copy_.string()});
        rows_ = TestSupport::UserFileRows();
    }
    // True when it had to put the file back.
    bool PutBack() {
        if (copy_.empty() || TestSupport::UserFileRows() == rows_)
            return false;
        conUser.Attach(copy_, "walkfixture");
        conUser.Execute("PRAGMA foreign_keys = OFF");
        const Db::Rowset tables = conUser.Query(
            "SELECT name FROM walkfixture.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
        for (std::size_t t = 0; t < tables.RecordCount(); ++t) {
            const std::string table = "\"" + Db::ToText(tables.At(t, 0)) + "\"";
            conUser.Execute("DELETE FROM main." + table);
            conUser.Execute("INSERT INTO main." + table + " SELECT * FROM walkfixture." + table);
        }
        conUser.Execute("PRAGMA foreign_keys = ON");
        conUser.Detach("walkfixture");
        return true;
    }

private:
    std::filesystem::path copy_;
    std::multiset<std::string> rows_;
};

} // namespace WindowWalk
