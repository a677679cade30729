// The HP-GL file the reader re-plots (HpglReader.h): opened only when it is a regular file whose
// first bytes read as HP-GL, then run a piece at a time, its drawing settings restored at its end.

#include "platform/files/RegularFile.h"
#include "plotlib/engine/Clipping.h"
#include "plotlib/engine/EngineMath.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/HpglReader.h"
#include "plotlib/engine/HpglReaderState.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/TextPlacement.h"
#include "plotlib/engine/Transform.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace HpglReader {
namespace {

struct HpglFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// What a file changes of the drawing that follows it: its scaling, its labels' text settings, its
// line type and its input window. They come back when the file ends, so that the next export draws
// as it would have without the file.
struct HpglDrawingSettings {
    GraphicsState Graphics;
    TextState Text;
    LineTypeState LineType;
    ClipWindow Window;
};

HpglDrawingSettings SaveFileDrawingSettings() {
    return {Engine::CurrentGraphicsState(), *Engine::Settings.Text, Engine::Settings.LineType,
            Clipping::GetClipWindow()};
}

void RestoreFileDrawingSettings(const HpglDrawingSettings& saved) {
    Engine::CurrentGraphicsState() = saved.Graphics;
    *Engine::Settings.Text = saved.Text;
    Engine::Settings.LineType = saved.LineType;
    Clipping::SetClipWindow(&saved.Window);
    TextPlacement::ApplyCurrentDrawingState();
    Reader().Drawing = &Transforms::Graphics();
    Reader().Label = &Transforms::Text();
}

// The open file: its stream, the placement it is drawn with and, once its first command has run,
// its input and the settings from before it.
struct OpenedHpglFile {
    std::unique_ptr<std::FILE, HpglFileCloser> File;
    int32_t Scale = 1000;
    int32_t OffsetX = 0;
    int32_t OffsetY = 0;
    int32_t Angle = 0;
    std::unique_ptr<FileInput> Source;
    std::optional<HpglDrawingSettings> Before;
};

std::optional<OpenedHpglFile>& CurrentHpglFile() {
    static std::optional<OpenedHpglFile> open;
    return open;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The file's first HeadBytes after the blanks it may start with (at most MaxLeadingBlankBytes).
std::string ReadHead(std::FILE* stream) {
    std::string head;
    std::string piece(HeadBytes, '\0');
    size_t blanks = 0;
    while (head.size() < HeadBytes) {
        const size_t got = std::fread(piece.data(), 1, piece.size(), stream);
        if (got == 0) {
            break;
        }
        size_t from = 0;
        if (head.empty()) {
            while (from < got && IsBlank(piece[from])) {
                ++from;
            }
            blanks += from;
        }
        head.append(piece, from, std::min(got - from, HeadBytes - head.size()));
        if (head.empty() && blanks >= MaxLeadingBlankBytes) {
            break;
        }
    }
    return head;
}

// The file's stream at its start when it opens and its head reads as HP-GL; the code otherwise.
int32_t OpenCheckedHpgl(const char* path, std::unique_ptr<std::FILE, HpglFileCloser>& stream) {
    if (path == nullptr) {
        return FileCannotBeOpened;
    }
    OutsideFile::OpenedFile opened = OutsideFile::OpenRegularFile(path, MaxHpglFileBytes);
    if (!opened.outcome.Ok()) {
        return FileCannotBeOpened;
    }
    stream.reset(::fdopen(opened.file.Get(), "rb"));
    if (!stream) {
        return FileCannotBeOpened;
    }
    opened.file.Release();
    const std::string head = ReadHead(stream.get());
    if (std::ferror(stream.get()) || std::fseek(stream.get(), 0, SEEK_SET) != 0) {
        return FileCannotBeOpened;
    }
    return HoldsHpglStatement(head) ? 0 : FileHoldsNoHpgl;
}

// The first command of the file: the placement and IN.
void StartHpglFile(OpenedHpglFile& file) {
    ReaderVariables& reader = Reader();
    file.Before = SaveFileDrawingSettings();
    constexpr double UnitsPerThousandthMm = EngineMath::UnitsPerMm / 1000.0;
    // A file's coordinates are the device's own: its origin is the device's origin, which the
    // device type's origin offset, subtracted from every position the engine writes, would move.
    const IntVector origin = Geometry::State().Origin;
    reader.FileOffsetX = file.OffsetX * UnitsPerThousandthMm + origin.x;
    reader.FileOffsetY = file.OffsetY * UnitsPerThousandthMm + origin.y;
    reader.FileScale = file.Scale / 1000.0;
    reader.FileAngle = file.Angle;
    ResetHpglReader();
    file.Source = std::make_unique<FileInput>(file.File.get());
    reader.FileRunning = 1;
}

} // namespace

int32_t OpenHpglFile(const char* path, int32_t scale, int32_t offsetX, int32_t offsetY, int32_t angle) {
    CloseHpglFile();
    std::unique_ptr<std::FILE, HpglFileCloser> stream;
    if (const int32_t checked = OpenCheckedHpgl(path, stream); checked != 0) {
        return checked;
    }
    CurrentHpglFile() =
        OpenedHpglFile{std::move(stream), scale, offsetX, offsetY, angle, nullptr, std::nullopt};
    return 0;
}

bool ContinueHpglFile(const PieceLimit& limit) {
    std::optional<OpenedHpglFile>& open = CurrentHpglFile();
    if (!open) {
        return true;
    }
    if (!open->Before) {
        StartHpglFile(*open);
    }
    if (!RunHpglCommands(open->Source->Get(), limit)) {
        return false;
    }
    CloseHpglFile();
    return true;
}

bool HpglFileIsOpen() {
    return CurrentHpglFile().has_value();
}

void CloseHpglFile() {
    std::optional<OpenedHpglFile>& open = CurrentHpglFile();
    if (!open) {
        return;
    }
    if (open->Before) {
        Reader().FileRunning = 0;
        ResetFilePlacement();
        RestoreFileDrawingSettings(*open->Before);
    }
    open.reset();
}

int32_t PlotHpglFile(const char* path, int32_t scale, int32_t offsetX, int32_t offsetY, int32_t angle) {
    if (const int32_t opened = OpenHpglFile(path, scale, offsetX, offsetY, angle); opened != 0) {
        return opened;
    }
    ContinueHpglFile({});
    return 0;
}

void ResetFilePlacement() {
    ReaderVariables& reader = Reader();
    reader.FileScale = 1.0;
    reader.FileOffsetX = 0.0;
    reader.FileOffsetY = 0.0;
    reader.FileAngle = 0.0;
}

} // namespace HpglReader
