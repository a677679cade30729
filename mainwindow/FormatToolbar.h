#pragma once
// The format toolbar tlbFormToolbar of the main window: 30 positions (placeholders carrying the
// font, margin, line and tag-count boxes, check buttons, three exclusive button groups, plain
// buttons), its three states (disabled, a straight marking shown, a radial marking shown) and the
// display of the working format in its controls.

#include "data/MarkingFormats.h"
#include "mainwindow/FormatToolbarRules.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QActionGroup;
class QComboBox;
class QLineEdit;
class QToolBar;
class QWidget;
struct LabelRecord;

namespace MainWindow {

class FormatToolbar : public QObject {
public:
    explicit FormatToolbar(QToolBar& toolbar);

    // Positions 1 to 30; a separator's is its separator action, a placeholder's the action that
    // shows its container.
    QAction* Position(int32_t index) const { return positions_.at(static_cast<size_t>(index - 1)); }
    QAction* Button(std::string_view key) const;
    QWidget* Placeholder(int32_t index) const;
    QComboBox* Box(std::string_view name) const;
    QLineEdit* Margin() const { return margin_; }

    // The twips per pixel of the screen the toolbar stands on.
    double Tx() const;
    void ArrangeFormatToolbar(bool showCodePage);
    // Every format control disabled, the marking-dependent lists emptied, every button released.
    void DisableToolbar();
    // After a change of project or device: the font lists follow the device class.
    void ResetToolbar();
    void ClearDisplayedFormat();
    // Enables the toolbar for the current marking and shows its format; the toolbar goes off when it
    // has none.
    void ShowSelectionFormat();
    // The working format shown in the controls, pulled into the ranges that the lists offer.
    void ShowWorkingFormat();
    void ShowWorkingRadialFormat();
    void FillCodePageList(const std::string& fontName);
    // The working format's pen (plotters) or tool (engravers) for its font height.
    void SetPenOrToolForHeight();

    // The value lists of the current marking (FillLineDistanceList answers the entry to show while
    // there is no value).
    void FillFontHeightList();
    void FillLineCountList();
    int32_t FillLineDistanceList();
    // The lists rebuilt, the value shown kept where it still fits.
    void UpdateFontHeightList();
    void UpdateLineCountList();
    void UpdateLineDistanceList();
    // The margin box on with the working format's margin, or off and empty.
    void EnableMarginBox(bool enabled);

    // The working format applied to the selected markings: one tag without an undo step, several
    // with "mnuUndoEditParameter"; the fit of every line, the tree's colours, the view.
    void ApplyFormat();
    void ApplyRadialFormat();
    // The current label's standard format into the working format, shown; the current marking keeps
    // only its first line. False when the standard format could not be loaded (no step recorded).
    bool ResetFormat();
    bool ResetRadialFormat();
    // True when no selected text holds a character that the current plotter font flags as reaching
    // above the capitals or below the baseline; several tags record an undo step first.
    bool ValidateVersalHeights();
    // The same check without the undo step.
    bool CheckVersalHeights() const;
    // A click of a format button, by its key; any failure ends it silently.
    void ButtonClick(std::string_view key);

    // One operator action (a click or an activation with the handlers that its code selections run):
    // an action that applied to every base plate asks msg144 once at its end, and Cancel takes back
    // every undo step it recorded.
    class Action {
    public:
        explicit Action(FormatToolbar& toolbar);
        ~Action();
        Action(const Action&) = delete;
        Action& operator=(const Action&) = delete;

    private:
        FormatToolbar& toolbar_;
    };
    // The undo step of an edit, counted for the action it belongs to.
    void RecordStep(const std::string& captionKey);

    // The current marking's format into the working format, keeping the marking's size and the
    // format last shown: an empty marking of the label and size just shown takes that format. False
    // when its font's properties or the label's default could not be read.
    bool LoadMarkingFormat();
    bool LoadRadialMarkingFormat();
    // The Click handlers of the six lists and the margin box's check (false refuses its entry).
    void CodePageClick();
    void FontNameClick();
    void FontHeightClick();
    void FontWidthClick();
    void LineClick();
    void LineDistanceClick();
    bool MarginEntered();
    // Shows text in a list by code and makes the matching entry current, without a Click.
    static void ShowEntry(QComboBox& box, const QString& text);
    // Shows text in a list by code, as SelectEntry does.
    void SelectText(QComboBox& box, const QString& text);

    // The entry of cmbNoOfTags taken over by the endless strip (Click, Enter and leaving the box, whatever
    // eventsEnabled says); the keyboard focus then goes to txtDummy. False keeps the box's entry.
    bool TagCountEntered();
    // A height typed into cmbFontHeight taken with Enter, as a pick from its list; anything but a
    // positive number shows the working height again.
    void FontHeightEntered();
    // A check run when the widget loses the focus; false gives it the focus back.
    void SetValidator(QWidget& widget, std::function<bool()> validate);

    // Selects an entry by code: the box's signals blocked, then its Click handler run while events
    // are enabled, also when the entry did not change.
    void SelectEntry(QComboBox& box, int32_t index);
    // The Click handler of a box, run by SelectEntry and by the operator's choice.
    void SetClickHandler(std::string_view box, std::function<void()> handler);

    // False while the program fills the boxes itself: their Click handlers then do nothing.
    bool eventsEnabled = false;
    // The device class the font list was filled for; empty without a project.
    std::string tag;
    std::string displayedLabelName;
    MarkingFormat displayedFormat;
    RadialMarkingFormat displayedRadialFormat;
    int32_t currentMarkingWidth = 0;
    int32_t currentMarkingHeight = 0;
    int32_t currentRadialWidth = 0;
    int32_t currentRadialOuterRadius = 0;
    // Lines of the smallest height across the marking's height and across its width.
    std::array<int32_t, 2> maxLineCounts{};
    std::array<int32_t, 4> fontLimits{};
    bool versalHeightsValid = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPositions();
    QComboBox* AddBox(QWidget* parent, const char* name, bool readOnly);
    void SetListEnabled(QComboBox& box);
    void SetMarginBox(bool enabled, int32_t margin);
    void ShowWorking(bool radial);
    void PressIf(std::string_view key, bool pressed);
    void RunClick(QComboBox& box);
    void ApplyWorking();
    // The multi-tag part of ApplyFormat and ApplyRadialFormat: one undo step for the action, then apply
    // on every marking of the selection's range; apply answers whether the marking still fits.
    void ApplyToSelectedMarkings(bool radial, const std::function<bool(LabelRecord&, size_t)>& apply);
    // The common part of ResetFormat and ResetRadialFormat around load, which reads the standard format.
    bool ResetWorking(bool radial, const std::function<bool()>& load);
    void FocusDummy();
    void ConnectBoxes();
    // Sets the flag for one entry of a box (Enter, a pick or leaving it) and clears it however the
    // entry ends: while it is set, the focus the entry's question box or its move to txtDummy takes
    // from the box does not run the entry a second time.
    class EntryRunning {
    public:
        explicit EntryRunning(bool& flag) : flag_(flag) { flag_ = true; }
        ~EntryRunning() { flag_ = false; }
        EntryRunning(const EntryRunning&) = delete;
        EntryRunning& operator=(const EntryRunning&) = delete;

    private:
        bool& flag_;
    };

    QToolBar& toolbar_;
    std::array<QAction*, 30> positions_{};
    std::array<QWidget*, 4> placeholders_{};
    std::array<QActionGroup*, 3> groups_{};
    QLineEdit* margin_ = nullptr;
    QLineEdit* noOfTagsText_ = nullptr;
    std::vector<std::pair<std::string, std::function<void()>>> clickHandlers_;
    std::vector<std::pair<QObject*, std::function<bool()>>> validators_;
    bool entering_ = false;
    int32_t actionDepth_ = 0;
    int32_t actionSteps_ = 0;
    bool actionOnAllPlates_ = false;
    // The colour dialog starts from the last colour chosen.
    uint32_t lastColor_ = 0;
};

} // namespace MainWindow
