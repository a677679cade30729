/*
 * Binds the strip procedures of an element designer window to the free functions of StripPage,
 * StripCommands and MeasureCommands. Install registers a factory, and for a window that is a
 * StripPageForm the factory makes one adapter that passes the window on with each call. The
 * adapter keeps no page state of its own.
 */
#include "designers/element/StripPageProcedures.h"

#include "designers/element/ElementDesignerPages.h"
#include "designers/element/MeasureCommands.h"
#include "designers/element/StripCommands.h"
#include "designers/element/StripPage.h"
#include "designers/element/frmTagMeasure.h"

#include <QWidget>

using ElementDesigner::ElementDesignerForm;
using ElementDesigner::StripPageForm;

namespace {

class Procedures : public ElementDesigner::StripProcedures {
public:
    // The form is held by reference and must outlive this object. A form that is no QWidget leaves
    // owner_ null.
    explicit Procedures(StripPageForm& form) : form_(form), owner_(dynamic_cast<QWidget*>(&form)) {}

    void ResetStripParameters() override { StripPage::ResetStripParameters(form_); }
    // The page shows the first strip, whichever entry is selected: every strip is alike.
    void LoadStripParameter(int32_t) override { StripPage::LoadStripParameter(form_); }
    void UpdateStripControls() override { StripPage::UpdateStripControls(form_); }
    bool ApplyStrips() override { return StripCommands::ApplyStrips(form_); }
    void cmdApplyStrips() override { StripCommands::cmdApplyStrips(form_); }
    void cmdMeasureStrips() override { MeasureCommands::cmdMeasureStrips(form_, Dialog()); }
    void cmdMeasureTags() override { MeasureCommands::cmdMeasureTags(form_, Dialog()); }

private:
    MeasureCommands::MeasureDialog Dialog() const {
        // The local copy lets the lambda capture the pointer instead of this, so the returned
        // function does not depend on the adapter's lifetime.
        QWidget* owner = owner_;
        return [owner](ElementDesignerForm& designer) { return MeasureWithPen(designer, owner); };
    }

    StripPageForm& form_;
    QWidget* owner_;
};

} // namespace

namespace StripPageProcedures {

void Install() {
    ElementDesigner::SetStripProcedures(
        [](ElementDesignerForm& form) -> std::unique_ptr<ElementDesigner::StripProcedures> {
            auto* strips = dynamic_cast<StripPageForm*>(&form);
            // A designer form without the strip page's interface gets no procedures.
            if (strips == nullptr)
                return nullptr;
            return std::make_unique<Procedures>(*strips);
        });
}

} // namespace StripPageProcedures
