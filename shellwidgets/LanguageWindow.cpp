/*
 * Translates a window in place by looking keys up in the loaded collections Captions and
 * ToolTipTexts and writing the results through Qt's setters. Where a window title, menu or tool
 * tip has no text, the old one stays; for controls and tabs, CaptionOf and TabsOf decide, and may
 * have them hidden. Controls are keyed by their design caption, menu items and toolbar buttons by
 * object name, so these must be set and the collections loaded beforehand. GetDocumentPaths
 * instead shows or hides help items by the paths found.
 */
#include "shellwidgets/LanguageWindow.h"

#include "shell/QtText.h"

#include "shell/Language.h"
#include "shell/LanguageRules.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <vector>

namespace Language {

namespace {

using Action = CaptionChange::Action;

constexpr std::string_view kApplicationToolbar = "tlbApplicationToolbar";
constexpr std::string_view kFormToolbar = "tlbFormToolbar";
constexpr std::string_view kPasteButton = "btnPaste";

std::string NameOf(const QObject& object) {
    return object.objectName().toStdString();
}

// Named by the window's design, not one of Qt's own parts.
bool IsDesigned(const QObject& object) {
    const QString name = object.objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// Prefers the stored design caption, which stays the same after a translation, so the window can
// be translated again. Without that property the text shown now is the key.
std::string KeyOf(const QObject& object, const QString& caption) {
    const QVariant key = object.property(kDesignCaptionProperty);
    return (key.isValid() ? key.toString() : caption).toStdString();
}

// Calls visit for every control of the window, inside frames and tabs too, but not inside other windows.
template <class Visit> void ForEachControl(QWidget& parent, Visit& visit) {
    // children() is the live list, so visit must not add or remove children of this parent.
    for (QObject* child : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Menus and parented dialogs are windows too, and are left out with all they contain.
        if (widget == nullptr || widget->isWindow()) {
            continue;
        }
        visit(*widget);
        ForEachControl(*widget, visit);
    }
}

// The caption of the control, read and written through its own kind.
struct Caption {
    ControlKind kind = ControlKind::Other;
    QString text;
    // Empty for ControlKind::Other, so the kind has to be checked before a call. It holds a raw
    // pointer and must not outlive the control.
    std::function<void(const QString&)> set;
};

Caption CaptionOfControl(QWidget& control) {
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        return {ControlKind::Label, label->text(), [label](const QString& t) { label->setText(t); }};
    }
    if (auto* frame = qobject_cast<QGroupBox*>(&control)) {
        return {ControlKind::Frame, frame->title(), [frame](const QString& t) { frame->setTitle(t); }};
    }
    // Null for a control that is no button. The lambda below merely captures it, and it is used
    // only after one of the three casts has shown a button.
    auto* button = qobject_cast<QAbstractButton*>(&control);
    const auto set = [button](const QString& t) { button->setText(t); };
    if (qobject_cast<QCheckBox*>(&control) != nullptr) {
        return {ControlKind::CheckBox, button->text(), set};
    }
    if (qobject_cast<QRadioButton*>(&control) != nullptr) {
        return {ControlKind::OptionButton, button->text(), set};
    }
    if (qobject_cast<QPushButton*>(&control) != nullptr) {
        return {ControlKind::CommandButton, button->text(), set};
    }
    // Other buttons, such as a QToolButton, end here too and keep their text.
    return {};
}

void TranslateControl(QWidget& control, const KeyedTexts& captions) {
    Caption caption = CaptionOfControl(control);
    if (caption.kind == ControlKind::Other) {
        return;
    }
    const CaptionChange change = CaptionOf(caption.kind, KeyOf(control, caption.text), captions);
    switch (change.action) {
    case Action::SetText:
        caption.set(ToQt(change.text));
        break;
    case Action::ClearCaption:
        caption.set(QString());
        break;
    case Action::Hide:
        control.setVisible(false);
        break;
    case Action::Keep:
        break;
    }
}

void TranslateTabs(QTabWidget& tabs, const KeyedTexts& captions) {
    std::vector<std::string> keys;
    for (int tab = 0; tab < tabs.count(); ++tab) {
        keys.push_back(KeyOf(*tabs.widget(tab), tabs.tabText(tab)));
    }
    const TabsChange change = TabsOf(keys, captions);
    for (int tab = 0; tab < tabs.count(); ++tab) {
        // Indexed by tab, so texts must hold one element per key in the same order; an empty one
        // leaves the tab as it is.
        if (const auto& text = change.texts[static_cast<std::size_t>(tab)]) {
            tabs.setTabText(tab, ToQt(*text));
        }
    }
    if (change.hide) {
        tabs.setVisible(false);
    }
}

// Every menu of the window: its own menus and the submenus reached from them.
std::vector<QMenu*> MenusOf(QWidget& window) {
    std::vector<QMenu*> menus;
    const auto add = [&](QMenu* menu) {
        // Skipping known menus also ends the loop below when menus refer to each other.
        if (std::find(menus.begin(), menus.end(), menu) == menus.end()) {
            menus.push_back(menu);
        }
    };
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        add(menu);
    }
    // Counts by index because add can grow the vector here, which would invalidate iterators.
    // Menus added on the way get their turn as well, so submenus of any depth are found.
    for (std::size_t i = 0; i < menus.size(); ++i) {
        for (QAction* item : menus[i]->actions()) {
            if (item->menu() != nullptr) {
                add(item->menu());
            }
        }
    }
    return menus;
}

// Plain items whose text is kSeparatorCaption count too, so that SetMenuCaptions does not
// overwrite it.
bool IsSeparator(const QAction& item) {
    return item.isSeparator() || item.text() == ToQt(kSeparatorCaption);
}

void SetButtonToolTips(QWidget& window, std::string_view toolbarName) {
    QWidget* toolbar = window.findChild<QWidget*>(ToQt(toolbarName));
    if (toolbar == nullptr) {
        return;
    }
    for (QAction* button : toolbar->actions()) {
        if (const auto tip = TextOf(NameOf(*button), ToolTipTexts)) {
            button->setToolTip(ToQt(*tip));
        }
    }
}

void SetToolTipByName(QWidget& window, std::string_view controlName) {
    QWidget* control = window.findChild<QWidget*>(ToQt(controlName));
    const auto tip = TextOf(controlName, ToolTipTexts);
    if (control != nullptr && tip) {
        control->setToolTip(ToQt(*tip));
    }
}

void ShowWhenFound(QWidget& window, std::string_view itemName, bool found) {
    if (auto* item = window.findChild<QAction*>(ToQt(itemName))) {
        item->setVisible(found);
    }
}

// Reads the action's own flag, which stays true while its menu is closed; a missing item counts as
// hidden.
bool IsShown(QWidget& window, std::string_view itemName) {
    const auto* item = window.findChild<QAction*>(ToQt(itemName));
    return item != nullptr && item->isVisible();
}

} // namespace

void SetDesignCaption(QObject& control, std::string_view key) {
    control.setProperty(kDesignCaptionProperty, ToQt(key));
}

void SetCaptions(QWidget& window) {
    if (const auto title = TextOf(KeyOf(window, window.windowTitle()), Captions)) {
        window.setWindowTitle(ToQt(*title));
    }
    auto visit = [](QWidget& control) {
        // Ends this visit only: the walk still goes down, so the pages inside a tab widget's own
        // qt_ stack are reached.
        if (!IsDesigned(control)) {
            return;
        }
        if (auto* tabs = qobject_cast<QTabWidget*>(&control)) {
            TranslateTabs(*tabs, Captions);
        } else {
            TranslateControl(control, Captions);
        }
    };
    ForEachControl(window, visit);
}

void SetMenuCaptions(QWidget& window) {
    for (QMenu* menu : MenusOf(window)) {
        if (IsDesigned(*menu)) {
            if (const auto title = TextOf(MenuKey(NameOf(*menu)), Captions)) {
                menu->setTitle(ToQt(*title));
            }
        }
        for (QAction* item : menu->actions()) {
            // An item with a submenu shows that menu's title, which is set when the outer loop
            // reaches the submenu.
            if (item->menu() != nullptr || IsSeparator(*item) || !IsDesigned(*item)) {
                continue;
            }
            if (const auto caption = TextOf(MenuKey(NameOf(*item)), Captions)) {
                item->setText(ToQt(*caption));
            }
        }
    }
}

void SetToolTips(QWidget& window) {
    if (NameOf(window) == kMainWindowName) {
        SetButtonToolTips(window, kApplicationToolbar);
    }
    SetButtonToolTips(window, kFormToolbar);
}

void LoadFormatBarTexts(QWidget& window) {
    const std::string name = NameOf(window);
    if (name != kMainWindowName && name != kMarkingWindowName) {
        return;
    }
    for (const std::string_view control : kFormatBarControls) {
        SetToolTipByName(window, control);
    }
    if (name != kMainWindowName) {
        return;
    }
    auto* noOfTags = window.findChild<QLineEdit*>(QStringLiteral("txtNoOfTags"));
    // The field gets the text stored under lblNoOfTags, which replaces what it holds.
    const auto text = TextOf("lblNoOfTags", Captions);
    if (noOfTags != nullptr && text) {
        noOfTags->setText(ToQt(*text));
    }
    SetToolTipByName(window, kNoOfTagsControl);
}

void LoadMainMenuCaptions(QWidget& window) {
    if (NameOf(window) != kMainWindowName) {
        return;
    }
    QWidget* toolbar = window.findChild<QWidget*>(ToQt(kApplicationToolbar));
    if (toolbar == nullptr) {
        return;
    }
    for (QAction* button : toolbar->actions()) {
        if (NameOf(*button) != kPasteButton || button->menu() == nullptr) {
            continue;
        }
        const QList<QAction*> entries = button->menu()->actions();
        // Entries and keys are paired by position, not by name, so the menu must keep the order of
        // kPasteEntryKeys. The shorter of the two ends the loop.
        for (std::size_t i = 0; i < kPasteEntryKeys.size() && i < static_cast<std::size_t>(entries.size());
             ++i) {
            if (const auto caption = TextOf(kPasteEntryKeys[i], Captions)) {
                entries[static_cast<qsizetype>(i)]->setText(ToQt(*caption));
            }
        }
    }
}

void GetDocumentPaths(QWidget& mainWindow) {
    FindDocumentPaths();
    ShowWhenFound(mainWindow, "mnuQuickStart", !QuickStartPath.empty());
    ShowWhenFound(mainWindow, "mnuManual", !ManualsPath.empty());
    // Must follow the two calls above, whose outcome it reads from the items. With a quick start
    // but no manual the separator shows; with neither it is hidden.
    ShowWhenFound(mainWindow, "mnuHelpSeparator",
                  IsShown(mainWindow, "mnuQuickStart") || IsShown(mainWindow, "mnuManual"));
}

} // namespace Language
