#pragma once
// The checks the window walk makes in one window, as an operator tries it: what the operator would
// lose (windows, rows, records, components), Enter on every kind of control, Tab through the whole
// window, the focus coming to a number box, a refused entry with every command button, a message
// box's owner, clicks on the main window, and the Alt keys. Each problem names the window, the
// control and the rule.

#include "forms/NumberBox.h"
#include "forms/WindowKeys.h"
#include "layouteditors/frmDrillings.h"
#include "layouteditors/frmTagLayout.h"
#include "model/ProjectState.h"
#include "platform/dialogs/MessageBoxQt.h"
#include "projectfiles/ProjectFileFormat.h"
#include "shellwidgets/MnemonicKeys.h"
#include "tests/startup/WindowWalkOperator.h"
#include "tests/startup/WindowWalkReasons.h"
#include "tests/support/SettingsFileValues.h"
#include "tests/support/UserFileRows.h"
#include "tests/support/WindowWatch.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace WindowWalk {

using TestSupport::NameOf;
using TestSupport::Settle;

// Reports a rule broken: where (window.control) and what.
using Report = std::function<void(const std::string& where, const std::string& what)>;

inline int RowsOf(const QAbstractItemModel& model, const QModelIndex& parent = {}) {
    int rows = model.rowCount(parent);
    for (int r = 0, count = rows; r < count; ++r)
        if (const QModelIndex child = model.index(r, 0, parent); model.hasChildren(child))
            rows += RowsOf(model, child);
    return rows;
}

inline std::vector<std::size_t> ComponentsOf(const LabelLayout& layout) {
    return {layout.Markings.size(), layout.RadialMarkings.size(), layout.Shapes.size(),
            layout.Separators.size(), layout.Drillings.size()};
}

// What an operator would lose: the open windows, the rows of the window's lists, the records of the
// projects and the components of a layout editor's label.
struct Holdings {
    std::vector<std::string> windows;
    std::vector<int> rows;
    std::vector<std::size_t> records;
    bool operator==(const Holdings&) const = default;
};

inline Holdings HoldingsOf(QWidget& window) {
    Holdings h;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowType() != Qt::Popup && top->windowType() != Qt::ToolTip)
            h.windows.push_back(NameOf(*top));
    std::sort(h.windows.begin(), h.windows.end());
    for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>())
        if (view->model() != nullptr)
            h.rows.push_back(RowsOf(*view->model()));
    h.records.push_back(Projects.size());
    for (const ProjectRecord& project : Projects) {
        h.records.push_back(project.BasePlates.size());
        for (const BasePlateRecord& plate : project.BasePlates)
            for (const SegmentRecord& segment : plate.Segments) {
                h.records.push_back(segment.Labels.size());
                for (const LabelRecord& label : segment.Labels) {
                    h.records.push_back(label.Markings.size());
                    h.records.push_back(static_cast<std::size_t>(
                        std::count_if(label.Markings.begin(), label.Markings.end(),
                                      [](const MarkingRecord& m) { return m.Filled != FlagFalse; })));
                }
            }
    }
    std::vector<std::size_t> components;
    if (auto* tags = dynamic_cast<frmTagLayout*>(&window))
        components = ComponentsOf(tags->Rules().layout);
    if (auto* drillings = dynamic_cast<frmDrillings*>(&window))
        components = ComponentsOf(drillings->Rules().layout);
    h.records.insert(h.records.end(), components.begin(), components.end());
    return h;
}

inline std::string Describe(const Holdings& h) {
    return testing::PrintToString(h.windows) + " rows " + testing::PrintToString(h.rows) + " records " +
           testing::PrintToString(h.records);
}

// What is stored: the user file's rows, the values of the per-user settings file and the project the
// walk opened, as its file would hold it, but for the selection and highlight it keeps for the view
// (every close of the marking editor clears the selection).
struct Stored {
    std::multiset<std::string> rows;
    std::map<std::string, std::string> settings;
    std::string project;
};

// The settings the program keeps at every close of their window, whichever way the operator leaves
// it: the place of the catalogue's split bar and of the marking editor's preview. Keeping them stores
// nothing the operator chose in the window.
inline const std::set<std::string> KeptAtEveryClose = {"[Settings] Split", "[Settings] PreviewPos"};

inline ProjectRecord WithoutSelection(ProjectRecord project) {
    for (BasePlateRecord& plate : project.BasePlates)
        for (SegmentRecord& segment : plate.Segments) {
            segment.Selected = FlagFalse;
            for (LabelRecord& label : segment.Labels) {
                label.DesignerHighlight = FlagFalse; // shown on its label while a measuring window is open
                for (TagPosition& tag : label.TagPositions)
                    tag.Selected = FlagFalse;
                for (MarkingRecord& marking : label.Markings)
                    marking.Selected = FlagFalse;
                for (RadialMarkingRecord& marking : label.RadialMarkings)
                    marking.Selected = FlagFalse;
            }
        }
    return project;
}

inline Stored StoredNow() {
    // The walk's project is the first; a designer appends its own while it is open, for the element
    // it designs, which it stores in the user file.
    std::string reason;
    const std::optional<std::string> bytes =
        Projects.empty() ? std::nullopt : ProjectFile::Write(WithoutSelection(Projects[0]), 1252, reason);
    return {TestSupport::UserFileRows(), TestSupport::SettingsFileValues(), bytes.value_or(reason)};
}

// What a step stored since before: the new or changed rows, the settings file's keys it wrote, and
// the project if it changed.
inline std::vector<std::string> StoredSince(const Stored& before) {
    Stored now = StoredNow();
    for (const std::string& kept : KeptAtEveryClose) {
        now.settings.erase(kept);
        if (const auto was = before.settings.find(kept); was != before.settings.end())
            now.settings.insert(*was);
    }
    std::vector<std::string> stored = TestSupport::StoredSince(before.rows, now.rows);
    for (const std::string& key : TestSupport::SettingsChangedSince(before.settings, now.settings))
        stored.push_back("the settings file: " + key);
    if (now.project != before.project)
        stored.push_back("the project");
    return stored;
}

// A control of the window itself (not of a window inside it, not an item view's editor), on the
// screen and enabled.
inline bool Usable(const QWidget& control, const QWidget& window) {
    if (control.window() != &window || !control.isVisible() || !control.isEnabled())
        return false;
    for (const QWidget* at = control.parentWidget(); at != nullptr && at != &window; at = at->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(at) != nullptr ||
            qobject_cast<const QComboBox*>(at) != nullptr)
            return false;
    return true;
}

// The pages shown, one index per tab control on the screen: a window's state as its pages show it.
inline std::string PagesOf(QWidget& window) {
    std::string pages;
    for (const QTabWidget* tabs : window.findChildren<QTabWidget*>())
        if (tabs->isVisible())
            pages += NameOf(*tabs) + "=" + std::to_string(tabs->currentIndex()) + " ";
    return pages;
}

// The changes an operator made in a window, each as "control: what", and for each what the control
// shows in its place now, empty while it still shows the change.
struct Change {
    std::vector<std::string> made;
    std::vector<std::function<std::string()>> lost;
};

class WindowChecks {
public:
    WindowChecks(QWidget& mainWindow, WalkAnswers& answers, Report report,
                 TestSupport::WindowWatch::Handler closer)
        : main_(mainWindow), answers_(answers), report_(std::move(report)), closer_(std::move(closer)) {}

    void Mnemonics(const QDialog& window, const std::string& name) {
        for (const MnemonicKeys::SharedMnemonic& shared : MnemonicKeys::SharedMnemonics(window))
            report_(name, shared.key.toStdString() + " is taken by " + shared.texts.join(", ").toStdString());
    }

    // Enter on every entry box, option, check box, list, combo and spin box presses no button but the
    // declared default (kept from acting here) and, but in a list (where Enter opens its item), opens
    // no window and loses nothing.
    void EnterOnControls(QDialog& window, const std::string& name) {
        QPushButton* declared = WindowKeys::DeclaredDefault(window);
        const QSignalBlocker keepOpen(declared);
        std::vector<std::string> clicked;
        QObject pressed;
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (button != declared)
                QObject::connect(button, &QAbstractButton::clicked, &pressed,
                                 [&clicked, button] { clicked.push_back(NameOf(*button)); });
        std::vector<QPointer<QWidget>> targets;
        for (QWidget* control : window.findChildren<QWidget*>()) {
            const auto* box = qobject_cast<QLineEdit*>(control);
            if ((box != nullptr && !box->isReadOnly()) || qobject_cast<QRadioButton*>(control) != nullptr ||
                qobject_cast<QCheckBox*>(control) != nullptr ||
                qobject_cast<QComboBox*>(control) != nullptr ||
                qobject_cast<QAbstractSpinBox*>(control) != nullptr ||
                qobject_cast<QAbstractItemView*>(control) != nullptr)
                targets.emplace_back(control);
        }
        for (const QPointer<QWidget>& target : targets) {
            if (!window.isVisible())
                return;
            if (target == nullptr || !Usable(*target, window) || target->focusPolicy() == Qt::NoFocus)
                continue;
            const bool list = qobject_cast<QAbstractItemView*>(target.data()) != nullptr;
            const Holdings before = HoldingsOf(window);
            target->setFocus(Qt::TabFocusReason);
            Settle();
            if (target == nullptr ||
                (!target->hasFocus() && !target->isAncestorOf(QApplication::focusWidget())))
                continue; // a box that refused its entry keeps the focus
            const std::string where = name + "." + NameOf(*target);
            std::vector<std::string> opened;
            TestSupport::WindowWatch watch(
                &main_, [&opened](QDialog& other) { opened.push_back(NameOf(other)); }, closer_);
            watch.Run([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
            if (!clicked.empty())
                report_(where, "Enter pressed " + testing::PrintToString(clicked));
            clicked.clear();
            if (list || !window.isVisible())
                continue;
            if (!opened.empty())
                report_(where, "Enter opened " + testing::PrintToString(opened));
            if (const Holdings after = HoldingsOf(window); after != before)
                report_(where, "Enter changed " + Describe(before) + " into " + Describe(after));
        }
    }

    // A click into a number box, and the focus given to it by code, select its whole text.
    void NumberBoxFocus(QDialog& window, const std::string& name) {
        for (const QPointer<NumberBox> box : window.findChildren<NumberBox*>()) {
            if (!window.isVisible())
                return;
            if (box == nullptr || !Usable(*box, window) || box->text().isEmpty())
                continue;
            const std::string where = name + "." + NameOf(*box);
            for (const bool click : {true, false}) {
                if (box->hasFocus()) {
                    box->clearFocus();
                    Settle();
                }
                if (click)
                    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
                else
                    box->setFocus(Qt::OtherFocusReason);
                Settle();
                const char* how = click ? "a click" : "the focus given by code";
                if (box == nullptr || !window.isVisible())
                    return;
                if (!box->hasFocus())
                    continue; // the box the focus was in refused its entry
                if (box->selectedText() != box->text())
                    report_(where, std::string(how) + " selects \"" + box->selectedText().toStdString() +
                                       "\" of \"" + box->text().toStdString() + "\"");
            }
        }
    }

    // Tab goes from control to control through the whole window and back to the first, reaching every
    // enabled box; the focus comes to rest after each key, and a number box comes with its text
    // selected.
    void Tab(QDialog& window, const std::string& name) {
        // Every control Tab stops at, and every box the operator types into, whatever its focus policy
        // says: a box the keys cannot reach is a box the operator cannot fill without the mouse.
        const auto input = [](const QWidget& control) {
            const auto* box = qobject_cast<const QLineEdit*>(&control);
            return (box != nullptr && !box->isReadOnly()) ||
                   qobject_cast<const QComboBox*>(&control) != nullptr ||
                   qobject_cast<const QAbstractSpinBox*>(&control) != nullptr ||
                   qobject_cast<const QCheckBox*>(&control) != nullptr;
        };
        std::vector<QPointer<QWidget>> targets;
        for (QWidget* control : window.findChildren<QWidget*>())
            if (Usable(*control, window) &&
                ((control->focusPolicy() & Qt::TabFocus) != 0 || input(*control)) &&
                control->focusProxy() == nullptr && qobject_cast<QRadioButton*>(control) == nullptr)
                targets.emplace_back(control);
        if (targets.size() < 2)
            return; // nowhere else to go
        QWidget* start = QApplication::focusWidget();
        if (start == nullptr || start->window() != &window) {
            targets.front()->setFocus(Qt::TabFocusReason);
            Settle();
            start = QApplication::focusWidget();
        }
        if (start == nullptr || start->window() != &window)
            return;
        std::set<const QWidget*> reached;
        bool round = false; // Tab came back to where it started
        const std::size_t keys = 2 * targets.size() + 4;
        for (std::size_t key = 0; key < keys && window.isVisible(); ++key) {
            QWidget* before = QApplication::focusWidget();
            QTest::keyClick(before, Qt::Key_Tab);
            const bool settled = TestSupport::FocusSettles();
            QWidget* now = QApplication::focusWidget();
            const std::string where = name + "." + (before != nullptr ? NameOf(*before) : std::string("?"));
            if (!settled) {
                report_(where, "after Tab the focus does not come to rest");
                return;
            }
            if (now == nullptr || now->window() != &window) {
                // Tab moves the focus inside its window only: the activation went elsewhere meanwhile.
                Activate(window);
                continue;
            }
            if (now == before) {
                if (auto* box = qobject_cast<NumberBox*>(now); box != nullptr && box->Refused())
                    return; // it refuses its entry, as it must
                auto* view = qobject_cast<QAbstractItemView*>(now);
                if (view == nullptr || !view->tabKeyNavigation()) {
                    report_(where, "Tab does not move the focus");
                    return;
                }
                // A table takes Tab from cell to cell: the walk goes on after it.
                QWidget* next = now->nextInFocusChain();
                while (next != now && !(Usable(*next, window) && (next->focusPolicy() & Qt::TabFocus) != 0))
                    next = next->nextInFocusChain();
                next->setFocus(Qt::TabFocusReason);
                Settle();
                now = QApplication::focusWidget();
                if (now == nullptr || now == before)
                    return;
            }
            if (auto* box = qobject_cast<NumberBox*>(now);
                box != nullptr && box->selectedText() != box->text())
                report_(name + "." + NameOf(*box), "Tab selects \"" + box->selectedText().toStdString() +
                                                       "\" of \"" + box->text().toStdString() + "\"");
            reached.insert(now);
            if (now == start) {
                round = true;
                break;
            }
        }
        if (!round && window.isVisible()) {
            report_(name + "." + NameOf(*start), "Tab never comes back to it");
            return;
        }
        std::vector<std::string> missed;
        for (const QPointer<QWidget>& target : targets) {
            if (target == nullptr || !Usable(*target, window))
                continue;
            const bool hit = std::any_of(reached.begin(), reached.end(), [&target](const QWidget* widget) {
                return widget == target || target->isAncestorOf(widget);
            });
            if (!hit)
                missed.push_back(NameOf(*target));
        }
        if (!missed.empty())
            report_(name, "Tab never reaches " + testing::PrintToString(missed));
    }

    // In each number box of the page: a value the number reading refuses (a negative number, else
    // letters) and a value the box's own rule refuses (RuleValues: under a minimum, none, more than
    // the room), each followed by what the operator may try next (AfterRefusal); nothing is stored
    // (the user file's rows, the project) from the typing on, and the focus comes to rest in the box.
    // Then the close box, answered both ways, with the last refusal still in its box. done holds the
    // boxes tried in an earlier opening of the page; false when the window left the page before all
    // were.
    bool RefusedEntries(QDialog& window, const std::string& name, std::set<std::string>& done) {
        const QPointer<QDialog> open(&window);
        const auto boxes = window.findChildren<NumberBox*>();
        QPointer<NumberBox> last;
        Stored lastBefore;
        std::string lastWhat;
        for (const QPointer<NumberBox> box : boxes) {
            if (open == nullptr || !window.isVisible())
                return false;
            if (box == nullptr || !Usable(*box, window) || box->isReadOnly())
                continue;
            const std::string key = BoxKey(window, *box);
            if (done.count(key) != 0)
                continue;
            const std::string where = name + "." + key;
            const QString kept = box->text();
            // The box's own rule first: the first refusal of the box is followed by every key.
            bool keysTried = false;
            for (const bool rule : {true, false}) {
                const std::vector<QString> values = rule ? RuleValues() : GenericValues();
                const Stored before = StoredNow();
                const QString refused = FirstRefused(window, *box, values, kept, where);
                if (refused.isEmpty() || box == nullptr || open == nullptr || !window.isVisible())
                    continue;
                const std::string what = "\"" + refused.toStdString() + "\" refused, ";
                if (const std::vector<std::string> rows = StoredSince(before); !rows.empty())
                    report_(where, what + "the entry stored " + testing::PrintToString(rows));
                AfterRefusal(window, box, before, where, what, !keysTried);
                keysTried = true;
                last = box;
                lastBefore = before;
                lastWhat = what;
            }
            if (box != nullptr && box->isVisible())
                Restore(box, kept);
            if (!keysTried)
                TookEveryValue().insert(where);
            done.insert(key); // tried, also where a step left the page
            if (open == nullptr || !window.isVisible() || box == nullptr || !box->isVisible())
                return false;
        }
        // The close box with a refused entry in its box: both answers store nothing.
        if (last != nullptr && open != nullptr && window.isVisible() && Usable(*last, window)) {
            const QString kept = last->text();
            const QString refused = FirstRefused(window, *last, RuleValues(), kept, name);
            if (!refused.isEmpty() && last != nullptr && last->Refused())
                BothWays(window, last, StoredNow(), name + "." + NameOf(*last), lastWhat, "the close box",
                         [&window] { window.close(); });
        }
        return true;
    }

    // The boxes that refused none of the values typed (a series bound takes letters and digits alike
    // and keeps out a character as it is typed), by window and state.
    static std::set<std::string>& TookEveryValue() {
        static std::set<std::string> boxes;
        return boxes;
    }

    // The number boxes of the window the operator can type into now, each by its name and index.
    static std::set<std::string> EntryBoxes(QDialog& window) {
        std::set<std::string> keys;
        for (NumberBox* box : window.findChildren<NumberBox*>())
            if (Usable(*box, window) && !box->isReadOnly())
                keys.insert(BoxKey(window, *box));
        return keys;
    }
    // A box of a row of boxes of one name by its index, or its place among them.
    static std::string BoxKey(QDialog& window, NumberBox& box) {
        QVariant index = box.property("index");
        if (!index.isValid())
            index = box.property("Index");
        if (const auto named = window.findChildren<NumberBox*>(box.objectName());
            !index.isValid() && named.size() > 1)
            index = static_cast<int>(named.indexOf(&box));
        return NameOf(box) + (index.isValid() ? "(" + index.toString().toStdString() + ")" : "");
    }

    // Typed into a box whose focus the walk holds, numbers in the user's format.
    static std::vector<QString> GenericValues() { return {"-1", "x"}; }
    static std::vector<QString> RuleValues() {
        std::vector<QString> values;
        for (const double value : {0.5, 1.5, 0.0, 20.0, 9999.0})
            values.push_back(QLocale().toString(value, 'f', value == std::floor(value) ? 0 : 1));
        return values;
    }

    // The first of the values the box refuses, typed and left with Tab, the box keeping the focus
    // with it; a value it takes is taken back. Empty when it takes them all.
    QString FirstRefused(QDialog& window, NumberBox& box, const std::vector<QString>& values,
                         const QString& kept, const std::string& where) {
        const QPointer<NumberBox> held(&box);
        for (const QString& typed : values) {
            if (held == nullptr || !window.isVisible())
                return {};
            held->setFocus(Qt::TabFocusReason);
            Settle();
            if (held == nullptr || !held->hasFocus())
                return {};
            held->selectAll();
            QTest::keyClicks(held, typed);
            QTest::keyClick(held, Qt::Key_Tab);
            if (!TestSupport::FocusSettles())
                report_(where,
                        "after \"" + typed.toStdString() + "\" and Tab the focus does not come to rest");
            if (held == nullptr || !window.isVisible())
                return {};
            if (held->hasFocus() && held->Refused())
                return typed;
            Restore(held, kept); // it takes the entry
        }
        return {};
    }

    // With the box refusing its entry, what the operator may try next, each answered both ways: Enter
    // in the box (the declared default), a click on every command button (the focus stays in the box,
    // so the click does nothing), every context-menu command of the window and, after the box's first
    // refusal, every Alt key of the window's buttons and Escape. Nothing is stored, and the window's
    // lists keep their rows.
    void AfterRefusal(QDialog& window, const QPointer<NumberBox>& box, const Stored& before,
                      const std::string& where, const std::string& what, bool everyKey) {
        const auto still = [&] {
            return box != nullptr && window.isVisible() && Usable(*box, window) && box->Refused();
        };
        // Enter first: a button that closes the window without looking at its boxes ends the rest.
        BothWays(window, box, before, where, what, "Enter", [&] {
            if (box != nullptr)
                QTest::keyClick(box, Qt::Key_Return);
        });
        for (const QPointer<QPushButton> button : window.findChildren<QPushButton*>()) {
            if (!still())
                return;
            if (button == nullptr || !Usable(*button, window))
                continue;
            BothWays(window, box, before, where, what, NameOf(*button), [&] {
                if (button != nullptr)
                    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
            });
        }
        for (QMenu* menu : window.findChildren<QMenu*>())
            for (const QPointer<QAction> action : menu->actions()) {
                if (!still())
                    return;
                if (action == nullptr || action->isSeparator() || action->menu() != nullptr ||
                    !action->isEnabled() || !action->isVisible())
                    continue;
                BothWays(window, box, before, where, what, NameOf(*action), [&] {
                    if (action != nullptr)
                        action->trigger();
                });
            }
        if (!everyKey)
            return;
        std::set<int> keys;
        for (const QPointer<QAbstractButton> button : window.findChildren<QAbstractButton*>()) {
            if (!still())
                return;
            if (button == nullptr || !Usable(*button, window))
                continue;
            const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
            if (mnemonic.isEmpty() || !keys.insert(mnemonic[0].key()).second)
                continue;
            BothWays(window, box, before, where, what, mnemonic.toString().toStdString(), [&] {
                if (box == nullptr || button == nullptr)
                    return;
                QTest::keyClick(box, mnemonic[0].key(), Qt::AltModifier);
                // A mnemonic presses its button for a moment before it clicks.
                if (!QTest::qWaitFor([&] { return button == nullptr || !button->isDown(); },
                                     TestSupport::StateWithinMs))
                    report_(where, mnemonic.toString().toStdString() + " leaves " + NameOf(*button) +
                                       " pressed down");
            });
        }
        if (still())
            BothWays(window, box, before, where, what, "Escape", [&] {
                if (box != nullptr)
                    QTest::keyClick(box, Qt::Key_Escape);
            });
    }

    // The step with its questions answered by Escape, then, when it asked and the entry is still
    // refused, once more answered Yes (or OK): after each, nothing stored since before.
    void BothWays(QDialog& window, const QPointer<NumberBox>& box, const Stored& before,
                  const std::string& where, const std::string& what, const std::string& by,
                  const std::function<void()>& step) {
        const int asked = answers_.questions;
        Holdings held = HoldingsOf(window);
        {
            const Answering escape(answers_, Dialogs::PressEscape);
            TestSupport::WindowWatch watch(
                &main_, [](QDialog&) {}, closer_);
            watch.Run(step);
        }
        if (const std::vector<std::string> rows = StoredSince(before); !rows.empty()) {
            report_(where, what + by + " stored " + testing::PrintToString(rows));
            return;
        }
        if (!StillHolds(window, held, where, what + by))
            return;
        if (answers_.questions == asked || box == nullptr || !window.isVisible() || !box->Refused())
            return;
        {
            const Answering yes(answers_, PressYes);
            TestSupport::WindowWatch watch(
                &main_, [](QDialog&) {}, closer_);
            watch.Run(step);
        }
        if (const std::vector<std::string> rows = StoredSince(before); !rows.empty())
            report_(where, what + by + " answered Yes stored " + testing::PrintToString(rows));
        else
            StillHolds(window, held, where, what + by + " answered Yes");
    }

    // What the window holds (its lists' rows, the records, a layout editor's components) is as it was
    // before the step, unless the step closed the window; the windows the step opened are closed by
    // the time this looks.
    bool StillHolds(QDialog& window, const Holdings& before, const std::string& where,
                    const std::string& what) {
        if (!window.isVisible())
            return true;
        Holdings after = HoldingsOf(window);
        after.windows = before.windows;
        if (after == before)
            return true;
        report_(where, what + " changed " + Describe(before) + " into " + Describe(after));
        return false;
    }

    // In a list's name editor (open gives it, opening it again where a step ended it): a name the list
    // refuses, a sibling's and an empty one, each typed and followed by what the operator may try
    // next: Enter, a click on every command button and toolbar button, every context-menu command, its
    // questions answered Escape. Nothing is stored. done holds the steps tried in an earlier opening;
    // false when the window closed, or the editor did not open again, before all were.
    bool RefusedNames(QDialog& window, const std::string& name, const std::function<QLineEdit*()>& open,
                      std::set<std::string>& done) {
        const QPointer<QDialog> alive(&window);
        QLineEdit* editor = open();
        if (editor == nullptr)
            return false;
        std::vector<std::pair<std::string, QString>> names;
        if (const QString sibling = SiblingName(*editor); !sibling.isEmpty())
            names.emplace_back("a sibling's name", sibling);
        names.emplace_back("an empty name", QString());
        // The steps as the window offers them with the editor open.
        std::vector<std::pair<std::string, std::function<void()>>> steps;
        steps.emplace_back("Enter", [&window] {
            if (QLineEdit* line = NameEditor(window))
                QTest::keyClick(line, Qt::Key_Return);
        });
        for (const QPointer<QPushButton> button : window.findChildren<QPushButton*>())
            if (Usable(*button, window))
                steps.emplace_back(NameOf(*button), [button] {
                    if (button != nullptr && button->isVisible() && button->isEnabled())
                        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
                });
        for (QToolBar* bar : window.findChildren<QToolBar*>())
            for (const QPointer<QAction> action : bar->actions())
                if (bar->window() == &window && !action->isSeparator() && action->isVisible() &&
                    !action->objectName().isEmpty())
                    steps.emplace_back(NameOf(*action), [bar = QPointer<QToolBar>(bar), action] {
                        QWidget* button =
                            bar != nullptr && action != nullptr ? bar->widgetForAction(action) : nullptr;
                        if (button != nullptr && button->isVisible() && button->isEnabled())
                            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
                    });
        for (QMenu* menu : window.findChildren<QMenu*>())
            for (const QPointer<QAction> action : menu->actions())
                if (!action->isSeparator() && action->menu() == nullptr && !action->objectName().isEmpty())
                    steps.emplace_back(NameOf(*action), [action] {
                        if (action != nullptr && action->isEnabled() && action->isVisible())
                            action->trigger();
                    });
        for (const auto& [kind, typed] : names)
            for (const auto& [by, step] : steps) {
                const std::string key = kind + ", " + by;
                if (done.count(key) != 0)
                    continue;
                if (alive == nullptr || !window.isVisible())
                    return false;
                editor = open();
                if (editor == nullptr)
                    return false;
                const Stored before = StoredNow();
                editor->setFocus(Qt::OtherFocusReason);
                editor->selectAll();
                if (typed.isEmpty())
                    QTest::keyClick(editor, Qt::Key_Delete);
                else
                    QTest::keyClicks(editor, typed);
                {
                    const Answering escape(answers_, Dialogs::PressEscape);
                    TestSupport::WindowWatch watch(
                        &main_, [](QDialog&) {}, closer_);
                    watch.Run(step);
                }
                if (alive != nullptr && window.isVisible())
                    LeaveNameEditor(window);
                done.insert(key);
                if (const std::vector<std::string> rows = StoredSince(before); !rows.empty())
                    report_(name, kind + " \"" + typed.toStdString() + "\" typed, " + by + " stored " +
                                      testing::PrintToString(rows));
            }
        return alive != nullptr && window.isVisible();
    }

    // The name editor open in one of the window's lists, if any.
    static QLineEdit* NameEditor(QDialog& window) {
        for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>())
            if (view->window() == &window)
                for (QLineEdit* line : view->viewport()->findChildren<QLineEdit*>())
                    if (line->isVisible())
                        return line;
        return nullptr;
    }
    static QAbstractItemView* ViewOf(const QWidget& editor) {
        for (QWidget* at = editor.parentWidget(); at != nullptr; at = at->parentWidget())
            if (auto* view = qobject_cast<QAbstractItemView*>(at))
                return view;
        return nullptr;
    }

    // A name editor left open is left by Escape, as the operator leaves it; one the list opens again
    // on a refused name, too.
    static void LeaveNameEditor(QDialog& window) {
        for (int again = 0; again < 3; ++again) {
            QLineEdit* editor = NameEditor(window);
            if (editor == nullptr)
                return;
            QTest::keyClick(editor, Qt::Key_Escape);
            Settle();
        }
    }

    // Changes the window takes, made on the page shown as the operator makes them, one of each kind
    // the page offers: another row of each list or tree that shows one, its first tick turned over, another
    // entry of its first list box, a value its first number box takes and a letter added to its first text
    // box, each typed and left with Tab (a value the box refuses is taken back). A control the window stores
    // as it is changed (StoredAsChanged) is left as it is.
    Change AcceptedChange(QDialog& window) {
        Change change;
        const QPointer<QDialog> open(&window);
        const auto changeable = [&window](const QWidget& control) {
            return Usable(control, window) &&
                   ReasonFor(StoredAsChanged, window.objectName().toStdString(), NameOf(control)).empty();
        };
        for (const QPointer<QAbstractItemView> view : window.findChildren<QAbstractItemView*>()) {
            if (view == nullptr || !changeable(*view) || view->model() == nullptr)
                continue;
            // Another row shown: in a tree the one below the current (or above the last), in a list
            // the second (or the first).
            const QModelIndex current = view->currentIndex();
            QModelIndex wanted;
            if (auto* tree = qobject_cast<QTreeView*>(view.data()); tree != nullptr && current.isValid()) {
                wanted = tree->indexBelow(current);
                if (!wanted.isValid())
                    wanted = tree->indexAbove(current);
            } else if (view->model()->rowCount(view->rootIndex()) >= 2) {
                wanted = view->model()->index(current.row() == 1 ? 0 : 1, 0, view->rootIndex());
            }
            if (!wanted.isValid())
                continue;
            view->scrollTo(wanted);
            const QRect rect = view->visualRect(wanted);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              QPoint(rect.left() + 8, rect.center().y()));
            Settle();
            if (open == nullptr || !window.isVisible())
                return change;
            const QPersistentModelIndex chosen(wanted);
            if (view == nullptr || view->currentIndex() != chosen)
                continue;
            const std::string row = chosen.data().toString().toStdString();
            change.made.push_back(NameOf(*view) + ": row \"" + row + "\"");
            change.lost.emplace_back([view, chosen]() -> std::string {
                if (view == nullptr)
                    return "gone";
                return view->currentIndex() == chosen
                           ? std::string()
                           : "row \"" + view->currentIndex().data().toString().toStdString() + "\"";
            });
        }
        // A tick that shows or hides controls (a series line, a page) changes what the window asks
        // for; it is turned back.
        const auto shown = [&window] {
            std::size_t controls = 0;
            for (const QWidget* control : window.findChildren<QWidget*>())
                controls += Usable(*control, window) ? 1 : 0;
            return controls;
        };
        for (const QPointer<QCheckBox> tick : window.findChildren<QCheckBox*>()) {
            if (tick == nullptr || !changeable(*tick))
                continue;
            const bool wanted = !tick->isChecked();
            const std::size_t controls = shown();
            QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(4, tick->height() / 2));
            Settle();
            if (open == nullptr || !window.isVisible())
                return change;
            if (tick != nullptr && tick->isChecked() == wanted && shown() != controls) {
                QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(4, tick->height() / 2));
                Settle();
                if (open == nullptr || !window.isVisible())
                    return change;
                continue;
            }
            if (tick == nullptr || tick->isChecked() != wanted)
                continue;
            const auto state = [](bool ticked) { return std::string(ticked ? "ticked" : "not ticked"); };
            change.made.push_back(NameOf(*tick) + ": " + state(wanted));
            change.lost.emplace_back([tick, wanted, state]() -> std::string {
                if (tick == nullptr)
                    return "gone";
                return tick->isChecked() == wanted ? std::string() : state(tick->isChecked());
            });
            break;
        }
        for (const QPointer<QComboBox> box : window.findChildren<QComboBox*>()) {
            if (box == nullptr || !changeable(*box) || box->count() < 2)
                continue;
            box->setFocus(Qt::TabFocusReason);
            const int from = box->currentIndex();
            QTest::keyClick(box, from + 1 < box->count() ? Qt::Key_Down : Qt::Key_Up);
            Settle();
            if (open == nullptr || !window.isVisible())
                return change;
            if (box == nullptr || box->currentIndex() == from)
                continue;
            const QString entry = box->currentText();
            change.made.push_back(NameOf(*box) + ": \"" + entry.toStdString() + "\"");
            change.lost.emplace_back([box, entry]() -> std::string {
                if (box == nullptr)
                    return "gone";
                return box->currentText() == entry ? std::string()
                                                   : "\"" + box->currentText().toStdString() + "\"";
            });
            break;
        }
        for (const QPointer<NumberBox> box : window.findChildren<NumberBox*>()) {
            if (box == nullptr || !changeable(*box) || box->isReadOnly())
                continue;
            if (const QString taken = TakenValue(window, box); !taken.isEmpty()) {
                change.made.push_back(BoxKey(window, *box) + ": \"" + taken.toStdString() + "\"");
                change.lost.emplace_back([box, taken]() -> std::string {
                    if (box == nullptr)
                        return "gone";
                    return box->text() == taken ? std::string() : "\"" + box->text().toStdString() + "\"";
                });
                break;
            }
            if (open == nullptr || !window.isVisible())
                return change;
        }
        for (const QPointer<QLineEdit> box : window.findChildren<QLineEdit*>()) {
            if (box == nullptr || qobject_cast<NumberBox*>(box.data()) != nullptr || !changeable(*box) ||
                box->isReadOnly())
                continue;
            const QString kept = box->text();
            box->setFocus(Qt::TabFocusReason);
            Settle();
            if (box == nullptr || !box->hasFocus())
                continue;
            box->end(false);
            QTest::keyClicks(box, "W");
            QTest::keyClick(box, Qt::Key_Tab);
            TestSupport::FocusSettles();
            if (open == nullptr || !window.isVisible())
                return change;
            if (box == nullptr || box->hasFocus() || box->text() == kept)
                continue;
            const QString typed = box->text();
            change.made.push_back(NameOf(*box) + ": \"" + typed.toStdString() + "\"");
            change.lost.emplace_back([box, typed]() -> std::string {
                if (box == nullptr)
                    return "gone";
                return box->text() == typed ? std::string() : "\"" + box->text().toStdString() + "\"";
            });
            break;
        }
        // A change a later one took back is no change the window keeps.
        for (std::size_t c = change.made.size(); c-- > 0;)
            if (!change.lost[c]().empty()) {
                change.made.erase(change.made.begin() + static_cast<std::ptrdiff_t>(c));
                change.lost.erase(change.lost.begin() + static_cast<std::ptrdiff_t>(c));
            }
        return change;
    }

    // The window belongs to the main window (stays above it), which takes no click while it is open.
    void AboveTheMainWindow(QDialog& window, const std::string& name) {
        const QWindow* handle = window.windowHandle();
        const QWindow* owner = handle != nullptr ? handle->transientParent() : nullptr;
        while (owner != nullptr && owner != main_.windowHandle())
            owner = owner->transientParent();
        if (owner == nullptr)
            report_(name, "does not belong to the main window");
        std::vector<std::string> reached;
        struct Presses : QObject {
            QWidget* main;
            std::vector<std::string>* reached;
            bool eventFilter(QObject* receiver, QEvent* event) override {
                auto* widget = qobject_cast<QWidget*>(receiver);
                if ((event->type() == QEvent::MouseButtonPress ||
                     event->type() == QEvent::MouseButtonDblClick) &&
                    widget != nullptr && widget->window() == main && widget->isEnabled())
                    reached->push_back(NameOf(*widget));
                return false;
            }
        } presses;
        presses.main = &main_;
        presses.reached = &reached;
        // What a click on the main window would choose; the main window's own filters see clicks on
        // its disabled controls too, so a control left disabled is no proof that nothing changed.
        const auto chosen = [] {
            return std::vector<int32_t>{CurrentProject, CurrentBasePlate, CurrentSegment,
                                        CurrentLabel,   SelectedTagCount, SelectedMarkingNo};
        };
        const std::vector<int32_t> before = chosen();
        QCoreApplication::instance()->installEventFilter(&presses);
        const QPoint at(main_.width() * 3 / 4, main_.height() * 3 / 4);
        QTest::mouseClick(main_.windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(main_.windowHandle(), Qt::LeftButton, {}, at);
        Settle();
        QCoreApplication::instance()->removeEventFilter(&presses);
        if (!reached.empty())
            report_(name, "the main window took a click: " + testing::PrintToString(reached));
        if (chosen() != before)
            report_(name, "a click on the main window changed the selection under it: " +
                              testing::PrintToString(before) + " became " + testing::PrintToString(chosen()));
        Activate(window);
    }

    // A box raised while the window is open, with the program's Qt boxes, belongs to it.
    void BoxOwner(QDialog& window, const std::string& name) {
        Dialogs::MessageBoxQt qtBox;
        QPointer<QWidget> owner;
        const QWindow* transient = nullptr;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            owner = box->parentWidget();
            transient = box->windowHandle() != nullptr ? box->windowHandle()->transientParent() : nullptr;
            box->accept();
        });
        qtBox.Show({"Norvane", "walk", 0, {}});
        // A window that blocks no other (the marking editor's preview) is part of the modal window it
        // belongs to, which owns the box.
        QWidget* expected = &window;
        if (window.windowModality() == Qt::NonModal && window.parentWidget() != nullptr &&
            window.parentWidget()->window()->windowModality() != Qt::NonModal)
            expected = window.parentWidget()->window();
        if (owner != expected || transient != expected->windowHandle())
            report_(name,
                    "a message box belongs to " + (owner != nullptr ? NameOf(*owner) : std::string("none")));
        Activate(window);
    }

    // The window made the active one, as the operator's click on it makes it; a window that has just
    // closed may hand the activation on a little later, so it is asked until it holds.
    static void Activate(QWidget& window) {
        const QPointer<QWidget> open(&window);
        QElapsedTimer waited;
        waited.start();
        do {
            open->activateWindow();
            QApplication::setActiveWindow(open);
            Settle();
        } while (open != nullptr && open->isVisible() && QApplication::activeWindow() != open &&
                 waited.elapsed() < TestSupport::StateWithinMs);
        if (open != nullptr && open->isVisible() && QApplication::activeWindow() != open)
            ADD_FAILURE() << NameOf(*open) << " did not become the active window in "
                          << TestSupport::StateWithinMs / 1000 << " s";
    }

private:
    // The name of another item of the edited item's level in its list: one the list refuses.
    static QString SiblingName(const QLineEdit& editor) {
        const QAbstractItemView* view = ViewOf(editor);
        if (view == nullptr || view->model() == nullptr)
            return {};
        const QModelIndex edited = view->indexAt(editor.geometry().center());
        if (!edited.isValid())
            return {};
        const QAbstractItemModel& model = *view->model();
        const QString own = edited.data().toString();
        for (int row = 0; row < model.rowCount(edited.parent()); ++row)
            if (const QString text = model.index(row, edited.column(), edited.parent()).data().toString();
                row != edited.row() && !text.isEmpty() && text != own)
                return text;
        return {};
    }

    // A value other than the box's that the box takes, typed and left with Tab as the operator leaves
    // it: one more than it holds, one less, or a small whole number; the box then shows it (as it
    // writes it). Empty, the box as it was, when it takes none.
    QString TakenValue(QDialog& window, const QPointer<NumberBox>& box) {
        const QString kept = box->text();
        bool number = false;
        const double held = QLocale().toDouble(kept, &number);
        const int decimals = kept.contains(QLocale().decimalPoint())
                                 ? static_cast<int>(kept.size() - kept.indexOf(QLocale().decimalPoint()) - 1)
                                 : 0;
        std::vector<QString> values;
        if (number) {
            values.push_back(QLocale().toString(held + 1, 'f', decimals));
            if (held > 1)
                values.push_back(QLocale().toString(held - 1, 'f', decimals));
        }
        for (const int whole : {1, 2, 5, 10})
            values.push_back(QLocale().toString(whole));
        for (const QString& typed : values) {
            if (box == nullptr || !window.isVisible())
                return {};
            if (typed == kept)
                continue;
            box->setFocus(Qt::TabFocusReason);
            Settle();
            if (box == nullptr || !box->hasFocus())
                return {};
            box->selectAll();
            QTest::keyClicks(box, typed);
            QTest::keyClick(box, Qt::Key_Tab);
            TestSupport::FocusSettles();
            if (box == nullptr || !window.isVisible())
                return {};
            if (!box->Refused() && !box->hasFocus() && box->text() != kept)
                return box->text();
            Restore(box, kept);
        }
        return {};
    }

    // The box's text typed in again and taken, as it was before the walk typed into it.
    static void Restore(NumberBox* box, const QString& kept) {
        if (box == nullptr || !box->isVisible())
            return;
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        QTest::keyClicks(box, kept);
        box->Commit();
        Settle();
    }

    QWidget& main_;
    WalkAnswers& answers_;
    Report report_;
    TestSupport::WindowWatch::Handler closer_;
};

} // namespace WindowWalk
