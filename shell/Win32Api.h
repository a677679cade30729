#pragma once
// Win32Api: the one reader of the machine-wide settings, and the window services.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QObject;

namespace Win32Api {

// The key of this program's machine-wide settings: "SOFTWARE\norvane".
std::string ProgramKey();

// The room a value is read into: a value of this many bytes or more counts as missing.
inline constexpr std::size_t kValueBufferBytes = 1024;

// Reads one machine-wide value as text. True when a non-empty value was read; a missing key or value,
// or one of kValueBufferBytes or more, gives "" and False. The value is taken verbatim.
bool GetKeyValue(std::string_view key, std::string_view valueName, std::string& value);
// Shorthand for a value under ProgramKey(); "" when missing.
std::string GetProgramValue(std::string_view valueName);

// A value under ProgramKey() that the program cannot do without, and when it has none, why: the machine
// settings do not exist or cannot be read, or they hold no such value, an empty one or one of
// kValueBufferBytes or more. The description names the settings, the key and the value
// ("the machine settings file /etc/norvane/machine.ini holds no value "conUser" under
// [SOFTWARE\norvane]"). Shows no box.
enum class ValueProblem { None, Unusable, Missing, Empty, TooLong };
struct ProgramValue {
    std::string value;
    ValueProblem problem = ValueProblem::None;
    std::string description;
};
ProgramValue ReadProgramValue(std::string_view valueName);

// The machine setting under ProgramKey() naming the system information program.
inline constexpr std::string_view kSysInfoProgramValue = "SysInfoProgram";
// Starts the system information program named by the machine setting; "msg001" when there is none
// or it cannot be started.
void StartSysInfo();

// The mouse-wheel handler of the marking view: keys as the MK_ flags (left button 1, right 2, Shift 4,
// Ctrl 8, middle button 16), delta +120 per notch away from the operator and -120 towards, x and y
// the cursor's global screen position in pixels (signed: a screen left of or above the primary one
// gives negative values).
using WheelHandler = std::function<void(int32_t keys, int32_t delta, int32_t x, int32_t y)>;
// Hooks the window: every wheel event that reaches it is also passed to the handler. The event is
// never consumed, and the handler's errors are swallowed. One window at a time.
void SubclassWindow(QObject* window, WheelHandler handler);
// Removes the hook of SubclassWindow; without one it does nothing.
void UnsubclassWindow();

} // namespace Win32Api
