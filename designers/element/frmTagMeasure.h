#pragma once
// The tag measuring dialog of the element designer: the operator drives the pen onto three corners
// of the real carrier and Apply writes the label size, position and gap into the designer's boxes.
// Its rules are TagMeasure::Session's; this class wires the controls. It reads the designer
// through ElementDesignerForm when it is shown; closing it by any way ends the device's direct
// output and its job. The caller reads the properties after it has closed.

#include "designers/element/MeasureCommands.h"
#include "designers/element/TagMeasureRules.h"
#include "output/dialogs/PenMeasureDialog.h"

#include <memory>

class QPushButton;

class frmTagMeasure : public PenMeasureDialog {
    Q_OBJECT

public:
    explicit frmTagMeasure(ElementDesigner::ElementDesignerForm& designer, QWidget* parent = nullptr);
    ~frmTagMeasure() override;

    bool CancelMeasure() const { return values_.CancelMeasure; }
    bool ResetLayout() const { return TagMeasure::ResetLayout(designer_, values_); }
    bool ResetLayouts() const { return TagMeasure::ResetLayouts(designer_, values_); }
    bool ResetSections() const { return TagMeasure::ResetSections(designer_, values_); }
    const TagMeasure::Session* session() const { return session_.get(); }

private:
    void JogClicked(int16_t code) override;
    void GoToClicked(int corner) override;
    void StepChosen(int step) override;
    void PenClicked(bool down) override;
    void LoadMeasuring() override;
    void EndMeasuring() override;
    void ShowState();

    ElementDesigner::ElementDesignerForm& designer_;
    std::unique_ptr<TagMeasure::Session> session_;
    TagMeasure::Values values_;
    QPushButton* cmdApply_ = nullptr;
};

// The measuring dialog shown modally over the designer, answered by its properties.
MeasureCommands::Measurement MeasureWithPen(ElementDesigner::ElementDesignerForm& designer,
                                            QWidget* owner = nullptr);
