#pragma once
// The state of the marking editor's controls as its rules hold it: lists, text boxes, check boxes,
// the format toolbar's buttons and the tabs, and numbers shown in tenths of a millimetre. The window
// mirrors these into its widgets; the rules read and write them without a window.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace MarkingEditorRules {

// Gives a flag its value when the scope ends, also when an error ends it: no handler leaves the
// event guard or the grid's visibility off.
class FlagOnExit {
public:
    FlagOnExit(bool& flag, bool value) : flag_(flag), value_(value) {}
    ~FlagOnExit() { flag_ = value_; }
    FlagOnExit(const FlagOnExit&) = delete;
    FlagOnExit& operator=(const FlagOnExit&) = delete;

private:
    bool& flag_;
    bool value_;
};

// The background a control is painted with.
enum class Background { Window, ButtonFace, DefaultsBackground, TargetBackground };

// A drop-down list: its entries, the one shown (-1 none), enabled state and background.
struct ListControl {
    std::vector<std::string> entries;
    int32_t shown = -1;
    bool enabled = true;
    Background background = Background::Window;

    void Clear();
    // The text of the entry shown; "" when none is.
    std::string Text() const;
    // Shows the entry with the text; throws AppError when the list does not offer it.
    void Select(const std::string& text);
    void SelectIndex(int32_t index);
    // One entry: disabled on the button face; otherwise enabled on the window background, or on
    // "DefaultsBackground" while it shows a substitute for differing values.
    void EnableByEntries(bool substitute);
    // Shows a substitute for differing values: on "DefaultsBackground" while enabled.
    void MarkMixed(bool mixed);
};

// A text box: its text, enabled state and background.
struct TextControl {
    std::string text;
    bool enabled = true;
    Background background = Background::Window;
    bool operator==(const TextControl&) const = default;
};

// A check box of the editor's tabs.
struct CheckControl {
    bool checked = false;
    bool enabled = true;
};

// A button of the format toolbar: pressed for check and group buttons, and whether it shows its
// mixed-value image.
struct ToolButton {
    bool enabled = true;
    bool pressed = false;
    bool mixedImage = false;
};

// Positions of the format toolbar's buttons (1 to 27; separators and placeholders between them).
namespace FormatButton {
constexpr int32_t Font = 1;
constexpr int32_t Bold = 3;
constexpr int32_t Italic = 4;
constexpr int32_t Underline = 5;
constexpr int32_t AlignLeft = 7;
constexpr int32_t AlignCenter = 8;
constexpr int32_t AlignRight = 9;
constexpr int32_t Margin = 11;
constexpr int32_t Angle000 = 13;
constexpr int32_t Angle090 = 14;
constexpr int32_t Angle180 = 15;
constexpr int32_t Angle270 = 16;
constexpr int32_t Clockwise = 18;
constexpr int32_t Anticlockwise = 19;
constexpr int32_t Lines = 21;
constexpr int32_t SaveAsDefault = 23;
constexpr int32_t Reset = 25;
constexpr int32_t Count = 27;
} // namespace FormatButton

// The tabs: 0 fixed texts, 1 the series, 2 editing or import.
constexpr int32_t SingleTab = 0;
constexpr int32_t SeriesTab = 1;
constexpr int32_t EditTab = 2;
struct TabControl {
    int32_t shown = 0;
    std::array<bool, 3> enabled = {true, false, true};
    std::array<bool, 3> visible = {true, true, true};
};

// Tenths of a millimetre shown and read as "0.0" with the user's decimal separator.
struct NumberFormat {
    char decimalSeparator = '.';
    std::string Tenths(int32_t tenths) const;
    // The text as tenths, to the nearest; nullopt when it is no number.
    std::optional<int32_t> ReadTenths(const std::string& text) const;
};

} // namespace MarkingEditorRules
