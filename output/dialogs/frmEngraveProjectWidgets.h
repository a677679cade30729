/*
 * Carries state between the engraving rules and the controls in both directions. Show, Fill and
 * Empty write with the widget's signals blocked, so a refresh does not start handlers meant for
 * the operator's input; Choose leaves the signals on. SpeedsOf reads a list back into the form
 * that Fill takes.
 */
#pragma once
// What the engrave dialog's files share: its page numbers and the small helpers that make its
// controls and move lists and boxes between the controls and the rules' state.

#include "forms/NamedControl.h"
#include "output/engrave/EngraveDialog.h"
#include "output/engrave/EngraveSpeeds.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include <string>

namespace EngraveDialogWidgets {

enum Page : int {
    OptionsPageIndex = 0,
    OutlinePageIndex = 1,
    StripPageIndex = 2,
    SegmentsPageIndex = 3,
    RunPageIndex = 4
};
enum MaterialPage : int { MaterialPageIndex = 0, ToolsPageIndex = 1 };
constexpr int CircleSize = 14;

using Forms::Named;

inline QCheckBox* Check(const char* name) {
    return Named(new QCheckBox(name), name);
}
inline QComboBox* List(const char* name) {
    return Named(new QComboBox, name);
}
inline QLabel* Label(const char* name) {
    return Named(new QLabel(name), name);
}

inline std::string CaptionText(const std::string& key) {
    std::string text;
    Captions.Lookup(key, text);
    return text;
}

inline void Show(QCheckBox* widget, const EngraveProject::Box& box) {
    const QSignalBlocker hold(widget);
    widget->setChecked(box.Checked);
    widget->setEnabled(box.Enabled);
}

inline void Fill(QComboBox* list, const EngraveProject::SpeedList& speeds) {
    const QSignalBlocker hold(list);
    list->clear();
    for (const std::string& entry : speeds.Entries)
        list->addItem(QString::fromStdString(entry));
    // Adding to an empty list makes its first entry current, so the choice is set last; -1 leaves
    // nothing chosen.
    list->setCurrentIndex(speeds.Chosen);
}

inline void Empty(QComboBox* list) {
    const QSignalBlocker hold(list);
    list->clear();
    // Fill does not enable the list again; its caller has to.
    list->setEnabled(false);
}

inline EngraveProject::SpeedList SpeedsOf(const QComboBox* list, bool fixed) {
    EngraveProject::SpeedList speeds;
    for (int i = 0; i < list->count(); ++i)
        speeds.Entries.push_back(list->itemText(i).toStdString());
    speeds.Chosen = list->currentIndex();
    speeds.Fixed = fixed;
    return speeds;
}

inline void Choose(QComboBox* list, const std::string& text) {
    const int index = list->findText(QString::fromStdString(text));
    // A text that is missing falls back to the first entry: "7" in a list of 5 and 10 selects
    // index 0. An empty list gets -1.
    list->setCurrentIndex(index >= 0 ? index : (list->count() > 0 ? 0 : -1));
}

} // namespace EngraveDialogWidgets
