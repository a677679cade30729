// Opening an outside file: a regular file within its bound is read; a FIFO, a device, a folder, a
// missing file and a file over its bound are refused at once, each with words that follow its name.

#include "platform/files/RegularFile.h"
#include "tests/support/FifoFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Each test works in a temporary folder of its own, which TearDown removes with everything in it.
class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/regular-file-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = folder / name;
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path folder;
};

TEST_F(RegularFileTest, ARegularFileWithinItsBoundIsReadWhole) {
    const std::filesystem::path path = Write("a.ini", "[A]\nkey=1\n");
    // The content is exactly 10 bytes (3 + 1 + 5 + 1), so this also shows that the bound itself is
    // still allowed.
    const OutsideFile::FileBytes read = OutsideFile::ReadRegularFile(path, 10);
    EXPECT_TRUE(read.outcome.Ok()) << read.outcome.Reason();
    EXPECT_EQ(read.bytes, "[A]\nkey=1\n");
    const OutsideFile::OpenedFile opened = OutsideFile::OpenRegularFile(path, 10);
    EXPECT_TRUE(opened.outcome.Ok());
    EXPECT_GE(opened.file.Get(), 0);
    EXPECT_EQ(opened.size, 10);
    // The descriptor must not leak into programs the process starts.
    EXPECT_TRUE(::fcntl(opened.file.Get(), F_GETFD) & FD_CLOEXEC);
    const OutsideFile::FileBytes empty = OutsideFile::ReadRegularFile(Write("empty", ""), 10);
    EXPECT_TRUE(empty.outcome.Ok());
    EXPECT_EQ(empty.bytes, "");
}

TEST_F(RegularFileTest, AFileReadInStepsIsReadWholeAndRefusedWhenItGrewPastItsBound) {
    const std::filesystem::path path = Write("steps", "0123456789abc");
    const OutsideFile::OpenedFile opened = OutsideFile::OpenRegularFile(path, 20);
    OutsideFile::FileBytes read;
    OutsideFile::ReadHead(opened, 4, read);
    EXPECT_EQ(read.bytes, "0123");
    // Asking for the same head again neither reads on nor appends: the result is still the first
    // four bytes. ReadRest then completes them to all 13 without doubling the head.
    OutsideFile::ReadHead(opened, 4, read);
    EXPECT_EQ(read.bytes, "0123");
    OutsideFile::ReadRest(opened, 20, read);
    EXPECT_TRUE(read.outcome.Ok()) << read.outcome.Reason();
    EXPECT_EQ(read.bytes, "0123456789abc");

    const OutsideFile::OpenedFile shorter = OutsideFile::OpenRegularFile(Write("short", "abc"), 20);
    OutsideFile::FileBytes head;
    // A head longer than the file is no error; the result is the three bytes there are.
    OutsideFile::ReadHead(shorter, 28, head);
    EXPECT_TRUE(head.outcome.Ok());
    EXPECT_EQ(head.bytes, "abc");

    const std::filesystem::path growing = Write("growing", "12345");
    // The file holds 5 bytes here and passes the size check at opening. The 6 appended below make
    // 11, over the bound of 10, which only the reading can notice. A refused read leaves no
    // partial bytes.
    const OutsideFile::OpenedFile before = OutsideFile::OpenRegularFile(growing, 10);
    ASSERT_TRUE(before.outcome.Ok());
    std::ofstream(growing, std::ios::binary | std::ios::app) << std::string(6, 'x');
    OutsideFile::FileBytes grown;
    OutsideFile::ReadRest(before, 10, grown);
    EXPECT_EQ(grown.outcome.error, EFBIG);
    EXPECT_EQ(grown.outcome.Reason(), "it grew beyond 10 bytes while it was read");
    EXPECT_EQ(grown.bytes, "");
}

TEST_F(RegularFileTest, WhatIsNoRegularFileIsRefusedAtOnceWithItsReason) {
    const TestSupport::FifoFile fifo(folder / "pipe");
    // The rows are initialised from top to bottom, and the last one needs big.ini from the fourth:
    // a path below a regular file fails with ENOTDIR. That counts as missing, just as ENOENT does.
    const struct {
        std::filesystem::path path;
        const char* reason;
        bool missing;
    } rows[] = {
        {fifo.Path(), "it is not a regular file", false},
        {"/dev/zero", "it is not a regular file", false},
        {folder, "it is a folder, not a regular file", false},
        {Write("big.ini", std::string(11, 'x')), "it holds 11 bytes, more than the program reads (10)",
         false},
        {folder / "none.ini", std::strerror(ENOENT), true},
        {folder / "big.ini" / "below", std::strerror(ENOTDIR), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path.string());
        const auto start = std::chrono::steady_clock::now();
        const OutsideFile::OpenedFile opened = OutsideFile::OpenRegularFile(row.path, 10);
        const OutsideFile::FileBytes read = OutsideFile::ReadRegularFile(row.path, 10);
        // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never
        // ends. The limit covers both calls, so neither may wait for or read from such a path.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_FALSE(opened.outcome.Ok());
        EXPECT_EQ(opened.file.Get(), -1);
        EXPECT_EQ(opened.outcome.Missing(), row.missing);
        EXPECT_EQ(opened.outcome.Describe(row.path), row.path.string() + ": " + row.reason);
        EXPECT_FALSE(read.outcome.Ok());
        EXPECT_EQ(read.bytes, "");
        EXPECT_EQ(read.outcome.Reason(), row.reason);
    }
}

TEST_F(RegularFileTest, AFileWithoutReadPermissionNamesTheError) {
    // Permission bits do not stop root, so the open below would succeed and the test would prove
    // nothing.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    const std::filesystem::path path = Write("closed.ini", "x");
    // TearDown can still delete the file, since removing it needs write permission on the folder,
    // not on the file.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    const OutsideFile::OpenedFile opened = OutsideFile::OpenRegularFile(path, 10);
    EXPECT_EQ(opened.outcome.error, EACCES);
    EXPECT_FALSE(opened.outcome.Missing());
    EXPECT_EQ(opened.outcome.Reason(), std::strerror(EACCES));
}

TEST_F(RegularFileTest, ADescriptorClosesWhenItGoesAndNotWhenReleased) {
    const std::filesystem::path path = Write("a", "x");
    // Only the number is kept beyond the block. fcntl fails on it afterwards because the
    // descriptor was closed with its OpenedFile, and nothing has opened another one that could
    // reuse the number.
    int fd = -1;
    {
        OutsideFile::OpenedFile opened = OutsideFile::OpenRegularFile(path, 10);
        fd = opened.file.Get();
        ASSERT_GE(fd, 0);
    }
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1);
    int released = -1;
    {
        OutsideFile::OpenedFile opened = OutsideFile::OpenRegularFile(path, 10);
        // Release passes ownership to the caller: the object holds -1 from here on, and the test
        // has to close the descriptor itself.
        released = opened.file.Release();
        EXPECT_EQ(opened.file.Get(), -1);
    }
    EXPECT_NE(::fcntl(released, F_GETFD), -1);
    ::close(released);
}

} // namespace
