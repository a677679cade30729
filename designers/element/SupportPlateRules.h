#pragma once
// The support-plate frame of the element designer's element page as plain code: the list of support
// plates or full-size device types and the way it was filled, a device's reading, an entry chosen
// for the new element (its row in the list and the design base plate), a picture clicked, a stored
// element's plate shown, and whether the chosen device holds the element's support plate.

#include "designers/element/ElementDesignerState.h"
#include "designers/element/ElementDesignerTables.h"
#include "designers/element/StripPageForm.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ElementDesigner {

// The three ways of choosing a new element's carrier (optGetBasePlateType, optSelectBasePlateType,
// optSelectFullSize) as they are set.
struct PlateOptions {
    bool fromDevice = false;
    bool segments = false;
    bool fullSize = false;
};

// A device's reading: the device could not be opened (the support plates are offered instead), it
// gave no fixture, or it was read: the list by device type (no support plate) and the entry it selects.
struct DeviceReading {
    enum Outcome { FallBack, Unread, Read } outcome = Unread;
    bool byDeviceType = false;
    std::optional<int32_t> entry;
};

// A stored element's plate: the caption's text key (nullopt keeps the caption) and, on a support
// plate, whether it may be released for engraving.
struct ShownPlate {
    std::optional<std::string> captionKey;
    std::optional<bool> allowEngravingEnabled;
};

class SupportPlateRules {
public:
    explicit SupportPlateRules(FormState& state) : state_(state) {}

    // The text keys of the entries, support plates or (byDeviceType) full-size device types.
    std::vector<std::string> List(bool byDeviceType);
    // No list filled.
    void Forget() { mode_ = Mode::None; }
    bool SegmentMode() const { return mode_ == Mode::Segment; }

    // optGetBasePlateType: chooses and opens a device and reads its fixture.
    DeviceReading ReadDevice();
    // The list's entry chosen for the selected row: the row as it is then stored, the group kind, and
    // the design base plate built.
    UserElementEntry Choose(int32_t index, const UserElementEntry& row, bool fromDevice);
    // The entry a clicked picture chooses for a new element; nullopt where it chooses nothing.
    std::optional<int32_t> EntryOfPicture(Picture picture, const PlateOptions& options) const;
    // A stored element: its design base plate and element built, the group kind set.
    ShownPlate Load(const UserElementEntry& element);
    // The device holds the element's support plate or need not; "msg049" when it holds another.
    static bool FixtureFits(const std::string& fixtureCode);

private:
    enum class Mode { None, Segment, FullSize };

    FormState& state_;
    Mode mode_ = Mode::None;
};

} // namespace ElementDesigner
