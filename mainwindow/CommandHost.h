#pragma once
// What the main window's commands need of the window itself: check marks and captions of its
// items, its own dialogs and the parts of it that later pieces fill (format toolbar, tree). The window
// implements it; tests drive the commands through a fake.

#include <cstdint>
#include <string>
#include <string_view>

namespace MainWindow {

class CommandHost {
public:
    virtual ~CommandHost() = default;
    // Check marks of the option items.
    virtual bool IsChecked(std::string_view item) const = 0;
    virtual void SetChecked(std::string_view item, bool checked) = 0;
    // The caption of item index of a menu-item array ("mnuFiles", "mnuMirrorChars").
    virtual std::string ItemCaption(std::string_view arrayName, int32_t index) const = 0;
    // Unloads the window (the exit runs its questions).
    virtual void Quit() = 0;
    // Starts tmrPopup: the label layout editor opens once the context menu has closed.
    virtual void StartPopupTimer() = 0;
    virtual void ShowAbout() = 0;
    virtual void ShowStandardFont(bool showSymbolFonts) = 0;
    virtual void SetBusyCursor(bool busy) = 0;
    // The language of item index of mnuLanguages.
    virtual void ChangeLanguage(int32_t index) = 0;
    // The project tree: the node of the current position, and editing the selected node's text
    // (with the text given first when there is one).
    virtual void SelectCurrentNode(int32_t segmentIndex) = 0;
    virtual void EditSelectedNode(const std::string* text) = 0;
    // The format toolbar: the displayed format forgotten, and the capital-height check of the
    // selection at the height in the font-height box (true when the heights are capital heights).
    virtual void ClearDisplayedFormat() = 0;
    virtual bool ValidateVersalHeights() = 0;
};

} // namespace MainWindow
