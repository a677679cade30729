#pragma once
// The separators of a strip element's sections across a store of its strips: the store deletes the
// sections and writes them anew, so the separators drawn in the layout editor are read before and
// written back after, for every section stored again under its name with its size unchanged. Both
// run in the caller's transaction on the user file and report a failure in the error box under
// "Designer.KeepStripSeparators", returning false for the caller to roll back.

#include <cstdint>
#include <string>
#include <vector>

namespace TagDesigning {

struct StripSection {
    struct Separator {
        int32_t Number = 0;
        int32_t Left = 0;
        int32_t Top = 0;
        int32_t Right = 0;
        int32_t Bottom = 0;
    };
    std::string LabelName;
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<Separator> Separators;
};

// The element's section labels that carry separators.
bool ReadStripSeparators(const std::string& elementName, std::vector<StripSection>& sections);
// Writes the separators of every section now stored under its name with the same width and height.
bool WriteStripSeparators(const std::vector<StripSection>& sections);

} // namespace TagDesigning
