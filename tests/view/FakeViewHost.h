/*
 * Stands in for the main window with plain fields instead of controls. A test sets the edges, the
 * label-info check and the rectangles directly, the view reads them through the overridden
 * getters, and what the view sets lands in public fields the test can compare afterwards. Scroll
 * bars and menu items go both ways, since the view can read back what it has stored. Nothing is
 * computed or drawn here; drawing goes to the surface handed over at construction.
 */
#pragma once
// A main window for the view's tests: the surface given, drawing-area edges and menu checks as set,
// and a record of what the view did to the controls.

#include "view/ViewHost.h"

#include <map>
#include <string>
#include <vector>

class FakeViewHost : public Visu::ViewHost {
public:
    // The surface is kept by reference and not owned, so it must outlive this host.
    explicit FakeViewHost(Gdi::Surface& surface) : surface_(surface) {}

    int32_t viewLeft = 0;
    int32_t viewTop = 0;
    int32_t rightBottomLeft = 1600;
    int32_t rightBottomTop = 600;
    bool showLabelInfo = false;
    int32_t surfaceChanges = 0;
    // Of all the overrides only DisableToolbar logs itself here, so a test can compare the whole
    // vector without listing other calls.
    std::vector<std::string> calls;

    struct BarState {
        bool enabled = false;
        int32_t max = 0;
        int32_t value = 0;
    };
    // Empty at first; a bar gets its entry with the first setter called for it.
    std::map<Bar, BarState> bars;
    struct MenuItem {
        std::string caption;
        bool visible = false;
        bool checked = false;
    };
    // Each menu starts with one blank, hidden, unchecked item, so MenuItemCount begins at 1. The
    // keys must be present because the const getters use at(), which throws for a missing one.
    std::map<Menu, std::vector<MenuItem>> menus{
        {Menu::BasePlates, {MenuItem{}}}, {Menu::Projects, {MenuItem{}}}, {Menu::Files, {MenuItem{}}}};
    std::vector<std::string> tagCounts;
    std::string tagCountText;
    bool zoomChecked = false;
    bool zoomPressed = false;
    Pointer pointer = Pointer::Arrow;
    Gdi::Rect windowRect{0, 0, 1600, 1000};
    Gdi::Point clientOrigin{0, 0};

    Gdi::Surface& Surface() override { return surface_; }
    void SurfaceChanged() override { ++surfaceChanges; }
    int32_t ViewLeft() const override { return viewLeft; }
    int32_t ViewTop() const override { return viewTop; }
    int32_t RightBottomLeft() const override { return rightBottomLeft; }
    int32_t RightBottomTop() const override { return rightBottomTop; }
    bool ShowLabelInfoChecked() const override { return showLabelInfo; }
    void DisableToolbar() override { calls.push_back("DisableToolbar"); }
    bool ScrollBarEnabled(Bar bar) const override { return BarOf(bar).enabled; }
    int32_t ScrollBarMax(Bar bar) const override { return BarOf(bar).max; }
    int32_t ScrollBarValue(Bar bar) const override { return BarOf(bar).value; }
    void SetScrollBarEnabled(Bar bar, bool enabled) override { bars[bar].enabled = enabled; }
    void SetScrollBarMax(Bar bar, int16_t max) override { bars[bar].max = max; }
    void SetScrollBarValue(Bar bar, int16_t value) override { bars[bar].value = value; }
    void SetZoomChecked(bool checked) override { zoomChecked = checked; }
    void SetZoomButtonPressed(bool pressed) override { zoomPressed = pressed; }
    void SetMousePointer(Pointer p) override { pointer = p; }
    int32_t MenuItemCount(Menu menu) const override { return static_cast<int32_t>(menus.at(menu).size()); }
    void AddMenuItem(Menu menu) override { menus[menu].push_back({}); }
    // The first item stays for good: with three items, two calls leave one and a third call does
    // nothing.
    void RemoveLastMenuItem(Menu menu) override {
        if (menus[menu].size() > 1) {
            menus[menu].pop_back();
        }
    }
    // An item index outside the menu throws std::out_of_range; a negative one does too, as the
    // cast turns it into a huge size_t.
    std::string MenuItemCaption(Menu menu, int32_t item) const override {
        return menus.at(menu).at(static_cast<size_t>(item)).caption;
    }
    bool MenuItemVisible(Menu menu, int32_t item) const override {
        return menus.at(menu).at(static_cast<size_t>(item)).visible;
    }
    void SetMenuItemCaption(Menu menu, int32_t item, const std::string& caption) override {
        menus[menu].at(static_cast<size_t>(item)).caption = caption;
    }
    void SetMenuItemVisible(Menu menu, int32_t item, bool visible) override {
        menus[menu].at(static_cast<size_t>(item)).visible = visible;
    }
    void SetMenuItemChecked(Menu menu, int32_t item, bool checked) override {
        menus[menu].at(static_cast<size_t>(item)).checked = checked;
    }
    void ClearTagCounts() override { tagCounts.clear(); }
    void AddTagCount(const std::string& text) override { tagCounts.push_back(text); }
    void SetTagCountText(const std::string& text) override { tagCountText = text; }
    Gdi::Rect WindowRect() const override { return windowRect; }
    Gdi::Point ClientOrigin() const override { return clientOrigin; }

private:
    // Looks up with find because operator[] would insert and cannot be used on a const map. A bar
    // not set yet reads as disabled with maximum and value 0.
    BarState BarOf(Bar bar) const {
        const auto found = bars.find(bar);
        return found == bars.end() ? BarState{} : found->second;
    }
    Gdi::Surface& surface_;
};
