#pragma once
// frmEndlessDesigner and frmSheetDesigner: one frame, their differences as data in FrameKind, the
// list tab of user elements with the transfer into the catalogue as ElementListTab, and their
// parameter tabs as DesignerTab classes (TagRowTab, StripTab, GroupTab). The frame holds the tabs,
// the boxes txtParameter the tabs place, Close and Back, and the status line. The rules are the boxes'
// (DesignerBoxes, each tab's own), UserElements, Transfer, TagRows, Strips and LabelGroups; the frame
// and its tabs wire the controls to them and to the design project.

#include "designers/endless_sheet/DesignerBoxes.h"
#include "designers/endless_sheet/DesignerTab.h"
#include "designers/endless_sheet/ElementListTab.h"
#include "designers/endless_sheet/FrameKinds.h"
#include "forms/AcceptedBoxes.h"

#include <QDialog>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class NumberBox;

namespace EndlessSheet {

// The designers' sizes are written in twips, as the window was drawn.
inline constexpr int32_t TwipsPerPixel = 15;

class frmDesigner : public QDialog, private DesignerForm {
public:
    frmDesigner(const FrameKind& frame, int32_t projectNo, const std::string& userElementName,
                QWidget* owner = nullptr);
    ~frmDesigner() override;

    FormState& State() override { return state_; }

    // What the parameter tabs use of the frame: the boxes' rules reach the frame as DesignerForm, by
    // the frame's box rules; a box, a button or a named control placed on a tab's page is the frame's.
    DesignerForm& Form() { return *this; }
    const FrameKind& Kind() const { return frame_; }
    // A box of the tab whose rules take its entries and edits.
    NumberBox* AddBox(int32_t index, QWidget* parent, DesignerBoxes& rules);
    NumberBox* Box(int32_t index) const { return parameterBoxes_.at(index); }
    // validates false: a click leaves the focused box's check unrun.
    QPushButton* AddButton(const char* name, QWidget* parent, bool validates = true);
    void AddControl(const char* name, QWidget* control) { controls_[name] = control; }
    QWidget* Control(const char* name) const { return controls_.at(name); }
    // The command of a button added by name; readsBoxes: only while the shown tab's boxes hold accepted
    // entries.
    void OnClick(const char* name, std::function<void()> command, bool readsBoxes);
    static QLabel* Caption(QWidget* parent, const char* name, const char* key);
    static QLabel* Slash(QWidget* parent); // lblSlash between a pair of boxes
    std::string SelectedName() const;
    std::string SelectedBasePlate() const; // the hidden base-plate column of the selected entry
    void ShowStatusMessage(const std::string& key);
    bool PendingChanges() const;
    // Every box of the tab shown holds an accepted entry (the focused one checked first).
    bool ShownBoxesAccepted();
    // A tab's store, then the stored element reloaded into the design project and the boxes.
    using TabStore = bool (*)(DesignerForm&, const std::string&);
    using TabLoad = void (*)(DesignerForm&, const std::string&);
    bool StoreAndReload(TabStore store, TabLoad load);
    // Apply's question before a changed size drops the selected label's stored layout ("msg120"); false
    // when the operator keeps the layout or it could not be deleted.
    bool SizeChangeAccepted(bool sizeChanged);
    // cmdLabelLayout: the layout editor of the current label.
    void OpenLabelLayout();

    // What the list tab uses of the frame.
    bool Loaded() const { return loaded_; }
    // cmdEdit: the list tab closed and the parameter tab of the selected element shown.
    void OpenParameterTab();
    // The window's height; 0 keeps it.
    void SetHeight(int32_t twips);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // DesignerForm.
    std::string BoxText(int32_t index) const override;
    void SetBoxText(int32_t index, const std::string& text) override;
    bool BoxEnabled(int32_t index) const override;
    void SetBoxEnabled(int32_t index, bool enabled) override;
    void SetControlEnabled(std::string_view name, int32_t index, bool enabled) override;
    void SetOrientationIndex(int32_t index) override;

    void BuildControls();

    void Load();
    void InitializeControls();
    void TabClicked(int32_t shown);
    // The parameter tab shown; nullptr on the list tab.
    DesignerTab* ShownTab() const;
    void Back();
    bool Unload();

    const FrameKind& frame_;
    int32_t projectNo_;
    std::string userElementName_;
    FormState state_;
    bool loaded_ = false;
    int32_t shownTab_ = 0;
    AcceptedBoxes accepted_;

    ElementListTab elements_;                                 // tab 0
    std::vector<std::unique_ptr<DesignerTab>> parameterTabs_; // tab 1 onwards
    QTabWidget* tabs_ = nullptr;
    std::map<std::string, QWidget*, std::less<>> controls_;
    std::map<int32_t, NumberBox*> parameterBoxes_;
    QLabel* statusText_ = nullptr;
    QLabel* statusPicture_ = nullptr;
};

// How cmdLabelLayout opens the layout editor (label name, frame type, width, height and frame radius in
// micrometres): LayoutEditors::OpenTagLayout unless a test records the call.
using TagLayoutOpener = std::function<void(const std::string&, int32_t, int32_t, int32_t, int32_t)>;
void SetTagLayoutOpener(TagLayoutOpener opener);

// The windows as start-up installs them for DesignerKind 8 and 4.
void ShowEndlessDesigner(int32_t projectNo, const std::string& userElementName);
void ShowSheetDesigner(int32_t projectNo, const std::string& userElementName);

} // namespace EndlessSheet
