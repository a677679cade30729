#pragma once
// The designers' form without a window: the boxes' texts and enabled states, and the controls the
// rules enable, recorded by name ("name" or "name index").

#include "designers/endless_sheet/DesignerForm.h"

#include <map>
#include <set>
#include <string>

class BoxForm : public EndlessSheet::DesignerForm {
public:
    EndlessSheet::FormState state;
    std::map<int32_t, std::string> texts;
    std::set<int32_t> disabledBoxes;
    std::map<std::string, bool> controls; // "name" or "name index"
    int32_t orientation = -1;

    EndlessSheet::FormState& State() override { return state; }
    std::string BoxText(int32_t index) const override {
        const auto found = texts.find(index);
        return found == texts.end() ? std::string() : found->second;
    }
    void SetBoxText(int32_t index, const std::string& text) override { texts[index] = text; }
    bool BoxEnabled(int32_t index) const override { return !disabledBoxes.contains(index); }
    void SetBoxEnabled(int32_t index, bool enabled) override {
        if (enabled)
            disabledBoxes.erase(index);
        else
            disabledBoxes.insert(index);
    }
    void SetControlEnabled(std::string_view name, int32_t index, bool enabled) override {
        controls[index < 0 ? std::string(name) : std::string(name) + " " + std::to_string(index)] = enabled;
    }
    void SetOrientationIndex(int32_t index) override { orientation = index; }
};
