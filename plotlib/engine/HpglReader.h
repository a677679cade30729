#pragma once

#include "plotlib/engine/HpglReaderInput.h"

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

// Re-plots HP-GL through the geometry engine: HP-GL files with a scale, an offset and an angle, and
// the HP-GL data of glyphs of glyph format 1. Drawing commands become moves, arcs and characters of
// the engine, which the HP-GL writer sends on; commands of no use here are read and ignored.

namespace HpglReader {

// The file is missing, unreadable, no regular file (a FIFO or a device is never waited for) or
// larger than MaxHpglFileBytes.
inline constexpr int32_t FileCannotBeOpened = -3;
// The file's first HeadBytes after the blanks it starts with (spaces and line ends, at most
// MaxLeadingBlankBytes of them) hold no HP-GL statement (HoldsHpglStatement).
inline constexpr int32_t FileHoldsNoHpgl = -4;
inline constexpr off_t MaxHpglFileBytes = off_t{4} << 30;
inline constexpr std::size_t HeadBytes = 65536;
inline constexpr std::size_t MaxLeadingBlankBytes = std::size_t{16} << 20;

// scale in 1/1000 (1000 = 1:1), offsets in 1/1000 mm, angle in degrees. Every file starts from IN;
// when it ends, the graphics, text and line-type settings and the clip window are those from before
// it, and the placement is reset. 0, FileCannotBeOpened or FileHoldsNoHpgl (then nothing is drawn).
int32_t PlotHpglFile(const char* path, int32_t scale, int32_t offsetX, int32_t offsetY, int32_t angle);

// Where a piece of a file ends, checked between two commands: the deadline has passed, or the piece
// has written outputBytes (counted by OutputBuffer::JobByteCount).
struct PieceLimit {
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    int64_t outputBytes = std::numeric_limits<int64_t>::max();
};

// The same in pieces, for a caller that lets other work run between them. OpenHpglFile checks the
// file as PlotHpglFile does and keeps it open without drawing anything (an open file before is
// closed first); ContinueHpglFile draws the next commands, until the file ends (true: it is closed
// and the settings from before it are back) or until the piece reaches its limit (false).
// CloseHpglFile ends an open file where it is, with the settings from before it.
int32_t OpenHpglFile(const char* path, int32_t scale, int32_t offsetX, int32_t offsetY, int32_t angle);
bool ContinueHpglFile(const PieceLimit& limit);
bool HpglFileIsOpen();
void CloseHpglFile();

// Whether the first bytes of a file (up to its first NUL, where the reader stops) read as HP-GL:
// they hold a mnemonic of the reader's table, and at most one byte in 32 is a control character
// that no label or device command uses. Empty, binary and random files hold none, nor does a file
// cut off before its first statement.
bool HoldsHpglStatement(std::string_view head);

// The HP-GL of one glyph drawn through the glyph transform. The reader is not reset between glyphs:
// mode and pen carry over, and a label cut off at the end of one glyph continues in the next.
int16_t RenderHpglGlyph(const char* text, size_t length);

// The reader's start state (then IN); the file's scale, offset and angle stay.
void ResetHpglReader();
// The placement of a file back to none: offsets 0, scale 1.0, angle 0, as HP-GL glyphs expect it.
void ResetFilePlacement();
// Runs the command loop on the input until it ends.
void RunHpglSource(Input& input);
// Runs the commands of the input until it ends (true) or the piece reaches its limit (false). A label
// cut off by the end of an earlier input is not continued here.
bool RunHpglCommands(Input& input, const PieceLimit& limit);

} // namespace HpglReader
