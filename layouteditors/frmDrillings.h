#pragma once
// frmDrillings: the drillings editor's window, a layout editor's window (LayoutEditorWindow) with the
// label drawn by DrillingEditor; the mouse on the client area picks, moves and draws drillings, the
// context menu mnuPopup zooms and locks moving. The rules hold the layout; this class wires the
// controls to them.

#include "layouteditors/DrillingEditor.h"
#include "layouteditors/LayoutEditorWindow.h"

#include <array>
#include <optional>

class NumberBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace LayoutEditors {

// What the element designer opens the editor with: the label's name, frame type, the first tag's
// size and the radius (micrometres), and where its tag outline control stands (0 the rectangle).
struct DrillingsOpening {
    std::string labelName;
    int16_t frameType = 0;
    int32_t labelWidth = 0;
    int32_t labelHeight = 0;
    int32_t frameRadius = 0;
    int32_t outline = 0;
};

} // namespace LayoutEditors

class frmDrillings : public LayoutEditors::LayoutEditorWindow, private LayoutEditors::DrillingHost {
public:
    frmDrillings(QWidget* owner, const LayoutEditors::ScreenMetrics& metrics);

    LayoutEditors::DrillingEditor& Rules() { return rules_; }
    // Takes the caller's values, translates the window and loads the current label's drillings.
    void Load(const LayoutEditors::DrillingsOpening& opening);

private:
    LayoutEditors::CanvasRules& Editor() override { return rules_; }
    // DrillingHost.
    Gdi::Surface& Canvas() override { return surface_; }
    void CanvasChanged() override { update(); }
    void ShowCaptions(const LayoutEditors::DrillingCaptions& captions) override;
    void ShowCoordinates(const std::array<std::string, LayoutEditors::DrillingBoxCount>& texts) override;
    void SetEditButtons(const LayoutEditors::DrillingButtons& buttons) override;
    void SetZoomButtons(const LayoutEditors::ZoomButtons& buttons) override;
    void SetCrossCursor(bool cross) override;
    void ShowOptions(const LayoutEditors::DrillingOptions& options) override;
    UndoRedo::DesignerUndoForm& UndoForm() override { return *this; }

    void BuildControls();
    void InitControls(int32_t outline);
    void RoundClicked(bool checked);
    void AfterHistory();
    // The check of coordinate box i, run by Enter and by leaving the box: its value taken into the
    // picked drilling, true unless refused.
    bool TakeCoordinate(int box);
    std::array<std::string, LayoutEditors::DrillingBoxCount> BoxTexts() const;

    LayoutEditors::DrillingEditor rules_;
    std::array<NumberBox*, LayoutEditors::DrillingBoxCount> boxes_{};
    // The box Enter moves the focus to after the entry its check took.
    std::optional<int> enterNext_;
    std::array<QLabel*, 8> captions_{};
    std::array<QRadioButton*, 4> options_{};
    QRadioButton* lastOption_ = nullptr; // the kind chosen before optCircularWithIndents
    QCheckBox* chkRound_ = nullptr;
    QComboBox* cmbRadius_ = nullptr;
    QComboBox* cmbIndents_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

namespace LayoutEditors {

// Opens the editor modally for the current label of the design element.
void OpenDrillings(const DrillingsOpening& opening);

} // namespace LayoutEditors
