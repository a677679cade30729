/*
 * Keeps one maker function for the whole program and uses it to give each window its strip page
 * procedures. Callers get a usable object in each case, as a do-nothing one stands in.
 */
#include "designers/element/ElementDesignerPages.h"

namespace ElementDesigner {

namespace {

// The strip page while no procedures are installed: it shows nothing and stores nothing.
class NoStripProcedures : public StripProcedures {
public:
    void ResetStripParameters() override {}
    void LoadStripParameter(int32_t) override {}
    void UpdateStripControls() override {}
    // False tells the caller that nothing was stored.
    bool ApplyStrips() override { return false; }
    void cmdApplyStrips() override {}
    void cmdMeasureStrips() override {}
    void cmdMeasureTags() override {}
};

StripProceduresMaker& Maker() {
    // Created on first use, so installing a maker does not depend on the order of static
    // initialisation.
    static StripProceduresMaker maker;
    return maker;
}

} // namespace

void SetStripProcedures(StripProceduresMaker maker) {
    Maker() = std::move(maker);
}

std::unique_ptr<StripProcedures> MakeStripProcedures(ElementDesignerForm& form) {
    // Tested first, since calling an empty std::function throws.
    std::unique_ptr<StripProcedures> procedures = Maker() ? Maker()(form) : nullptr;
    if (!procedures)
        procedures = std::make_unique<NoStripProcedures>();
    return procedures;
}

} // namespace ElementDesigner
