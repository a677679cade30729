// Font files kept after their first read: the same bytes while the file stays as it was, the file's
// new bytes once it changed and is looked at again, and no more held than the bound.

#include "plotlib/engine/FontImageCache.h"

#include "tests/plotlib/engine/FontTestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using namespace Engine;

class FontImageCacheTest : public ::testing::Test {
protected:
    void SetUp() override { FontImageCache::Clear(); }
    void TearDown() override { FontImageCache::Clear(); }
    FontTestFolder folder;
};

TEST_F(FontImageCacheTest, AChangedFileIsReadAgain) {
    folder.Write("fonts/hp2.bin", "first bytes");
    const auto first = FontImageCache::Find(folder.Path(), "hp2.bin");
    ASSERT_TRUE(first);
    EXPECT_EQ(std::string(first->bytes->begin(), first->bytes->end()), "first bytes");
    EXPECT_EQ(FontImageCache::Find(folder.Path(), "hp2.bin")->bytes, first->bytes);

    folder.Write("fonts/hp2.bin", "the second, longer bytes");
    EXPECT_EQ(FontImageCache::Find(folder.Path(), "hp2.bin")->bytes, first->bytes) << "not looked at yet";
    FontImageCache::CheckFilesAgain();
    const auto second = FontImageCache::Find(folder.Path(), "hp2.bin");
    ASSERT_TRUE(second);
    EXPECT_EQ(std::string(second->bytes->begin(), second->bytes->end()), "the second, longer bytes");

    std::filesystem::remove(folder.Path() / "fonts" / "hp2.bin");
    FontImageCache::CheckFilesAgain();
    EXPECT_FALSE(FontImageCache::Find(folder.Path(), "hp2.bin"));
}

// A file written again or replaced by a rename is read again after the next CheckChangedFiles:
// in the first checks, which look at the files, and once the kernel's change notices stand in for
// that, among them a change made just before the check that sets the watches.
TEST_F(FontImageCacheTest, ChangedOrReplacedFilesAreNoticed) {
    const auto bytesOf = [this] {
        const auto font = FontImageCache::Find(folder.Path(), "hp2.bin");
        return font ? std::string(font->bytes->begin(), font->bytes->end()) : std::string("(none)");
    };
    const auto changesAreNoticed = [&](const std::string& when) {
        const std::string kept = bytesOf();
        FontImageCache::CheckChangedFiles();
        EXPECT_EQ(bytesOf(), kept) << when << ": nothing changed";
        folder.Write("fonts/hp2.bin", "written again " + when);
        FontImageCache::CheckChangedFiles();
        EXPECT_EQ(bytesOf(), "written again " + when) << when;
        folder.Write("fonts/new.bin", "replaced " + when);
        std::filesystem::rename(folder.Path() / "fonts" / "new.bin", folder.Path() / "fonts" / "hp2.bin");
        FontImageCache::CheckChangedFiles();
        EXPECT_EQ(bytesOf(), "replaced " + when) << when;
    };
    folder.Write("fonts/hp2.bin", "first");
    ASSERT_EQ(bytesOf(), "first");
    changesAreNoticed("in the first checks");

    static_assert(FontImageCache::kChecksBeforeNotices > 4);
    for (uint32_t check = 3; check + 1 < FontImageCache::kChecksBeforeNotices; ++check) {
        FontImageCache::CheckChangedFiles();
    }
    folder.Write("fonts/hp2.bin", "changed as the watch is set");
    FontImageCache::CheckChangedFiles();
    EXPECT_EQ(bytesOf(), "changed as the watch is set");
    changesAreNoticed("under notices");

    folder.Write("fonts/other.bin", "found under notices");
    ASSERT_TRUE(FontImageCache::Find(folder.Path(), "other.bin"));
    folder.Write("fonts/other.bin", "a file found under notices, written again");
    FontImageCache::CheckChangedFiles();
    const auto other = FontImageCache::Find(folder.Path(), "other.bin");
    ASSERT_TRUE(other);
    EXPECT_EQ(std::string(other->bytes->begin(), other->bytes->end()),
              "a file found under notices, written again");
}

TEST_F(FontImageCacheTest, TheLeastRecentlyUsedGoFirstBeyondTheBound) {
    const std::string file(200000, 'x');
    const size_t fitting = FontImageCache::kCapacityBytes / file.size();
    for (size_t i = 0; i <= fitting; ++i) {
        const std::string name = std::to_string(i) + ".bin";
        folder.Write("fonts/" + name, file);
        ASSERT_TRUE(FontImageCache::Find(folder.Path(), name));
        EXPECT_LE(FontImageCache::HeldBytes(), FontImageCache::kCapacityBytes);
    }
    EXPECT_EQ(FontImageCache::HeldBytes(), fitting * file.size());
}

// The generation moves on whenever a Find may answer otherwise than the last Find of a file did, so
// that an answer kept by the generation is never an old one.
TEST_F(FontImageCacheTest, TheGenerationMovesWhenAnAnswerMayChange) {
    folder.Write("fonts/hp2.bin", "kept");
    ASSERT_TRUE(FontImageCache::Find(folder.Path(), "hp2.bin"));
    uint64_t generation = FontImageCache::Generation();
    const auto moved = [&generation] {
        const uint64_t now = FontImageCache::Generation();
        return std::exchange(generation, now) != now;
    };
    ASSERT_TRUE(FontImageCache::Find(folder.Path(), "hp2.bin"));
    EXPECT_FALSE(moved()) << "an answer from the entries";
    folder.Write("fonts/other.bin", "another");
    ASSERT_TRUE(FontImageCache::Find(folder.Path(), "other.bin"));
    EXPECT_FALSE(moved()) << "a new entry";
    FontImageCache::CheckFilesAgain();
    EXPECT_TRUE(moved()) << "files to be looked at again";
    folder.Write("fonts/hp2.bin", "changed");
    ASSERT_TRUE(FontImageCache::Find(folder.Path(), "hp2.bin"));
    EXPECT_TRUE(moved()) << "a changed file read again";

    const std::string file(200000, 'x');
    for (size_t i = 0; i <= FontImageCache::kCapacityBytes / file.size(); ++i) {
        folder.Write("fonts/" + std::to_string(i) + ".bin", file);
        ASSERT_TRUE(FontImageCache::Find(folder.Path(), std::to_string(i) + ".bin"));
    }
    EXPECT_TRUE(moved()) << "entries dropped beyond the bound";
    FontImageCache::Clear();
    EXPECT_TRUE(moved()) << "the entries cleared";
}

} // namespace
