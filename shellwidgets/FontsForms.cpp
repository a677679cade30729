/*
 * Gives a window's controls their shared fonts from a table keyed by object names, and sets them
 * again when a font object changes. InitFormFonts first walks the child widgets, reduces each to a
 * Kind and looks up one rule for it, then sets the controls that have a Named rule. Both passes
 * end in ApplySharedFont, which records the control in the list behind Holders.
 * RefreshFontHolders, installed as the change handler by the first ApplySharedFont, reads that
 * list. Object names must therefore be set before InitFormFonts runs.
 */
#include "shellwidgets/FontsForms.h"

#include "shell/ErrorBoundary.h"
#include "shell/ProgramGlobals.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Fonts {

namespace {

// The kinds of control the walk over a window sets.
enum Kind : uint32_t {
    // Being 0, it fails the mask test in RuleFor, so the walk can never pick a Named rule.
    Named = 0, // set by name after the walk
    Label = 1u << 0,
    CommandButton = 1u << 1,
    Frame = 1u << 2,
    OptionButton = 1u << 3,
    CheckBox = 1u << 4,
    ComboBox = 1u << 5,
    ListBox = 1u << 6,
    TextBox = 1u << 7,
    ListView = 1u << 8,
    TreeView = 1u << 9,
    TabControl = 1u << 10,
};

// What a control name of a rule reaches: the control of that name, or the elements of the control
// array of that name, whose objects carry the name with their index ("txtSingle0", "lblP_0") or
// the name alone. A name that merely begins with another control's name is another control
// ("lblX1", the caption "Start X", is not an element of "lblX").
enum Reach : uint8_t { OneControl, ControlArray };

// One rule of a window: the controls of the kinds get the font (nullptr: they keep theirs). A rule
// with a control name is an exception for that control or control array; a Named rule sets that
// control (or the window itself) after the walk.
struct FormFontRule {
    std::string_view window;
    uint32_t kinds;
    std::string_view control;
    // Kept as an address, because holders are matched to a changed font by the object's identity,
    // not by its look.
    const UserInterfaceFont* font;
    Reach reach = OneControl;
};

constexpr uint32_t DialogKinds = CheckBox | ComboBox | CommandButton | Frame | OptionButton | TextBox;
constexpr uint32_t DesignerKinds =
    ComboBox | CommandButton | Frame | Label | ListView | OptionButton | TextBox;
constexpr uint32_t MeasureKinds = CommandButton | Frame | Label | OptionButton | TextBox;

// clang-format off
constexpr FormFontRule FormFontRules[] = {
    {"frmAbout", CommandButton, "", &FontRegular9},
    {"frmAbout", Label, "", &FontBold9},
    {"frmAbout", Label, "lblDescription", &FontRegular9},
    {"frmDevices", CommandButton | TreeView, "", &FontRegular9},
    {"frmDrillings", Label, "", &FontRegular9},
    {"frmDrillings", Label, "lblX", &FontBold11},
    {"frmDrillings", DialogKinds, "", &FontRegular9},
    {"frmTagLayout", Label, "", &FontRegular9},
    {"frmTagLayout", Label, "lblX", &FontBold11},
    {"frmTagLayout", DialogKinds, "", &FontRegular9},
    {"frmBHSplash", Named, "lblVersion", &FontBold14},
    {"frmBHSplash", Named, "lblCompany", &FontRegular9},
    {"frmElementDesigner", DesignerKinds | CheckBox, "", &FontRegular9},
    {"frmElementDesigner", Named, "sstDesigner", &FontRegular10},
    {"frmElementDesigner", Named, "sbrMessages", &FontBold9},
    {"frmElementDesigner", Named, "lblSelectedSupportPlate", &FontBold9},
    {"frmElementInfo", Named, "lblElementInfo", &FontRegular9},
    {"frmElementInfo", Named, "cmdOK", &FontRegular9},
    {"frmElements", CheckBox | CommandButton | Frame | ListView | TreeView, "", &FontRegular9},
    {"frmEndlessDesigner", DesignerKinds, "", &FontRegular9},
    {"frmEndlessDesigner", Named, "sstDesigner", &FontRegular10},
    {"frmEndlessDesigner", Named, "sbrMessages", &FontBold9},
    {"frmEngraveProject", Label, "", &FontRegular9},
    {"frmEngraveProject", Label, "lblEngraveMsg", &FontBold9, ControlArray},
    {"frmEngraveProject", Label, "lblTool", &FontBold9, ControlArray},
    {"frmEngraveProject", DialogKinds | TabControl, "", &FontRegular9},
    {"frmEngraveProject", Named, "sbrMessage", &FontBold9},
    {"frmHPGLFileAccess", CheckBox | ComboBox | CommandButton | Label | TextBox, "", &FontRegular9},
    {"frmImport", CheckBox | CommandButton | Frame | Label | ListBox | OptionButton | TextBox, "", &FontRegular9},
    {"frmImport", Named, "sbrMessage", &FontBold9},
    {"frmMarking", CommandButton, "", &FontRegular9},
    {"frmMarking", CommandButton, "cmdSymbol", &MarkingTextFont, ControlArray},
    {"frmMarking", TextBox, "", &FontRegular9},
    {"frmMarking", TextBox, "txtSingle", &MarkingTextFont, ControlArray},
    {"frmMarking", TextBox, "txtEdit", &MarkingTextFont, ControlArray},
    {"frmMarking", TextBox, "txtRow", &MarkingTextFont},
    {"frmMarking", TextBox, "txtPrefix", &MarkingTextFont},
    {"frmMarking", TextBox, "txtSeparator", &MarkingTextFont},
    {"frmMarking", TextBox, "txtSuffix", &MarkingTextFont},
    {"frmMarking", TextBox, "txtZoom", nullptr},
    {"frmMarking", CheckBox | ComboBox | Frame | Label | TabControl, "", &FontRegular9},
    {"frmMarking", Named, "fgdPreview", &MarkingTextFont},
    {"frmMarking", Named, "sbrWarnings", &FontBold9},
    {"frmQuillenstrand", ComboBox, "", &FontRegular8},
    {"frmQuillenstrand", Named, "frmQuillenstrand", &FontRegular10},
    {"frmQuillenstrand", Named, "txtMargin", &FontRegular8},
    {"frmQuillenstrand", Named, "txtNoOfTags", &FontRegular9},
    {"frmQuillenstrand", Named, "trvProjects", &FontRegular9},
    {"frmPenDepots", CommandButton, "", &FontRegular9},
    {"frmPenDepots", Label, "", &FontBold11},
    {"frmPenDepots", Label, "lblPenInfo", &FontRegular9},
    {"frmPlotProject", Label, "", &FontRegular9},
    {"frmPlotProject", Label, "lblP", &FontBold11, ControlArray},
    {"frmPlotProject", Label, "lblPen", &FontBold11, ControlArray},
    {"frmPlotProject", DialogKinds | TabControl, "", &FontRegular9},
    {"frmPlotProject", Named, "sbrMessage", &FontBold9},
    {"frmPrinterSettings", CommandButton | Label | ListBox | TabControl | TextBox, "", &FontRegular9},
    {"frmPrintProject", CheckBox | CommandButton | Frame | Label | OptionButton | TabControl | TextBox, "",
     &FontRegular9},
    {"frmPrintProject", Named, "sbrMessage", &FontBold9},
    {"frmSelectDevice", CommandButton | ListBox, "", &FontRegular9},
    {"frmSheetDesigner", DesignerKinds, "", &FontRegular9},
    {"frmSheetDesigner", Named, "sstDesigner", &FontRegular10},
    {"frmSheetDesigner", Named, "sbrMessages", &FontBold9},
    {"frmSpecialFeatures", CommandButton | Frame | Label | OptionButton | TabControl | TextBox, "", &FontRegular9},
    {"frmSplash", Named, "lblProduct", &FontBold20},
    {"frmSplash", Named, "lblVersion", &FontBold11},
    {"frmSplash", Named, "lblCompany", &FontRegular9},
    {"frmStripLayout", Label, "", &FontRegular9},
    {"frmStripLayout", Label, "lblX", &FontBold11},
    {"frmStripLayout", CommandButton | Frame | ListBox | TextBox, "", &FontRegular9},
    {"frmSupportPlates", ComboBox | Label | ListBox | TextBox, "", &FontRegular9},
    {"frmSupportPlates", Named, "adoDataControl", &FontRegular9},
    {"frmStandardFont", CommandButton | ListBox, "", &FontRegular9},
    {"frmTagMeasure", MeasureKinds, "", &FontRegular9},
    {"frmTextMeasure", MeasureKinds, "", &FontRegular9},
    {"frmScaleFactor", MeasureKinds, "", &FontRegular9},
    {"frmUserElements", Named, "trvUserElements", &FontRegular9},
    {"frmUserElements", Named, "lstElements", &FontRegular9},
};
// clang-format on

// The roles an item view can play, by the value of its kControlKindProperty or by the prefix of its
// name: a QTreeWidget may well be a list view or a list box.
struct ItemViewRole {
    std::string_view name;
    std::string_view prefix;
    Kind kind;
};
constexpr ItemViewRole ItemViewRoles[] = {
    {"ListBox", "lst", ListBox},
    {"ListView", "lvw", ListView},
    {"TreeView", "trv", TreeView},
};

// Finds the role that a window declared or that the name implies; nullopt leaves the choice to the
// class tests in KindOf. A declared role counts for any widget, the prefix only for item views, so
// a QLabel named lstInfo stays a label. A property with an unknown value falls through to the
// prefix.
std::optional<Kind> RoleOf(const QWidget& control) {
    const QVariant declared = control.property(kControlKindProperty);
    if (declared.isValid()) {
        const std::string name = declared.toString().toStdString();
        for (const ItemViewRole& role : ItemViewRoles) {
            if (role.name == name)
                return role.kind;
        }
    }
    if (qobject_cast<const QAbstractItemView*>(&control) == nullptr)
        return std::nullopt;
    const std::string name = control.objectName().toStdString();
    for (const ItemViewRole& role : ItemViewRoles) {
        if (name.starts_with(role.prefix))
            return role.kind;
    }
    return std::nullopt;
}

// Puts the role before the class: a QTreeWidget named lstParts is a ListBox here, although the
// class tests below would make it a TreeView. A widget that matches nothing comes out as Named,
// which WalkControls takes as a sign to skip it.
uint32_t KindOf(const QWidget& control) {
    if (const auto role = RoleOf(control))
        return *role;
    if (qobject_cast<const QCheckBox*>(&control))
        return CheckBox;
    if (qobject_cast<const QRadioButton*>(&control))
        return OptionButton;
    if (qobject_cast<const QPushButton*>(&control))
        return CommandButton;
    if (qobject_cast<const QLabel*>(&control))
        return Label;
    if (qobject_cast<const QGroupBox*>(&control))
        return Frame;
    if (qobject_cast<const QComboBox*>(&control))
        return ComboBox;
    if (qobject_cast<const QLineEdit*>(&control) || qobject_cast<const QTextEdit*>(&control) ||
        qobject_cast<const QPlainTextEdit*>(&control))
        return TextBox;
    if (qobject_cast<const QListView*>(&control))
        return ListBox;
    if (qobject_cast<const QTableView*>(&control))
        return ListView;
    if (qobject_cast<const QTreeView*>(&control))
        return TreeView;
    if (qobject_cast<const QTabWidget*>(&control))
        return TabControl;
    return Named;
}

// True when the rule's name reaches the control.
bool IsNamed(std::string_view control, const FormFontRule& rule) {
    const std::string_view name = rule.control;
    if (name.empty() || !control.starts_with(name))
        return false;
    // What follows the rule's name: empty for txtRow itself, 0 for txtSingle0, _0 for lblP_0. For
    // lblPen_0 tested against lblP it is en_0, which fails the digit test below, so the two arrays
    // stay apart.
    std::string_view index = control.substr(name.size());
    if (index.empty())
        return true;
    if (rule.reach != ControlArray)
        return false;
    // A lone underscore is left in place so that it fails the digit test; stripped, it would leave
    // an empty rest, for which all_of is true.
    if (index.starts_with('_') && index.size() > 1)
        index.remove_prefix(1);
    return std::ranges::all_of(index, [](char c) { return c >= '0' && c <= '9'; });
}

// The rule for a walked control: its exception when there is one, else the rule of its kind.
const FormFontRule* RuleFor(std::string_view window, uint32_t kind, std::string_view control) {
    // Remembered rather than returned, since an exception may stand further down the table: for
    // lblP_0 in frmPlotProject the general Label row comes first, yet the lblP row with FontBold11
    // wins.
    const FormFontRule* general = nullptr;
    for (const FormFontRule& rule : FormFontRules) {
        if (rule.window != window || (rule.kinds & kind) == 0)
            continue;
        if (IsNamed(control, rule))
            return &rule;
        if (rule.control.empty() && general == nullptr)
            general = &rule;
    }
    // Null when the window or the kind has no rule, so the control keeps its font.
    return general;
}

// One list for all windows, built on first use. The QPointer turns null when its widget is
// deleted, so an entry may outlive its control without dangling. ApplySharedFont sees to it that a
// control has at most one entry.
std::vector<std::pair<const UserInterfaceFont*, QPointer<QWidget>>>& Holders() {
    static std::vector<std::pair<const UserInterfaceFont*, QPointer<QWidget>>> holders;
    return holders;
}

void WalkControls(QWidget& form, std::string_view window) {
    for (QWidget* control : form.findChildren<QWidget*>()) {
        // Wrapped one control at a time, so a failure costs only that control its font and the
        // loop goes on.
        Messages::IgnoreErrors([&] {
            const std::string name = control->objectName().toStdString();
            const uint32_t kind = KindOf(*control);
            if (name.empty() || kind == Named)
                return;
            const FormFontRule* rule = RuleFor(window, kind, name);
            // A rule without a font is an exception that blocks the general one: txtZoom in
            // frmMarking matches its own row and so keeps its font instead of getting
            // FontRegular9.
            if (rule != nullptr && rule->font != nullptr)
                ApplySharedFont(*control, *rule->font);
        });
    }
}

// Runs through the table instead of the controls and looks each name up whatever the widget's
// class, so it also reaches controls that KindOf does not know. Named rules must carry a font,
// because a null one has a meaning only in the walk.
void SetNamedControls(QWidget& form, std::string_view window) {
    for (const FormFontRule& rule : FormFontRules) {
        if (rule.window != window || rule.kinds != Named)
            continue;
        Messages::IgnoreErrors([&] {
            const QString name =
                QString::fromUtf8(rule.control.data(), static_cast<qsizetype>(rule.control.size()));
            // findChildren leaves out the form itself, so the rule that names the window
            // frmQuillenstrand needs this test.
            if (form.objectName() == name)
                ApplySharedFont(form, *rule.font);
            for (QWidget* control : form.findChildren<QWidget*>(name))
                ApplySharedFont(*control, *rule.font);
        });
    }
}

} // namespace

// The order matters where both passes reach a control: a QLabel named lblSelectedSupportPlate in
// frmElementDesigner gets FontRegular9 in the walk and then FontBold9 by its name. The other way
// round the walk would undo the named rule.
void InitFormFonts(QWidget& form) {
    const std::string window = form.objectName().toStdString();
    WalkControls(form, window);
    SetNamedControls(form, window);
}

// Needs the shared object itself, not a copy: its address is stored and compared later, so a
// control given a copy would miss the changes.
void ApplySharedFont(QWidget& control, const UserInterfaceFont& font) {
    auto& holders = Holders();
    // True on the first call; afterwards the list keeps at least the entry that a call adds at its
    // end.
    if (holders.empty())
        InstallFontChangeHandler(RefreshFontHolders);
    // Drops the control's earlier entry, so that it follows only its newest font, and clears out
    // deleted widgets, which would otherwise pile up as windows come and go.
    std::erase_if(holders,
                  [&](const auto& holder) { return holder.second.isNull() || holder.second == &control; });
    control.setFont(font.font);
    holders.emplace_back(&font, &control);
}

// Only controls that were given this very object change. The list must stay unaltered during the
// loop: setFont sends its change event at once, and a handler that called ApplySharedFont there
// would invalidate the iteration.
void RefreshFontHolders(const UserInterfaceFont& font) {
    for (const auto& [object, control] : Holders())
        if (object == &font && !control.isNull())
            control->setFont(font.font);
}

} // namespace Fonts
