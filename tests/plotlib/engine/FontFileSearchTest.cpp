/*
 * Checks the way from a font's name or number to bytes in memory: the order of candidate paths,
 * path matching that ignores case, loading through PlotterFonts, and glyph and program files read
 * one at a time. Most tests write small files into a FontTestFolder and then ask for them by name,
 * number or character code. The loaded font is state shared by the whole process, so the
 * FontLoading fixture points the library folder at its own folder before each test and back
 * afterwards. What one load leaves behind is the starting point of the next, which several tests
 * use on purpose.
 */
#include "plotlib/engine/FontFileSearch.h"
#include "plotlib/engine/EngineFiles.h"
#include "plotlib/engine/FontImageCache.h"
#include "plotlib/engine/GlyphFiles.h"
#include "plotlib/engine/PlotterFonts.h"

#include "tests/plotlib/engine/FontTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;

namespace {

// Takes the image by its length, so zero bytes inside it would show up in a comparison, while
// ImageText() read as a C string stops at the first zero.
std::string ImageString() {
    const MemoryImage::Image image = PlotterFonts::LoadedImage();
    return {image.begin(), image.end()};
}

} // namespace

TEST(FontFileSearch, CandidatesTryTheFontsFolderFirstThenASubfolderOfTheBaseName) {
    // The subfolder is the file name without its extension: iso\ar.bin gives iso\ar\ar.bin. A name
    // without an extension gets no subfolder entries, so its list has two paths instead of four.
    const std::vector<std::string> expected{"fonts\\iso\\ar.bin", "fonts\\iso\\ar\\ar.bin", "iso\\ar.bin",
                                            "iso\\ar\\ar.bin"};
    EXPECT_EQ(FontFileCandidates("iso\\ar.bin"), expected);
    EXPECT_EQ(FontFileCandidates("noext"), (std::vector<std::string>{"fonts\\noext", "noext"}));
}

TEST(FontFileSearch, BackslashPathsResolveWithoutRegardToCase) {
    FontTestFolder folder;
    const auto file = folder.Write("fonts/iec60417/1/iec60417_1.BIN", "x");
    folder.Write("fonts/oem_sym.bin", "y");
    // Folder and extension differ in case from the request, and the result is the path as it is
    // spelled on disk.
    EXPECT_EQ(ResolvePathNoCase(folder.Path(), "fonts\\IEC60417\\1\\IEC60417_1.bin"), file);
    EXPECT_TRUE(ResolvePathNoCase(folder.Path(), "FONTS/OEM_sym.bin"));
    EXPECT_FALSE(ResolvePathNoCase(folder.Path(), "fonts\\missing.bin"));
    // The file exists and the path would lead back to it, but it leaves the given folder through
    // "..", so it is not resolved.
    EXPECT_FALSE(ResolvePathNoCase(folder.Path() / "fonts", "..\\fonts\\oem_sym.bin"));
}

class FontLoading : public ::testing::Test {
protected:
    void SetUp() override { PlotterFonts::SetLibraryFolder(folder.Path()); }
    // Without this, later tests in the same process would go on searching this test's folder.
    void TearDown() override { PlotterFonts::SetLibraryFolder(ModuleFolder()); }
    FontTestFolder folder;
};

TEST_F(FontLoading, SearchOrderAndSubfolderFallBack) {
    folder.Write("fonts/sans/tech/tech.bin", "in the subfolder");
    ASSERT_EQ(PlotterFonts::LoadFontFile(54), 0);
    EXPECT_EQ(ImageString(), "in the subfolder");
    // The program folder follows the place where the file was found, here the subfolder and not
    // the fonts folder above it.
    EXPECT_EQ(PlotterFonts::State().ProgramFolder, folder.Path() / "fonts/sans/tech");
    EXPECT_EQ(PlotterFonts::State().CurrentFontFile.sourceKind, GlyphSourceKind::Files);

    folder.Write("hp2.bin", "beside the library");
    // Only the third candidate exists here: fonts\hp2.bin and fonts\hp2\hp2.bin are tried before
    // hp2.bin.
    ASSERT_EQ(PlotterFonts::FindPlotterFont("HP_2"), 0);
    EXPECT_EQ(ImageString(), "beside the library");
    folder.Write("fonts/hp2.bin", "in the fonts folder");
    FontImageCache::Clear(); // the cache keeps the file beside the library while it stays as it was
    ASSERT_EQ(PlotterFonts::FindPlotterFont("HP_2"), 0);
    EXPECT_EQ(ImageString(), "in the fonts folder");
    EXPECT_EQ(PlotterFonts::State().CurrentFontNumber, 7);
    EXPECT_DOUBLE_EQ(PlotterFonts::State().LoadedHeightFactor, 0.9);
}

TEST_F(FontLoading, FailedLoadKeepsThePreviousFontWhole) {
    folder.Write("fonts/hp2.bin", "previous");
    folder.Write("fonts/isoa.bin", "");
    ASSERT_EQ(PlotterFonts::FindPlotterFont("HP_2"), 0);
    // Remembered from the good load, so that the comparison below does not depend on the order of
    // the catalogue.
    const int catalogueIndex = PlotterFonts::State().CatalogueIndex;

    EXPECT_EQ(PlotterFonts::FindPlotterFont("ISO_3098_we"), PlotterFonts::kFontFileNotFound); // empty file
    EXPECT_EQ(PlotterFonts::LoadFontFile(14), PlotterFonts::kFontFileNotFound);               // no file
    EXPECT_EQ(PlotterFonts::LoadFontFile(38), PlotterFonts::kFontFileNotFound);               // no name
    EXPECT_EQ(PlotterFonts::LoadFontFile(73), PlotterFonts::kNoSuchFontNumber);
    EXPECT_EQ(PlotterFonts::FindPlotterFont("NoSuchFont"), PlotterFonts::kNotInCatalogue);

    // After five failures in a row, image, number, file record, catalogue index and program folder
    // must still all belong to HP_2. A load that stored any of them before its file had been read
    // would show here.
    EXPECT_EQ(ImageString(), "previous");
    EXPECT_EQ(PlotterFonts::State().CurrentFontNumber, 7);
    EXPECT_EQ(PlotterFonts::State().CurrentFontFile.number, 7u);
    EXPECT_EQ(PlotterFonts::State().CatalogueIndex, catalogueIndex);
    EXPECT_EQ(PlotterFonts::State().ProgramFolder, folder.Path() / "fonts");
}

// A switch between fonts read before copies nothing: lookups read the cache's own bytes and each
// font keeps its program image. Under a running program a switch puts the new font where it reads.
TEST_F(FontLoading, TableSwitchesCopyNothingUnlessAProgramRunsFromTheImage) {
    FontImageCache::Clear();
    folder.Write("fonts/hp2.bin", "first font");
    folder.Write("fonts/isoa.bin", "second");
    ASSERT_EQ(PlotterFonts::LoadFontFile(7), 0);
    // The bare pointer is kept across the switches below; it has to stay valid and keep its text
    // while the other font is current.
    const char* first = PlotterFonts::ImageText();
    ASSERT_EQ(PlotterFonts::FindPlotterFont("ISO_3098_we"), 0);
    const char* second = PlotterFonts::ImageText();
    EXPECT_EQ(std::string(second), "second");
    ASSERT_EQ(PlotterFonts::LoadFontFile(7), 0);
    // Addresses are compared, not contents: the loaded image has to be the cache's own buffer,
    // which a copy with equal bytes would not satisfy.
    EXPECT_EQ(PlotterFonts::LoadedImage().data(),
              FontImageCache::Find(folder.Path(), "hp2.bin")->bytes->data());
    EXPECT_EQ(PlotterFonts::ImageText(), first);
    EXPECT_EQ(std::string(first), "first font");
    EXPECT_EQ(std::string(second), "second");

    {
        // While this object lives, a program counts as running from the image. The switch
        // therefore writes the second font to the address in first, and ImageText() keeps
        // returning that address.
        const PlotterFonts::ImageRun run;
        ASSERT_EQ(PlotterFonts::FindPlotterFont("ISO_3098_we"), 0);
        EXPECT_EQ(std::string(first), "second") << "a running program reads the new font";
        EXPECT_EQ(PlotterFonts::ImageText(), first);
    }
    PlotterFonts::EndImageReads();
}

TEST_F(FontLoading, FontFileFillsTheMemoryImageAsFarAsItGoes) {
    // The 100 bytes beyond the capacity are cut off and the load still succeeds.
    folder.Write("fonts/hp2.bin", std::string(MemoryImage::kCapacity + 100, 'z'));
    ASSERT_EQ(PlotterFonts::LoadFontFile(7), 0);
    EXPECT_EQ(PlotterFonts::LoadedImage().size(), MemoryImage::kCapacity);
    // The byte behind a completely full image must be readable and zero, because ImageText() is
    // used as a C string.
    EXPECT_EQ(PlotterFonts::ImageText()[MemoryImage::kCapacity], '\0');
    folder.Write("short.bin", "ab");
    ASSERT_EQ(PlotterFonts::ReadFontFile(folder.Path() / "short.bin"), 0);
    EXPECT_EQ(std::string(PlotterFonts::ImageText()), "ab"); // nothing of the longer file stays behind
}

TEST(FontCharTableHeight, RememberedHeightTimesTheFileFactor) {
    PlotterFonts::RememberTextHeight(35);
    // The height is remembered in tenths: 35 stands for 3.5, and font 7 has the factor 0.9, so 3.5
    // * 0.9 = 3.15. Numbers 13 and 99 give the height unscaled.
    EXPECT_NEAR(PlotterFonts::GetCharTableHeight(7), 3.15, 1e-12);
    EXPECT_NEAR(PlotterFonts::GetCharTableHeight(13), 3.5, 1e-12);
    EXPECT_NEAR(PlotterFonts::GetCharTableHeight(99), 3.5, 1e-12);
    EXPECT_EQ(PlotterFonts::GetFontReplacementChar("ISO_3098_ee"), static_cast<char>(187));
    EXPECT_EQ(PlotterFonts::GetFontReplacementChar("nope"), '\0');
}

TEST(FontGlyphFiles, ExtensionsInOrderAndBoundedReads) {
    FontTestFolder folder;
    GlyphFile glyph;
    EXPECT_EQ(ReadGlyphFile(folder.Path(), 'A', glyph), kGlyphFileMissing);

    // The files are added from the last extension to the first, and the earlier ones stay in
    // place. Each new file must win over those already there, so the format goes from 2 to 1 to 0.
    folder.Write("0041.cvc", "\x11\x03");
    ASSERT_EQ(ReadGlyphFile(folder.Path(), 'A', glyph), 0);
    EXPECT_EQ(glyph.format, 2);
    folder.Write("0041.PLT", "PD;");
    ASSERT_EQ(ReadGlyphFile(folder.Path(), 'A', glyph), 0);
    EXPECT_EQ(glyph.format, 1);
    folder.Write("0041.ncp", "P3\rE\r");
    ASSERT_EQ(ReadGlyphFile(folder.Path(), 'A', glyph), 0);
    EXPECT_EQ(glyph.format, 0);
    // Two zero bytes are appended to the five bytes of the file. The length 7 is spelled out
    // because a string made from the bare literal would end at the first zero.
    EXPECT_EQ(std::string(glyph.program.data(), glyph.program.size()), std::string("P3\rE\r\0\0", 7));

    folder.Write("0042.ncp", "");
    EXPECT_EQ(ReadGlyphFile(folder.Path(), 'B', glyph), kGlyphFileMissing);
    // One byte over the limit is reported as a lack of memory, not as a missing file.
    folder.Write("0043.ncp", std::string(kMaxEngineFileSize + 1, 'E'));
    EXPECT_EQ(ReadGlyphFile(folder.Path(), 'C', glyph), kGlyphFileNoMemory);
    EXPECT_EQ(GlyphFileName(0x1A2, 0), "01a2.ncp");
    // The map covers the codes from 0x80 up, so code 0x80 reads entry 0. Lower codes, and every
    // code when there is no map, stand for themselves.
    uint16_t codeMap[128] = {};
    codeMap[0] = 0x20AC;
    EXPECT_EQ(GlyphFileCode(0x80, codeMap), 0x20AC);
    EXPECT_EQ(GlyphFileCode(0x41, codeMap), 0x41);
    EXPECT_EQ(GlyphFileCode(0x80, nullptr), 0x80);
}

TEST(FontGlyphFiles, ProgramFilesStayInsideTheirFolder) {
    FontTestFolder folder;
    folder.Write("inner/MAIN.NCS", "P3\rE\r");
    // This file really exists one level up, so the refusal of ../OUTER below comes from the name
    // and not from a missing file.
    folder.Write("OUTER.NCS", "E\r");
    const std::filesystem::path inner = folder.Path() / "inner";
    ASSERT_TRUE(ReadProgramFile(inner, "MAIN"));
    // Five bytes of the file and two zeros behind them, as with glyph files.
    EXPECT_EQ(ReadProgramFile(inner, "MAIN")->size(), 7u);
    for (const char* name : {"../OUTER", "..\\OUTER", "a/b", "a\\b", "", "THIRTEENCHARS"}) {
        EXPECT_FALSE(ReadProgramFile(inner, name)) << name;
    }
    EXPECT_FALSE(ReadProgramFile(inner, "NONE"));
}
