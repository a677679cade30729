#include "plotlib/engine/HpglReader.h"

#include "plotlib/engine/CharacterClasses.h"
#include "plotlib/engine/Clipping.h"
#include "plotlib/engine/EngineMath.h"
#include "plotlib/engine/HpglReaderCommands.h"
#include "plotlib/engine/HpglReaderScaling.h"
#include "plotlib/engine/HpglReaderState.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/OutputBuffer.h"
#include "plotlib/engine/TextPlacement.h"
#include "plotlib/engine/Transform.h"

#include <algorithm>

namespace HpglReader {
namespace {

ReaderVariables reader;

// How many commands run between two looks at the clock: a command takes microseconds.
constexpr uint32_t CommandsBetweenClockReads = 64;

// An HP-GL text holds control characters only as labels and device commands use them; a file of
// which more than one byte in MaxForeignControlShare is another one is no HP-GL text.
constexpr size_t MaxForeignControlShare = 32;

bool IsHpglTextControl(unsigned char byte) {
    constexpr unsigned char Esc = 27;
    return byte == static_cast<unsigned char>(Etx) || (byte >= '\b' && byte <= 15) || byte == Esc;
}

bool IsMnemonicCharacter(int c) {
    return Engine::IsLetter(static_cast<char>(c)) || c == '_';
}

bool IsSeparator(int c) {
    return c == '\n' || c == '\r' || c == ' ' || c == ',';
}

// Two mnemonic characters; false at the end of the input.
bool ReadMnemonic(Input& input, uint16_t& mnemonic) {
    int collected = 0;
    uint16_t code = 0;
    while (collected < 2) {
        const int c = input.Next();
        if (c == EndOfInput) {
            return false;
        }
        if (IsMnemonicCharacter(c)) {
            code = static_cast<uint16_t>((code << 8) |
                                         static_cast<unsigned char>(Engine::ToCapital(static_cast<char>(c))));
            ++collected;
        } else if (!IsSeparator(c)) {
            collected = 0;
            code = 0;
        }
    }
    mnemonic = code;
    return true;
}

} // namespace

ReaderVariables& Reader() {
    return reader;
}

void ResetHpglReader() {
    const ReaderVariables kept = reader;
    reader = ReaderVariables{};
    reader.FileScale = kept.FileScale;
    reader.FileOffsetX = kept.FileOffsetX;
    reader.FileOffsetY = kept.FileOffsetY;
    reader.FileAngle = kept.FileAngle;
    InitializeHpglState();
}

void RunHpglSource(Input& input) {
    ContinueCutOffText(input);
    RunHpglCommands(input, {});
}

bool RunHpglCommands(Input& input, const PieceLimit& limit) {
    const int64_t written = OutputBuffer::JobByteCount();
    uint16_t mnemonic = 0;
    for (uint32_t count = 1; ReadMnemonic(input, mnemonic); ++count) {
        input.StartCommand();
        const HpglCommand* command = FindHpglCommand(mnemonic);
        if (command && command->Handler) {
            command->Handler(input);
        }
        input.StartCommand();
        if (count % CommandsBetweenClockReads == 0 &&
            (OutputBuffer::JobByteCount() - written >= limit.outputBytes ||
             std::chrono::steady_clock::now() >= limit.deadline)) {
            return false;
        }
    }
    return true;
}

bool HoldsHpglStatement(std::string_view head) {
    head = head.substr(0, head.find('\0'));
    const auto foreign = std::count_if(head.begin(), head.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 32 && !IsHpglTextControl(byte);
    });
    if (static_cast<size_t>(foreign) * MaxForeignControlShare > head.size()) {
        return false;
    }
    Input input = Input::FromText(head.data(), head.size());
    uint16_t mnemonic = 0;
    while (ReadMnemonic(input, mnemonic)) {
        if (FindHpglCommand(mnemonic) != nullptr) {
            return true;
        }
    }
    return false;
}

// A glyph may be drawn by a label of a file (or of another glyph): the transforms the outer run
// draws with come back afterwards.
int16_t RenderHpglGlyph(const char* text, size_t length) {
    Transform* const drawing = reader.Drawing;
    Transform* const label = reader.Label;
    const uint8_t fileRunning = reader.FileRunning;
    reader.Drawing = &Transforms::Glyph();
    reader.Label = &Transforms::Glyph();
    reader.FileRunning = 0;
    Input input = Input::FromText(text, length);
    RunHpglSource(input);
    reader.Drawing = drawing;
    reader.Label = label;
    reader.FileRunning = fileRunning;
    return 0;
}

} // namespace HpglReader
