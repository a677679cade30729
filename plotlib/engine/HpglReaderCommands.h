#pragma once

#include "plotlib/engine/HpglReaderInput.h"

#include <cstdint>
#include <span>

// The table of HP-GL mnemonics the reader accepts, and their handlers. A handler returns an HP-GL
// error number (0 none, 2 wrong number of parameters, 4 bad parameter value, 5 unmapped character),
// which the reader does not report.

namespace HpglReader {

enum HpglError : int {
    HpglOk = 0,
    HpglWrongParameterCount = 2,
    HpglBadParameter = 4,
    HpglUnmappedCharacter = 5,
};

using CommandHandler = int (*)(Input&);

struct HpglCommand {
    uint16_t Mnemonic;      // first letter * 256 + second letter
    CommandHandler Handler; // null: accepted and ignored, its parameters skipped
};

constexpr uint16_t MnemonicCode(char first, char second) {
    return static_cast<uint16_t>(static_cast<unsigned char>(first) * 256 +
                                 static_cast<unsigned char>(second));
}

// The row of a mnemonic, or null for one not in the table (also ignored).
const HpglCommand* FindHpglCommand(uint16_t mnemonic);

// Handlers defined beside the label code.
int HandleLabel(Input& input);
int HandleUserCharacter(Input& input);
int HandleCharacterPlot(Input& input);
int HandleDefineTerminator(Input& input);
int HandleDownloadCharacter(Input& input);
// A label or user character cut off by the end of the previous input continues.
void ContinueCutOffText(Input& input);

} // namespace HpglReader
