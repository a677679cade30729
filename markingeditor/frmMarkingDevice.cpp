/*
 * Builds the plotter, engraver and printer frames and copies the editor's device state into them.
 * A choice or click is first handed to the editor, which works out the consequences, and Mirror
 * then brings the widgets in line with the result. The handlers therefore never adjust another
 * widget themselves. BuildDeviceFrames has to run before MirrorDeviceFrames, which uses the stored
 * widget pointers without checking them.
 */
#include "markingeditor/frmMarking.h"

#include "forms/NamedControl.h"

#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

using MarkingEditorRules::DeviceList;

// The colour carries red in its lowest byte, then green, then blue; the top byte is ignored. So
// 0x00FF8000 gives red 0, green 128, blue 255 and the name #0080ff.
QString StyleOf(uint32_t color) {
    const QColor c(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                   static_cast<int>((color >> 16) & 0xFF));
    return QString("background-color: %1; border: 1px solid gray;").arg(c.name());
}

} // namespace

QWidget* frmMarking::BuildDeviceFrames() {
    auto* frames = new QWidget(this);
    auto* row = new QHBoxLayout(frames);
    row->setContentsMargins(0, 0, 0, 0);
    // The grid must already be installed on its frame, because the box and caption take their
    // parent from it. The box is stored under its DeviceList value, the index by which
    // MirrorDeviceFrames finds it again.
    const auto list = [this](QGridLayout* grid, int line, const char* label, const char* name,
                             DeviceList which) {
        auto* box = Forms::Named(new QComboBox(grid->parentWidget()), name);
        auto* caption = Forms::Keyed<QLabel>(grid->parentWidget(), label);
        grid->addWidget(caption, line, 0);
        grid->addWidget(box, line, 1);
        deviceLists_[static_cast<size_t>(which)] = box;
        // The activated signal comes only from the operator's choice, not from an index set in
        // code, and also when the same entry is picked again.
        connect(box, &QComboBox::activated, this, [this, which](int index) {
            // DeviceListChosen is told only which list changed, so the new index has to be stored
            // before the call.
            editor_.device.List(which).shown = index;
            editor_.DeviceListChosen(which);
            Mirror();
        });
    };
    const auto reset = [this](QGridLayout* grid, int line, const char* name,
                              void (MarkingEditorRules::MarkingEditor::*handler)()) {
        auto* button = Forms::Keyed<QPushButton>(grid->parentWidget(), name);
        grid->addWidget(button, line, 1);
        // The member pointer is captured by value, since the click comes long after this helper
        // has returned.
        connect(button, &QPushButton::clicked, this, [this, handler] {
            (editor_.*handler)();
            Mirror();
        });
    };

    fraPlotSettings_ = Forms::Keyed<QGroupBox>(frames, "fraPlotSettings");
    auto* plot = new QGridLayout(fraPlotSettings_);
    list(plot, 0, "lblPlotterPen", "cmbPen", DeviceList::Pen);
    list(plot, 1, "lblPlotterSpeed", "cmbSpeed", DeviceList::Speed);
    reset(plot, 2, "cmdResetPlotSettings", &MarkingEditorRules::MarkingEditor::ResetPlotSettings);

    fraEngraveSettings_ = Forms::Keyed<QGroupBox>(frames, "fraEngraveSettings");
    auto* engrave = new QGridLayout(fraEngraveSettings_);
    list(engrave, 0, "lblEngravingTool", "cmbEngravingTool", DeviceList::EngravingTool);
    list(engrave, 1, "lblEngravingSpeed", "cmbEngravingSpeed", DeviceList::EngravingSpeed);
    list(engrave, 2, "lblRotationSpeed", "cmbRotationSpeed", DeviceList::RotationSpeed);
    list(engrave, 3, "lblImmersionSpeed", "cmbImmersionSpeed", DeviceList::ImmersionSpeed);
    reset(engrave, 4, "cmdResetEngraveSettings", &MarkingEditorRules::MarkingEditor::ResetEngraveSettings);

    fraPrintSettings_ = Forms::Keyed<QGroupBox>(frames, "fraPrintSettings");
    auto* print = new QHBoxLayout(fraPrintSettings_);
    shpColor_ = new QLabel(fraPrintSettings_);
    shpColor_->setObjectName("shpColor");
    shpColor_->setFixedSize(25, 25);
    print->addWidget(shpColor_);
    print->addSpacing(20);
    for (int32_t i = 0; i < MarkingEditorRules::ColorSwatchCount; ++i) {
        auto* swatch = new QPushButton(fraPrintSettings_);
        swatch->setObjectName(QString("lblColor%1").arg(i));
        swatch->setFixedSize(25, 25);
        swatch->setFlat(true);
        // A swatch's colour is set once here; mirroring later changes only its visibility.
        swatch->setStyleSheet(StyleOf(MarkingEditorRules::SwatchColor(i)));
        print->addWidget(swatch);
        lblColor_[static_cast<size_t>(i)] = swatch;
        connect(swatch, &QPushButton::clicked, this, [this, i] {
            editor_.device.ColorSwatchClicked(i, editor_.preview);
            Mirror();
        });
    }
    auto* colors = new QPushButton("cmdColors", fraPrintSettings_);
    colors->setObjectName("cmdColors");
    print->addWidget(colors);
    print->addStretch(1);
    connect(colors, &QPushButton::clicked, this, [this] {
        editor_.device.ColorsClicked(editor_.preview);
        Mirror();
    });

    for (QGroupBox* frame : {fraPlotSettings_, fraEngraveSettings_, fraPrintSettings_})
        row->addWidget(frame);
    // The stretch keeps the frames at the left, and a hidden frame takes no room, so those after
    // it close up.
    row->addStretch(1);
    return frames;
}

void frmMarking::MirrorDeviceFrames() {
    const MarkingEditorRules::DeviceControls& d = editor_.device.deviceControls;
    fraPlotSettings_->setVisible(d.plotSettingsVisible);
    fraEngraveSettings_->setVisible(d.engraveSettingsVisible);
    fraPrintSettings_->setVisible(d.printSettingsVisible);
    for (size_t i = 0; i < deviceLists_.size(); ++i)
        MirrorList(deviceLists_[i], editor_.device.List(static_cast<MarkingEditorRules::DeviceList>(i)));
    // A swatch and its visibility flag share one index; hiding a swatch lets the later ones move
    // left.
    for (size_t i = 0; i < lblColor_.size(); ++i)
        lblColor_[i]->setVisible(editor_.device.lblColorVisible[i]);
    // The current colour's box gets its fill only here, so it stays unstyled until the first
    // mirroring.
    shpColor_->setStyleSheet(StyleOf(editor_.device.shpColor));
}
