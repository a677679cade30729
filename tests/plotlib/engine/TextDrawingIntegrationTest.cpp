// Text of the fonts built from the Hershey sources, drawn as HP-GL and rendered by hp2xx.

#include "TextSession.h"

#include "plotlib/engine/HpglWriter.h"
#include "plotlib/engine/TextMeasuring.h"
#include "plotlib/engine/TextPrograms.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kBuiltFonts = NORVANE_BIN_DIR;

// A binary PBM (P4) image: ink is 1.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rows;
    bool Ink(int x, int y) const {
        const size_t stride = static_cast<size_t>((width + 7) / 8);
        return (rows[static_cast<size_t>(y) * stride + static_cast<size_t>(x / 8)] >> (7 - x % 8) & 1) != 0;
    }
    int InkIn(int x0, int x1, int y0, int y1) const {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                count += Ink(x, y) ? 1 : 0;
            }
        }
        return count;
    }
};

// Skips white space and comments between the header fields.
void SkipHeaderSpace(std::istream& in) {
    for (;;) {
        const int c = in.peek();
        if (c == '#') {
            std::string ignored;
            std::getline(in, ignored);
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            in.get();
        } else {
            return;
        }
    }
}

bool ReadPbm(const std::filesystem::path& file, Bitmap& bitmap) {
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    in >> magic;
    SkipHeaderSpace(in);
    in >> bitmap.width;
    SkipHeaderSpace(in);
    in >> bitmap.height;
    in.get();
    if (magic != "P4" || bitmap.width <= 0 || bitmap.height <= 0 || bitmap.width > 20000 ||
        bitmap.height > 20000) {
        return false;
    }
    bitmap.rows.resize(static_cast<size_t>((bitmap.width + 7) / 8) * static_cast<size_t>(bitmap.height));
    in.read(reinterpret_cast<char*>(bitmap.rows.data()), static_cast<std::streamsize>(bitmap.rows.size()));
    return static_cast<size_t>(in.gcount()) == bitmap.rows.size();
}

bool HaveHp2xx() {
    return std::system("command -v hp2xx >/dev/null 2>&1") == 0;
}

class TextDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(kBuiltFonts / "fonts" / "hp2.bin")) << "fonts not built";
    }
};

TEST_F(TextDrawing, Hp2TextIsDrawnAsStrokes) {
    TextSession session(kBuiltFonts, "HP_2");
    ASSERT_EQ(session.selected, 0);
    const std::string hpgl = session.Plot("P\rBX10Y10\rT/HI\rE\r");
    EXPECT_EQ(session.result, 0);
    EXPECT_NE(hpgl.find("PD"), std::string::npos) << hpgl;
}

// "HI" is drawn at 10 mm letters from (10, 10) mm, written out with the job header, rendered by hp2xx
// at a known scale, and the ink is looked for in the cell of each letter and between them.
TEST_F(TextDrawing, Hp2TextRenderedByHp2xxShowsTheLetters) {
    if (!HaveHp2xx()) {
        GTEST_SKIP() << "hp2xx is not installed";
    }
    TextSession session(kBuiltFonts, "HP_2");
    ASSERT_EQ(session.selected, 0);
    // A frame of known size first: hp2xx scales the picture to its extent.
    const std::string frame = session.Plot("P\rBX0Y0\rP3\rBX60Y0\rBX60Y30\rBX0Y30\rBX0Y0\rP\rE\r");
    const std::string text = session.Plot("TH10\rP\rBX10Y10\rT/HI\rE\r");
    ASSERT_EQ(session.result, 0);
    // Kept in the build tree, so that the picture can be rendered again by hand.
    const std::filesystem::path folder = kBuiltFonts.parent_path() / "test-output";
    std::filesystem::create_directories(folder);
    const std::filesystem::path plt = folder / "hp2-text.plt";
    const std::filesystem::path pbm = folder / "hp2-text.pbm";
    std::ofstream(plt, std::ios::binary) << "IN;SP1;" << frame << text << "SP0;";
    std::filesystem::remove(pbm);
    // About 4 pixels a millimetre: the 60 x 30 mm frame fills the picture.
    const std::string command =
        "hp2xx -q -m pbm -d 101.6 -w 60 -h 30 -f " + pbm.string() + " " + plt.string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    Bitmap bitmap;
    ASSERT_TRUE(ReadPbm(pbm, bitmap));
    const auto column = [&](double x) { return static_cast<int>(x * bitmap.width / 60.0); };
    // y in mm from the bottom of the plot; rows run from the top.
    const auto row = [&](double y) { return bitmap.height - static_cast<int>(y * bitmap.height / 30.0); };
    const auto cell = [&](double x0, double x1, double y0, double y1) {
        return bitmap.InkIn(column(x0), column(x1), row(y1), row(y0));
    };
    // The letters are 11.1 mm high; H has its stems at 12.1 and 19.5 mm and its bar at 15.8 mm, I its
    // stem at 23.8 mm.
    EXPECT_GT(cell(11.5, 13, 11, 20), 10) << "left stem of H";
    EXPECT_GT(cell(19, 20.5, 11, 20), 10) << "right stem of H";
    EXPECT_GT(cell(14, 18, 15, 17), 3) << "bar of H";
    EXPECT_EQ(cell(14, 18, 17.5, 20.5), 0) << "above the bar of H";
    EXPECT_GT(cell(23, 24.8, 11, 20), 10) << "stem of I";
    EXPECT_EQ(cell(20.8, 22.8, 11, 20), 0) << "between H and I";
    EXPECT_EQ(cell(9, 30, 2, 9), 0) << "below the base line";
    EXPECT_EQ(cell(9, 30, 22.5, 28), 0) << "above the capitals";
}

// Signs of Windows-1252 that HP_2 takes from the symbol font: the section sign, the half and the
// slashed O have ink; the text as a whole measures and draws. Each sign is drawn on its own in a
// 12 mm cell at 10 mm letters and looked for with hp2xx.
TEST_F(TextDrawing, SignsOfTheSymbolFontDrawWhereItHasThem) {
    TextSession session(kBuiltFonts, "HP_2");
    ASSERT_EQ(session.selected, 0);
    ASSERT_EQ(Engine::SetTextStyle(100, 100, 0, 0, "HP_2"), 0);
    const auto program = [](const char* text) {
        std::string built;
        EXPECT_EQ(Engine::BuildTextProgram(text, built, 17408), 0) << text;
        return built;
    };
    HpglWriter::DisableHpglOutput();
    EXPECT_GT(Engine::MeasureTextLength(program("\xa7 1\xbd \xd8").c_str()), 0);
    HpglWriter::EnableHpglOutput();
    session.Plot("P\rBX5Y5\rT/" + program("\xa7 1\xbd \xd8") + "\rE\r");
    EXPECT_EQ(session.result, 0);
    if (!HaveHp2xx()) {
        GTEST_SKIP() << "hp2xx is not installed";
    }
    const std::string frame = session.Plot("P\rBX0Y0\rP3\rBX60Y0\rBX60Y30\rBX0Y30\rBX0Y0\rP\rE\r");
    std::string signs;
    const struct {
        const char* text;
        double x;
    } cells[] = {{"\xa7", 4}, {"\xbd", 20}, {"\xd8", 36}};
    for (const auto& cell : cells) {
        signs += session.Plot("P\rBX" + std::to_string(cell.x) + "Y10\rT/" + program(cell.text) + "\rE\r");
        EXPECT_EQ(session.result, 0) << cell.x;
    }
    const std::filesystem::path folder = kBuiltFonts.parent_path() / "test-output";
    std::filesystem::create_directories(folder);
    const std::filesystem::path plt = folder / "hp2-signs.plt";
    const std::filesystem::path pbm = folder / "hp2-signs.pbm";
    std::ofstream(plt, std::ios::binary) << "IN;SP1;" << frame << signs << "SP0;";
    std::filesystem::remove(pbm);
    const std::string command =
        "hp2xx -q -m pbm -d 101.6 -w 60 -h 30 -f " + pbm.string() + " " + plt.string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    Bitmap bitmap;
    ASSERT_TRUE(ReadPbm(pbm, bitmap));
    const auto ink = [&](double x0, double x1) {
        const auto column = [&](double x) { return static_cast<int>(x * bitmap.width / 60.0); };
        const auto row = [&](double y) { return bitmap.height - static_cast<int>(y * bitmap.height / 30.0); };
        return bitmap.InkIn(column(x0), column(x1), row(24), row(7));
    };
    EXPECT_GT(ink(4.5, 15.5), 20) << "section sign";
    EXPECT_GT(ink(20.5, 31.5), 20) << "one half";
    EXPECT_GT(ink(36.5, 47.5), 20) << "slashed O";
}

} // namespace
