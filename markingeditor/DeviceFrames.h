#pragma once
// DeviceFrames: the frame of the marking editor that the current device type's class shows. A
// plotter's pen and speed, an engraver's tool, its three speeds and the inverse box, a sheet
// printer's colour swatches and the colour sample; their lists show the working format's values, and
// a choice writes it. After an accepted font height the pen or tool the catalogue gives for it is
// chosen.

#include "markingeditor/EditorControls.h"
#include "markingeditor/LabelPreview.h"
#include "markingeditor/WorkingFormat.h"

#include <array>
#include <cstdint>

namespace MarkingEditorRules {

// Which device frames and controls the editor shows.
struct DeviceControls {
    bool inverseVisible = false;
    bool codePageVisible = true;
    bool plotSettingsVisible = false;
    bool engraveSettingsVisible = false;
    bool printSettingsVisible = false;
};

// The six lists of the plotter and engraver frames.
enum class DeviceList { Pen, Speed, EngravingTool, EngravingSpeed, RotationSpeed, ImmersionSpeed };
constexpr int32_t DeviceListCount = 6;

// The print colour swatches, 0x00BBGGRR (red in the low byte).
constexpr int32_t ColorSwatchCount = 8;
uint32_t SwatchColor(int32_t index);

class DeviceFrames {
public:
    // The frames and controls the current device type shows, the inverse box from the current
    // marking.
    void ShowFramesOfDevice();
    // The lists whose values differ among the edited markings, on "DefaultsBackground".
    void MarkMixedValues(const MixedValueFlags& mixed);
    // Fill the frame of the device class and show the working format's values; the editor's load
    // runs the one of the current device type. numbers shows the immersion speeds.
    void LoadDeviceSettings(const NumberFormat& numbers);
    void LoadPlotSettings();
    void LoadEngraveSettings(const NumberFormat& numbers);
    void LoadPrintSettings();
    // After an accepted font height, on plotters and engravers: the pen or tool the catalogue's
    // FontHeights table gives for the font and height, in the working format in use.
    void SelectToolForFontHeight();
    // A choice in a device list: both working formats in radial mode, else the straight one.
    void DeviceListChosen(DeviceList list);
    // The standard plotter or engraving settings shown.
    void ResetPlotSettings();
    void ResetEngraveSettings();
    // The print colour from swatch index, or from the colour dialog (Cancel changes nothing); the
    // inverse box; the preview takes the working format over.
    void ColorSwatchClicked(int32_t index, LabelPreview* preview);
    void ColorsClicked(LabelPreview* preview);
    void InverseClicked(bool checked, LabelPreview* preview);

    ListControl& List(DeviceList list);

    DeviceControls deviceControls;
    ListControl cmbPen;
    ListControl cmbSpeed;
    ListControl cmbEngravingTool;
    ListControl cmbEngravingSpeed;
    ListControl cmbRotationSpeed;
    ListControl cmbImmersionSpeed;
    std::array<bool, ColorSwatchCount> lblColorVisible{};
    uint32_t shpColor = 0;
    // The colour the colour dialog returned last; it starts there next time.
    uint32_t lastDialogColor = 0;
    bool chkInverse = false;
};

} // namespace MarkingEditorRules
