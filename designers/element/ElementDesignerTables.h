#pragma once
// The element designer's fixed tables and the rules of its element page: the support plates and the
// full-size device types each designer offers, which picture shows a choice, which list entry a
// device's reading or the user's standard device type selects, and which element-page controls are
// enabled. Plain code; the window shows what these say.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ElementDesigner {

// The pictures of the support-plate frame.
enum class Picture {
    None,
    Segment1, // pic1Segment
    Segments2,
    Segments4x1,
    Segments4x3,
    Segments4x4,
    Segments4x9,
    Kp500,
    Kp250,
    Kp100,
    Ke300,
    Ke150,
};

// The pictures of one, two and four segments; the others show full-size device types.
bool IsSegmentPicture(Picture picture);

// One support plate: the combo box entry of its index.
struct SupportPlate {
    const char* TextKey;
    const char* BasePlateType;
    int32_t PlotterCode;
    int32_t EngraverCode; // 0: plotter designer only
    Picture Shown;
    int32_t GroupKind; // -1: a carrier with rows, the kind still to choose
};

// The sixth plate's stored code when it was not read from a device.
inline constexpr int32_t SixthPlateCode = 65536;
inline constexpr char FullSizeBasePlate[] = "FullSize";

// One full-size device type.
struct FullSizeType {
    const char* DeviceType;
    Picture Shown;
};

// The support plates a designer kind offers, in list order (six for the plotter designer, five for
// the engraver designer).
std::span<const SupportPlate> SupportPlates(int32_t designerKind);
// The full-size device types a designer kind offers (three, five).
std::span<const FullSizeType> FullSizeTypes(int32_t designerKind);
// A device type's full-size width in micrometres; nullopt for a type without a work area.
std::optional<int32_t> FullSizeWidth(std::string_view deviceType);
// The support plate of a stored fixture code (decimal text); any code but 48, 50 and 128 to 135 is
// the sixth plate.
const SupportPlate& PlateOfCode(std::string_view fixtureCode);
// The code the designer stores for a plate entry: the plotter or engraver code; the sixth plate the
// code read from the device (readCode, when the choice came from a device) or SixthPlateCode.
int32_t StoredCode(const SupportPlate& plate, int32_t designerKind, std::optional<int32_t> readCode);

// The list entry a device's reading selects: by the fixture code, or by the device's type code when
// the device has no support plate (code 0); nullopt for a type code the designer has no entry of.
std::optional<int32_t> EntryOfReading(int32_t fixtureCode, int32_t typeCode, int32_t designerKind);
// The full-size entry of the user's standard device type ("StdDeviceType"); A4 for any other text.
int32_t EntryOfStandardType(std::string_view deviceType, int32_t designerKind);
// The red picture of a full-size device type; None for a type the designer does not show.
Picture PictureOfDeviceType(std::string_view deviceType, int32_t designerKind);

// The element's fixture need not be compared with the device's: full size, the sixth plate, a device
// that does not report fixtures, or a model whose type code has no support plates.
bool FixtureCheckNeeded(std::string_view fixtureCode, int32_t deviceFlags, int32_t deviceTypeCode);

// A name typed for an element or a label group: the key of the message that refuses it, "" when it
// may be taken. An empty name is refused without a message ("-"). taken: a stored one has that name.
inline constexpr int32_t MaxNameLength = 100;
std::string NameRefusal(std::string_view name, bool taken);
// NameRefusal with its message shown ("msg027" with the length limit); true when the name is refused.
bool RefuseName(std::string_view name, bool taken);

// The enabled and visible states of the element page's controls.
struct ElementPageInput {
    bool listEmpty = true;
    bool isNewElement = false;
    bool selectedHasName = false;
    int32_t designerKind = 1;
    int32_t groupKind = 0;
};
struct ElementPageControls {
    bool clearOptions = false; // the six options cleared
    bool materialFrameVisible = false;
    bool cmdNew = false, cmdImport = false, cmdDelete = false, cmdExport = false, cmdTransfer = false,
         cmdEdit = false;
    bool material = false; // fraEngravingMaterial, cmbEngravingMaterial, txtThickness
    bool choice = false;   // fraBasePlate, its three options, fraElement, optSingleGroup, optMultipleGroups
    bool comboVisible = false;
    bool selectedPlateVisible = false; // a stored element's plate; nothing to name in an empty list
    bool optStrips = false;
};
ElementPageControls ElementPageStates(const ElementPageInput& input);

} // namespace ElementDesigner
