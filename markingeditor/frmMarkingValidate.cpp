// The validation of the repetition and margin boxes: the focus cannot leave one while the editor
// refuses its text.

#include "markingeditor/FieldValidation.h"
#include "markingeditor/frmMarking.h"

#include <QLineEdit>

void frmMarking::WatchValidation() {
    validation_ = new FieldValidation(this);
    const auto repetitions = [this](QLineEdit* edit, MarkingEditorRules::TextControl& control) {
        validation_->Watch(edit, [this, edit, &control] {
            control.text = Bytes(edit->text());
            if (!editor_.series.ValidateRepetitions(control, editor_.txtRepetitions))
                return false;
            MirrorText(edit, control);
            return true;
        });
    };
    // The box holds the count last taken; a refused edit has been put back already.
    validation_->Watch(txtRepetitions_, [this] {
        MarkingEditorRules::TextControl typed{Bytes(txtRepetitions_->text())};
        return editor_.series.ValidateRepetitions(typed, editor_.txtRepetitions);
    });
    repetitions(series_[0].repetitions, editor_.series.series1.repetitions);
    repetitions(series_[1].repetitions, editor_.series.series2.repetitions);
    // The margin is taken when the focus leaves the box or Enter is pressed in it; a text shown by
    // the editor itself is not validated again.
    validation_->Watch(
        txtMargin_,
        [this] {
            if (!txtMargin_->isModified())
                return true;
            if (!editor_.working.MarginValidated(Bytes(txtMargin_->text())))
                return false;
            Mirror();
            txtMargin_->setModified(false);
            return true;
        },
        true);
}
