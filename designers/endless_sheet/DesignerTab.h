#pragma once
// A parameter tab of the endless or the sheet designer over their common frame: it builds its page,
// is entered from the list tab, gives Back the boxes of a new entry and stores what it shows. The
// endless designer's tag row and strips, and the sheet designer's label groups, are one class each.

#include "designers/endless_sheet/FrameKinds.h"

#include <cstdint>
#include <memory>
#include <string_view>

class QWidget;

namespace EndlessSheet {

class frmDesigner;

class DesignerTab {
public:
    explicit DesignerTab(frmDesigner& frame) : frame_(frame) {}
    virtual ~DesignerTab() = default;
    DesignerTab(const DesignerTab&) = delete;
    DesignerTab& operator=(const DesignerTab&) = delete;

    // The page with its controls wired; called once while the frame is built.
    virtual QWidget* Build() = 0;
    // The captions and entries the frame's start fills in.
    virtual void Initialize() {}
    // Shown from the list tab for the selected element.
    virtual void Enter() = 0;
    // Back: the boxes as a new entry shows them.
    virtual void Reset() = 0;
    // Stores what the tab shows; false when nothing was stored.
    virtual bool Apply() = 0;
    // The tab's control arrays for the box rules; false for a name the tab does not hold.
    virtual bool SetItemEnabled(std::string_view /*name*/, int32_t /*index*/, bool /*enabled*/) {
        return false;
    }
    // The entry of cmbOrientation shown, where the tab has one.
    virtual void SetOrientationIndex(int32_t /*index*/) {}

protected:
    frmDesigner& frame_;
};

// The endless designer's tag row and strip tabs begin alike: the label is new with a new element and
// unchanged, the design area of segment 0 and its highlight shown.
class EndlessTab : public DesignerTab {
public:
    using DesignerTab::DesignerTab;

protected:
    void Begin(bool tagTab);
};

std::unique_ptr<DesignerTab> MakeParameterTab(ParameterTab tab, frmDesigner& frame);

} // namespace EndlessSheet
