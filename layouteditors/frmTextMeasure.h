#pragma once
// frmTextMeasure: measuring a text area or a separator with the plotter pen. The operator drives
// the pen to the two points with the go-to and jog buttons, may lower it to check a point, and
// Apply hands the points to the layout editor's coordinate boxes. TextMeasureRules holds the points
// and makes the device calls; this class wires the controls (its step, pen and jog controls those of
// every pen-jogging dialog) to them.

#include "layouteditors/TagLayoutEditor.h"
#include "layouteditors/TextMeasureRules.h"
#include "output/dialogs/PenJogControls.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QLineEdit;
class QPushButton;

class frmTextMeasure : public QDialog, private PenJogControls {
public:
    // writeBox writes one of the layout editor's boxes 0 to 3.
    using BoxWriter = std::function<void(int box, const std::string& text)>;
    frmTextMeasure(QWidget* owner, BoxWriter writeBox);

    // Translates the window, starts direct output and takes the editor's values.
    void Open(const LayoutEditors::MeasureRequest& request);
    const LayoutEditors::TextMeasureRules& Rules() const { return rules_; }

protected:
    void done(int result) override;

private:
    void Refresh();

    LayoutEditors::TextMeasureRules rules_;
    BoxWriter writeBox_;
    std::array<QLineEdit*, 4> boxes_{};
    std::array<QPushButton*, 8> jogs_{};
    QPushButton* cmdApply_ = nullptr;
    bool closed_ = false;
};
