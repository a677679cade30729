#include "plotlib/engine/HpglReader.h"

#include "plotlib/engine/Clipping.h"
#include "plotlib/engine/EngineMath.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/HpglReaderCommands.h"
#include "plotlib/engine/HpglReaderScaling.h"
#include "plotlib/engine/HpglReaderState.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/TextPlacement.h"
#include "plotlib/engine/Transform.h"

#include <cstdio>
#include <memory>

namespace HpglReader {
namespace {

ReaderVariables reader;

bool IsMnemonicCharacter(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsSeparator(int c) {
    return c == '\n' || c == '\r' || c == ' ' || c == ',';
}

int Capital(int c) {
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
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
            code = static_cast<uint16_t>((code << 8) | Capital(c));
            ++collected;
        } else if (!IsSeparator(c)) {
            collected = 0;
            code = 0;
        }
    }
    mnemonic = code;
    return true;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// What a file changes of the drawing that follows it: its scaling, its labels' text settings, its
// line type and its input window. They come back when the file ends, so that the next export draws
// as it would have without the file.
struct DrawingSettings {
    GraphicsState Graphics;
    TextState Text;
    LineTypeState LineType;
    ClipWindow Window;
};

DrawingSettings SaveDrawingSettings() {
    return {Engine::CurrentGraphicsState(), *Engine::Settings.Text, Engine::Settings.LineType,
            Clipping::GetClipWindow()};
}

void RestoreDrawingSettings(const DrawingSettings& saved) {
    Engine::CurrentGraphicsState() = saved.Graphics;
    *Engine::Settings.Text = saved.Text;
    Engine::Settings.LineType = saved.LineType;
    Clipping::SetClipWindow(&saved.Window);
    TextPlacement::ApplyCurrentDrawingState();
    reader.Drawing = &Transforms::Graphics();
    reader.Label = &Transforms::Text();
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
    uint16_t mnemonic = 0;
    while (ReadMnemonic(input, mnemonic)) {
        input.StartCommand();
        const HpglCommand* command = FindHpglCommand(mnemonic);
        if (command && command->Handler) {
            command->Handler(input);
        }
        input.StartCommand();
    }
}

int32_t PlotHpglFile(const char* path, int32_t scale, int32_t offsetX, int32_t offsetY, int32_t angle) {
    const std::unique_ptr<std::FILE, FileCloser> file(path ? std::fopen(path, "rb") : nullptr);
    if (!file) {
        return FileCannotBeOpened;
    }
    const DrawingSettings before = SaveDrawingSettings();
    constexpr double UnitsPerThousandthMm = EngineMath::UnitsPerMm / 1000.0;
    // A file's coordinates are the device's own: its origin is the device's origin, which the
    // device type's origin offset, subtracted from every position the engine writes, would move.
    const IntVector origin = Geometry::State().Origin;
    reader.FileOffsetX = offsetX * UnitsPerThousandthMm + origin.x;
    reader.FileOffsetY = offsetY * UnitsPerThousandthMm + origin.y;
    reader.FileScale = scale / 1000.0;
    reader.FileAngle = angle;
    ResetHpglReader();
    const auto source = std::make_unique<FileInput>(file.get());
    reader.FileRunning = 1;
    RunHpglSource(source->Get());
    reader.FileRunning = 0;
    ResetFilePlacement();
    RestoreDrawingSettings(before);
    return 0;
}

void ResetFilePlacement() {
    reader.FileScale = 1.0;
    reader.FileOffsetX = 0.0;
    reader.FileOffsetY = 0.0;
    reader.FileAngle = 0.0;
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
