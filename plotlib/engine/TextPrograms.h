#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// Text programs: the body of a text statement for the current plotter font, switching character
// tables (other font files) for the characters the font takes from elsewhere.

constexpr int16_t kTextProgramTooLong = -1;

// Writes the program of text into out: 0, or kTextProgramTooLong as soon as a piece would make out
// reach size (out then holds the pieces so far). No byte that would end the statement reaches the
// program: NUL and CR are written as blanks; character controls stay.
int16_t BuildTextProgram(std::string_view text, std::string& out, int32_t size);

} // namespace Engine
