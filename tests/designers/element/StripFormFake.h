/*
 * Lets the strip page's rules, store and measuring commands run without a window. What the code
 * under test sets through the interface lands in public members, which a test can fill beforehand
 * and read afterwards. Calls that would act on the window are written to one list in the order
 * they arrive, so a test can check the sequence as well as the result. Only the label list comes
 * from the user file, and it changes only when GetUserLabels is called.
 */
#pragma once
// The element designer's window as the strip page, its store and the measuring reach it: boxes as
// texts, the strip page's control states, the selected user element, and lstUserLabels filled from
// the user file as the window fills it (placements ordered by Left, then Top).

#include "data/DataState.h"
#include "data/DatabaseLabelNames.h"
#include "designers/element/StripPageForm.h"

#include <array>
#include <string>
#include <vector>

class StripFormFake : public ElementDesigner::StripPageForm {
public:
    ElementDesigner::FormState& State() override { return state; }
    // An index outside the 19 boxes throws instead of reading past the array.
    std::string BoxText(int32_t index) const override { return boxes.at(static_cast<size_t>(index)); }
    void SetBoxText(int32_t index, const std::string& text) override {
        boxes.at(static_cast<size_t>(index)) = text;
    }
    ElementDesigner::Page CurrentPage() const override { return page; }
    int32_t DirectionIndex() const override { return direction; }
    bool ConsiderTagCount() const override { return considerTagCount; }
    void ShowStatusMessage(const std::string& key) override { calls.push_back("Status " + key); }

    ElementDesigner::UserElementEntry SelectedUserElement() const override { return element; }
    std::vector<ElementDesigner::UserLabelEntry> UserLabels() const override { return labels; }
    void SetDirectionIndex(int32_t index) override { direction = index; }
    ElementDesigner::StripControls StripControlStates() const override { return controls; }
    void SetStripControls(const ElementDesigner::StripControls& states) override { controls = states; }
    bool AllowEngraving() const override { return allowEngraving; }
    int32_t EngravingMaterialIndex() const override { return 0; }
    std::string ThicknessText() const override { return "0.0"; }
    void SetWaitCursor(bool on) override { calls.push_back(on ? "Wait" : "Default"); }
    void GetUserLabels() override {
        // The list is rebuilt from scratch, so labels deleted from the file since the last call
        // disappear.
        labels.clear();
        const Db::Rowset rows = conUser.Query("SELECT LabelName, [Left], [Top] FROM ElementLabels"
                                              " WHERE ElementName = ? ORDER BY [Left], [Top]",
                                              {element.Name});
        // The positions stay as stored, in the file's units and with the plate's offsets, and only
        // the label's part of the name is shown.
        for (size_t r = 0; r < rows.RecordCount(); ++r)
            labels.push_back({Database::LabelPart(Db::ToText(rows.At(r, 0))), Db::ToText(rows.At(r, 1)),
                              Db::ToText(rows.At(r, 2))});
    }
    void SelectUserLabel(int32_t entry) override {
        calls.push_back("SelectUserLabel " + std::to_string(entry));
    }
    bool CheckDesignFixture() override {
        calls.push_back("CheckDesignFixture");
        // Set fixtureFits to false to play a plate that does not match the device.
        return fixtureFits;
    }
    void ResetStripSections() override {
        calls.push_back("ResetStripSections");
        // Gives the first section the whole strip length, which is how a single section follows a
        // measured length.
        SetBoxText(14, BoxText(9));
    }
    bool ApplyTagGroup() override {
        // Only records the call and reports success; nothing is stored and the pending flags stay
        // as they are.
        calls.push_back("ApplyTagGroup");
        return true;
    }

    ElementDesigner::FormState state;
    std::array<std::string, 19> boxes{};
    ElementDesigner::Page page = ElementDesigner::StripPage;
    int32_t direction = 0;
    bool considerTagCount = true;
    ElementDesigner::UserElementEntry element;
    std::vector<ElementDesigner::UserLabelEntry> labels;
    ElementDesigner::StripControls controls;
    bool allowEngraving = false;
    bool fixtureFits = true;
    std::vector<std::string> calls;
};
