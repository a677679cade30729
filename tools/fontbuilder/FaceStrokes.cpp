// facestrokes: what the plotter library draws for each character of a plotter font, for the screen
// face made from it.
//
//   facestrokes <program folder> <font name> <strokes file>
//
// draws every character code 32..255 of the catalogue font alone, as the text exports draw it, with
// the font files of the program folder's "fonts" subfolder, and writes its pen-down strokes, its
// advance (the library's measured length in character mode) and the kerning the library applies
// between printable ASCII characters:
//
//   capital <capital height>
//   glyph <code> <advance>
//   stroke <x> <y> <x> <y> ...
//   kern <left code> <right code> <change of the pair's length>
//
// Lengths are micrometres of a text kCapitalHeight high, x from the character's start (its left
// bearing line), y up from the baseline. A code that draws no ink and has no advance is left out.

#include "tools/fontbuilder/HpglStrokes.h"

#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/HostGlue.h"
#include "plotlib/engine/HpglWriter.h"
#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/MemorySink.h"
#include "plotlib/engine/OutputBuffer.h"
#include "plotlib/engine/PlotterFonts.h"
#include "plotlib/engine/TextPrograms.h"
#include "plotlib/exports/TextCalls.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The text height the characters are drawn at, 1/10 mm: large, so that the device steps of the
// strokes are fine against the face's units.
constexpr int32_t kHeight = 400;
constexpr int32_t kCapitalHeight = kHeight * 100;
constexpr int32_t kNormalWidth = 100;
// Where the characters are drawn, mm: inside the device's drawing area with room for descenders.
constexpr int kStartMm = 100;
constexpr int kFirstCode = 32;
constexpr int kLastCode = 255;
constexpr int kFirstPrintable = 33;
constexpr int kLastPrintable = 126;
// A pair whose length differs from its characters' by no more than the rounding of the lengths.
constexpr int32_t kSameLength = 2;

struct Glyph {
    int32_t advance = 0;
    std::vector<FaceStrokes::Stroke> strokes;
};

class Drawing {
public:
    explicit Drawing(const std::string& font) : font_(font) {
        OutputBuffer::SetOutputChannel(&sink_);
        HpglWriter::ResetHpglOutput();
        Engine::SetEngineDeviceType(0);
        HpglWriter::WriteJobHeader(HpglWriter::ModeHpgl, 1, 0, 0);
        sink_.Clear();
    }
    ~Drawing() { OutputBuffer::SetOutputChannel(nullptr); }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    // The strokes of the text drawn from the start point, in micrometres from it.
    std::vector<FaceStrokes::Stroke> Strokes(const std::string& text) {
        if (Engine::SetTextStyle(kHeight, kNormalWidth, 0, 0, font_.c_str()) != 0) {
            throw std::runtime_error("the plotter library cannot load the font " + font_);
        }
        std::string sequence;
        if (Engine::BuildTextProgram(text, sequence, TextCalls::TextSequenceBufferSize) != 0) {
            throw std::runtime_error("no text program for a character of " + font_);
        }
        const std::string start = std::to_string(kStartMm);
        const std::string program = "P\rBX" + start + "Y" + start + "\rT/" + sequence + "\rE\r";
        sink_.Clear();
        if (Engine::RunCommandProgram(program.c_str()) != 0) {
            throw std::runtime_error("the plotter library cannot draw a character of " + font_);
        }
        Geometry::FlushPendingDrawing();
        HpglWriter::TerminateHpglStatement();
        return FaceStrokes::PenDownStrokes(sink_.Data(), kStartMm * 1000);
    }

    int32_t Length(const std::string& text) const {
        return TextCalls::MeasureText(text.c_str(), font_.c_str(), kHeight, kNormalWidth, true);
    }

private:
    std::string font_;
    MemorySink sink_;
};

// Whether a pair's length differs from its characters' by kerning: the pair draws the left character
// as it stands alone and the right one as it stands alone, moved by the length given.
bool IsKerned(const std::vector<FaceStrokes::Stroke>& pair, const std::vector<FaceStrokes::Stroke>& left,
              const std::vector<FaceStrokes::Stroke>& right, int32_t rightStart) {
    if (pair.size() != left.size() + right.size()) {
        return false;
    }
    const auto near = [](const FaceStrokes::Point& a, const FaceStrokes::Point& b) {
        return std::abs(a.x - b.x) <= kSameLength * FaceStrokes::kMicrometresPerUnit &&
               std::abs(a.y - b.y) <= kSameLength * FaceStrokes::kMicrometresPerUnit;
    };
    for (size_t s = 0; s < pair.size(); ++s) {
        const bool ofRight = s >= left.size();
        const FaceStrokes::Stroke& alone = ofRight ? right[s - left.size()] : left[s];
        if (pair[s].size() != alone.size()) {
            return false;
        }
        for (size_t p = 0; p < alone.size(); ++p) {
            const FaceStrokes::Point expected{alone[p].x + (ofRight ? rightStart : 0), alone[p].y};
            if (!near(pair[s][p], expected)) {
                return false;
            }
        }
    }
    return true;
}

std::string Pair(int left, int right) {
    return {static_cast<char>(left), static_cast<char>(right)};
}

// Writes the file unless it holds the same already, so that the faces made from it stay as they are.
void Write(const std::string& path, const std::map<int, Glyph>& glyphs,
           const std::vector<std::tuple<int, int, int32_t>>& kerning) {
    std::ostringstream text;
    text << "capital " << kCapitalHeight << "\n";
    for (const auto& [code, glyph] : glyphs) {
        text << "glyph " << code << " " << glyph.advance << "\n";
        for (const FaceStrokes::Stroke& stroke : glyph.strokes) {
            text << "stroke";
            for (const FaceStrokes::Point& p : stroke) {
                text << " " << p.x << " " << p.y;
            }
            text << "\n";
        }
    }
    for (const auto& [left, right, value] : kerning) {
        text << "kern " << left << " " << right << " " << value << "\n";
    }
    std::ifstream old(path, std::ios::binary);
    if (old && std::string(std::istreambuf_iterator<char>(old), {}) == text.str()) {
        return;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text.str();
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

void Build(const std::string& programFolder, const std::string& font, const std::string& path) {
    Engine::PlotterFonts::SetLibraryFolder(programFolder);
    Drawing drawing(font);
    // Everything is measured before anything is drawn: a drawing leaves the library's text state
    // where its text ended, and a length measured then is not the text's alone.
    std::map<int, int32_t> advances;
    for (int code = kFirstCode; code <= kLastCode; ++code) {
        const int32_t advance = drawing.Length(std::string(1, static_cast<char>(code)));
        if (advance < 0) {
            throw std::runtime_error("the plotter library cannot measure a character of " + font);
        }
        advances[code] = advance;
    }
    std::vector<std::tuple<int, int, int32_t>> changed;
    for (int left = kFirstPrintable; left <= kLastPrintable; ++left) {
        for (int right = kFirstPrintable; right <= kLastPrintable; ++right) {
            const int32_t change = drawing.Length(Pair(left, right)) - advances[left] - advances[right];
            if (std::abs(change) > kSameLength) {
                changed.emplace_back(left, right, change);
            }
        }
    }
    std::map<int, Glyph> glyphs;
    for (const auto& [code, advance] : advances) {
        Glyph glyph{advance, drawing.Strokes(std::string(1, static_cast<char>(code)))};
        if (glyph.advance > 0 || !glyph.strokes.empty()) {
            glyphs.emplace(code, std::move(glyph));
        }
    }
    std::vector<std::tuple<int, int, int32_t>> kerning;
    for (const auto& [left, right, change] : changed) {
        if (IsKerned(drawing.Strokes(Pair(left, right)), glyphs[left].strokes, glyphs[right].strokes,
                     advances[left] + change)) {
            kerning.emplace_back(left, right, change);
        }
    }
    Write(path, glyphs, kerning);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: facestrokes <program folder> <font name> <strokes file>\n");
        return 2;
    }
    try {
        Build(argv[1], argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "facestrokes: %s\n", e.what());
        return 1;
    }
    return 0;
}
