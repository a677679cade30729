#pragma once
// The three speed sets of the engrave dialog (texts, graphics, outlines), each an engraving speed
// (mm/s), a rotation speed (rpm) and an immersion speed, whose value is its list position + 1.
// The rotation and immersion speeds never go out while a test plot holds a pen in the spindle.

#include <cstdint>
#include <string>
#include <vector>

namespace EngraveProject {

// A list of one speed set: its entries, the chosen one, and whether its check box fixes it for the
// whole text pass (the graphic and outline sets are always fixed).
struct SpeedList {
    std::vector<std::string> Entries;
    int32_t Chosen = -1; // index into Entries; -1 = nothing chosen
    bool Fixed = false;
};

struct SpeedSet {
    SpeedList Engraving;
    SpeedList Rotation;
    SpeedList Immersion;
};

// The engraving and rotation lists: every range value as text, the default "14" or "35000", else the
// first entry. The immersion list: every value / 10 ("0.0"), default the sixth entry, else the first.
SpeedList EngravingSpeedList(const std::vector<std::string>& range);
SpeedList RotationSpeedList(const std::vector<std::string>& range);
SpeedList ImmersionSpeedList(const std::vector<std::string>& range);

// The value a list sends: the chosen text as a number; for the immersion list its position + 1.
// Throws AppError (type mismatch) when nothing is chosen.
int32_t SpeedValue(const SpeedList& list);
int32_t ImmersionValue(const SpeedList& list);

// The text speeds last sent in the text pass; the dialog's TextSpeeds.
class TextSpeeds {
public:
    // fromDialog (the start of a text pass): a fixed list sends its value, an unfixed one stores 0.
    // Otherwise (before each marking) only an unfixed list lets the marking's speed through, sent
    // when it differs from the one stored.
    void Set(bool fromDialog, int32_t engravingSpeed, int32_t rotationSpeed, int32_t immersionSpeed,
             const SpeedSet& lists, bool testPlot);

    int32_t Engraving = 0;
    int32_t Rotation = 0;
    int32_t Immersion = 0;
};

// The graphic or outline set before its pass, sent without comparing.
void SendSpeedSet(const SpeedSet& lists, bool testPlot);

} // namespace EngraveProject
