/*
 * Drives spool devices through whole jobs and compares what arrives at a pseudo-terminal or in a
 * temporary file. A job is started, written to, perhaps held or flushed, and then ended or
 * aborted; its bytes leave when a block is full or when one of these calls pushes them out. The
 * write loop beneath, WriteAll, is tested on its own with small device classes that play back a
 * fixed behaviour and record how they were called. Where a test needs both ends of a line at once,
 * a second thread plays the device.
 */
#include "platform/spool/SpoolDevice.h"

#include "platform/spool/DeviceWrite.h"
#include "platform/spool/JobBlocks.h"

#include "tests/platform/spool/SpoolTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <thread>

namespace {

using Spool::DeviceKind;
using Spool::SpoolResult;
using SpoolTest::PseudoTerminal;

// An HP-GL stream with bare LFs and CRs, which a cooked terminal would change.
const std::string Stream =
    std::string("IN;IP0,0,4000,4000;\nSC0,10000,0,10000;\x1b.0;\n") + "PU;PA100,200;\r\nPD;\n";

TEST(SpoolDevice, TerminalGetsTheBytesUnchanged) {
    PseudoTerminal line;
    ASSERT_TRUE(line.IsOpen());
    Spool::Opened opened = Spool::OpenDevice(DeviceKind::Terminal, line.SlavePath());
    ASSERT_EQ(opened.Result, SpoolResult::Ok);
    Spool::Printer& device = *opened.Device;

    ASSERT_EQ(device.StartJob("Plot Job"), SpoolResult::Ok);
    // The job number is non-zero only between StartJob and EndJob, and zero again afterwards.
    EXPECT_NE(device.JobId(), 0u);
    ASSERT_EQ(device.Write(Stream), SpoolResult::Ok);
    ASSERT_EQ(device.EndJob(), SpoolResult::Ok);
    EXPECT_EQ(device.JobId(), 0u);
    EXPECT_EQ(line.Read(Stream.size()), Stream);
}

TEST(SpoolDevice, HeldJobReachesTheLineOnlyWhenReleased) {
    PseudoTerminal line;
    ASSERT_TRUE(line.IsOpen());
    Spool::Opened opened = Spool::OpenDevice(DeviceKind::Terminal, line.SlavePath());
    ASSERT_EQ(opened.Result, SpoolResult::Ok);
    Spool::Printer& device = *opened.Device;

    ASSERT_EQ(device.StartJob("Plot Job"), SpoolResult::Ok);
    ASSERT_EQ(device.Pause(), SpoolResult::Ok);
    ASSERT_EQ(device.Write(Stream), SpoolResult::Ok);
    // An empty result means that 100 ms passed without a byte, so the held job has not leaked onto
    // the line.
    EXPECT_EQ(line.Read(1, std::chrono::milliseconds(100)), "");
    ASSERT_EQ(device.Resume(), SpoolResult::Ok);
    // The stream is read before EndJob, so Resume itself has to send what was held.
    EXPECT_EQ(line.Read(Stream.size()), Stream);
    ASSERT_EQ(device.EndJob(), SpoolResult::Ok);

    ASSERT_EQ(device.StartJob("Plot Job"), SpoolResult::Ok);
    ASSERT_EQ(device.Pause(), SpoolResult::Ok);
    ASSERT_EQ(device.Write(Stream), SpoolResult::Ok);
    // Aborting a held job throws its bytes away; the read below must stay empty although the same
    // stream went out in the job before.
    ASSERT_EQ(device.AbortJob(), SpoolResult::Ok);
    EXPECT_EQ(line.Read(1, std::chrono::milliseconds(100)), "");
}

TEST(SpoolDevice, WriteToALineNobodyReadsTimesOutOncePerJob) {
    PseudoTerminal line;
    ASSERT_TRUE(line.IsOpen());
    Spool::DeviceOptions options;
    options.WriteTimeout = std::chrono::milliseconds(300);
    Spool::Opened opened = Spool::OpenDevice(DeviceKind::Terminal, line.SlavePath(), options);
    ASSERT_EQ(opened.Result, SpoolResult::Ok);
    ASSERT_EQ(opened.Device->StartJob("Plot Job"), SpoolResult::Ok);

    const auto started = std::chrono::steady_clock::now();
    // 4 << 20 is 4 MiB, far more than a terminal buffers, so with no reader the write must stall.
    // The 300 ms time-out ends it, and the bound of 3 s leaves room for a slow machine.
    EXPECT_EQ(opened.Device->Write(std::string(4 << 20, 'x')), SpoolResult::TimedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));

    // One time-out per job: once a block failed, the job's later writes fail at once.
    const auto failed = std::chrono::steady_clock::now();
    // If each of these writes waited out its own time-out, the loop would take 100 times 300 ms,
    // or 30 s. The check below allows 100 ms for all of them together.
    for (int statement = 0; statement < 100; ++statement) {
        EXPECT_EQ(opened.Device->Write(std::string(2000, 'y')), SpoolResult::TimedOut);
    }
    EXPECT_EQ(opened.Device->Flush(), SpoolResult::Ok) << "nothing is held after the failure";
    EXPECT_LT(std::chrono::steady_clock::now() - failed, std::chrono::milliseconds(100));
    // EndJob succeeds even after a failed write. It is needed before the next StartJob, which is
    // refused while a job is running.
    ASSERT_EQ(opened.Device->EndJob(), SpoolResult::Ok);

    // Drains what the failed job left in the line, until 200 ms pass in silence. Without this the
    // read at the end would begin with old 'x' bytes instead of "PU;".
    line.Read(std::size_t(8) << 20, std::chrono::milliseconds(200));
    ASSERT_EQ(opened.Device->StartJob("Plot Job"), SpoolResult::Ok);
    ASSERT_EQ(opened.Device->Write("PU;"), SpoolResult::Ok);
    ASSERT_EQ(opened.Device->EndJob(), SpoolResult::Ok);
    EXPECT_EQ(line.Read(3), "PU;") << "the next job goes out";
}

// The device answers only what reached it: a reply is read after the job's held bytes went out.
TEST(SpoolDevice, AReplyIsReadAfterTheBytesWrittenBeforeIt) {
    PseudoTerminal line;
    ASSERT_TRUE(line.IsOpen());
    Spool::Opened opened = Spool::OpenDevice(DeviceKind::Terminal, line.SlavePath());
    ASSERT_EQ(opened.Result, SpoolResult::Ok);
    const std::string question = "PU;PA100,200;\x1b.A";
    std::string heard;
    // Plays the device: it answers only once the whole question has arrived. If ReadReply did not
    // first send the held bytes, no answer would come and both sides would run into their 3 s
    // wait.
    std::thread device([&] {
        heard = line.Read(question.size(), std::chrono::milliseconds(3000));
        if (heard == question) {
            line.Answer("KP500\r");
        }
    });
    ASSERT_EQ(opened.Device->StartJob("Plot Job"), SpoolResult::Ok);
    ASSERT_EQ(opened.Device->Write(question), SpoolResult::Ok);
    std::string reply;
    EXPECT_EQ(opened.Device->ReadReply(reply, 99, std::chrono::milliseconds(3000)), SpoolResult::Ok);
    // The thread writes heard, so it must have finished before heard is compared.
    device.join();
    EXPECT_EQ(heard, question);
    // The carriage return that ends the answer is not part of the reply.
    EXPECT_EQ(reply, "KP500");
}

TEST(SpoolDevice, FileDeviceAppendsEveryJob) {
    SpoolTest::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "plot.hpgl";
    Spool::Opened opened = Spool::OpenDevice(DeviceKind::File, file);
    ASSERT_EQ(opened.Result, SpoolResult::Ok);
    // The device stays open across both jobs, and the second must land behind the first instead of
    // replacing it.
    for (const char* job : {"IN;\n", "PU;\n"}) {
        ASSERT_EQ(opened.Device->StartJob("Plot Job"), SpoolResult::Ok);
        ASSERT_EQ(opened.Device->Write(job), SpoolResult::Ok);
        ASSERT_EQ(opened.Device->EndJob(), SpoolResult::Ok);
    }
    EXPECT_EQ(SpoolTest::ReadFile(file), "IN;\nPU;\n");
}

TEST(SpoolDevice, APlainFileTakesTheJobInBlocksOfItsOwnSize) {
    SpoolTest::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "plot.hpgl";
    Spool::Opened opened = Spool::OpenDevice(DeviceKind::File, file);
    ASSERT_EQ(opened.Result, SpoolResult::Ok);
    ASSERT_EQ(opened.Device->StartJob("Plot Job"), SpoolResult::Ok);
    ASSERT_EQ(opened.Device->Write(std::string(Spool::FileBlockSize - 1, 'x')), SpoolResult::Ok);
    EXPECT_EQ(std::filesystem::file_size(file), 0u) << "more than a device block, less than a file block";
    // Two bytes bring the job to FileBlockSize + 1. One full block is written and a single byte
    // stays held, which the Flush below then writes.
    ASSERT_EQ(opened.Device->Write("yz"), SpoolResult::Ok);
    EXPECT_EQ(std::filesystem::file_size(file), Spool::FileBlockSize);
    ASSERT_EQ(opened.Device->Flush(), SpoolResult::Ok);
    EXPECT_EQ(std::filesystem::file_size(file), Spool::FileBlockSize + 1);
    ASSERT_EQ(opened.Device->EndJob(), SpoolResult::Ok);
    EXPECT_EQ(SpoolTest::ReadFile(file), std::string(Spool::FileBlockSize - 1, 'x') + "yz");
}

// A pseudo-terminal carries no line of a speed: its blocks are a device's, whatever baud rate its
// settings name.
TEST(SpoolDevice, APseudoTerminalTakesTheJobInBlocksOfADevice) {
    PseudoTerminal line;
    ASSERT_TRUE(line.IsOpen());
    Spool::DeviceOptions options;
    options.Line.BaudRate = 9600;
    Spool::Opened opened = Spool::OpenDevice(DeviceKind::Terminal, line.SlavePath(), options);
    ASSERT_EQ(opened.Result, SpoolResult::Ok);
    ASSERT_EQ(opened.Device->StartJob("Plot Job"), SpoolResult::Ok);
    ASSERT_EQ(opened.Device->Write(std::string(Spool::DeviceBlockSize - 1, 'x')), SpoolResult::Ok);
    EXPECT_EQ(line.Read(1, std::chrono::milliseconds(100)), "") << "less than a block goes nowhere";
    std::string received;
    // The reader starts before the block is completed, so the line is emptied while the job
    // writes. It expects DeviceBlockSize + 1 bytes: the full block, and the one byte left over
    // that EndJob sends.
    std::thread reader([&] { received = line.Read(Spool::DeviceBlockSize + 1); });
    ASSERT_EQ(opened.Device->Write("yz"), SpoolResult::Ok);
    ASSERT_EQ(opened.Device->EndJob(), SpoolResult::Ok);
    reader.join();
    EXPECT_EQ(received, std::string(Spool::DeviceBlockSize - 1, 'x') + "yz");
}

// Opening a terminal or line printer must not leave an ordinary file behind that would then
// swallow jobs. The file kind differs: the tests above start from a path that does not exist yet.
TEST(SpoolDevice, MissingDeviceFileIsNeverCreated) {
    SpoolTest::TempFolder folder;
    for (const DeviceKind kind : {DeviceKind::Terminal, DeviceKind::LinePrinter}) {
        const std::filesystem::path device = folder.Path() / "lp0";
        EXPECT_EQ(Spool::OpenDevice(kind, device).Result, SpoolResult::NoSuchPrinter);
        EXPECT_FALSE(std::filesystem::exists(device));
    }
}

TEST(SpoolDevice, WritesNeedARunningJob) {
    SpoolTest::TempFolder folder;
    Spool::Opened opened = Spool::OpenDevice(DeviceKind::File, folder.Path() / "out");
    ASSERT_EQ(opened.Result, SpoolResult::Ok);
    EXPECT_EQ(opened.Device->Write("IN;"), SpoolResult::NoJob);
    EXPECT_EQ(opened.Device->EndJob(), SpoolResult::NoJob);
    ASSERT_EQ(opened.Device->StartJob("Plot Job"), SpoolResult::Ok);
    // A second start inside a running job is reported as JobFailed, unlike the NoJob of calls made
    // with no job at all.
    EXPECT_EQ(opened.Device->StartJob("Plot Job"), SpoolResult::JobFailed);
}

// A device with room for a few bytes at a time, each time it is writable again: the loop writes what
// it has room for, then waits until it has room again, and writes a block it has room for at once.
class NarrowDevice final : public Spool::DeviceIo {
public:
    // The room the device has now and each time it is writable again.
    explicit NarrowDevice(std::size_t room) : room_(room), left_(room) {}
    // Behaves like a non-blocking descriptor: it takes as much as fits and returns that count, and
    // with no room left it fails with EAGAIN. With 100 bytes of room, a write of 250 returns 100
    // and the next one fails.
    ssize_t Write(const char*, std::size_t count) override {
        Calls += "w";
        const std::size_t taken = std::min(count, left_);
        left_ -= taken;
        if (taken == 0) {
            errno = EAGAIN;
            return -1;
        }
        return static_cast<ssize_t>(taken);
    }
    // Waiting is what makes room again, so a loop that writes on without waiting gets nothing but
    // EAGAIN.
    int WaitWritable(std::chrono::milliseconds, bool& hungUp) override {
        Calls += "p";
        hungUp = false;
        left_ = room_;
        return 1;
    }
    void Pause(std::chrono::milliseconds) override { Calls += "z"; }
    // One letter for each call in order: w for a write, p for a wait, z for a pause.
    std::string Calls;

private:
    std::size_t room_;
    std::size_t left_;
};

TEST(DeviceWrite, WhatTheDeviceHasNoRoomForWaitsUntilItHasRoom) {
    NarrowDevice narrow(100);
    std::size_t sent = 0;
    EXPECT_EQ(Spool::WriteAll(narrow, std::string(250, 'x'), std::chrono::milliseconds(1000), sent),
              SpoolResult::Ok);
    EXPECT_EQ(sent, 250u);
    // With room for 100, the 250 bytes go out as 100, 100 and 50, with a wait between the writes.
    // A second w in a row would be a wasted call that could only fail.
    EXPECT_EQ(narrow.Calls, "wpwpw") << "no write straight after one the device cut short";
    NarrowDevice roomy(300);
    EXPECT_EQ(Spool::WriteAll(roomy, std::string(250, 'x'), std::chrono::milliseconds(1000)),
              SpoolResult::Ok);
    EXPECT_EQ(roomy.Calls, "w") << "a block the device has room for is one write";
}

// A stalled parallel printer: lp reports the descriptor writable at once, yet every write would
// block. The loop pauses between tries instead of spinning, and gives up after its time-out.
class StalledLinePrinter final : public Spool::DeviceIo {
public:
    ssize_t Write(const char*, std::size_t) override {
        ++Writes;
        errno = EAGAIN;
        return -1;
    }
    // Reports room at once, so waiting here never slows the caller down; only Pause does.
    int WaitWritable(std::chrono::milliseconds, bool& hungUp) override {
        hungUp = false;
        return 1;
    }
    // Sleeps for real besides counting, so that the time-out can run out on the clock.
    void Pause(std::chrono::milliseconds wait) override {
        Paused += wait;
        std::this_thread::sleep_for(wait);
    }
    int Writes = 0;
    std::chrono::milliseconds Paused{0};
};

TEST(DeviceWrite, AStalledPrinterIsRetriedAfterAPauseUntilTheTimeOut) {
    StalledLinePrinter printer;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Spool::WriteAll(printer, "PU;", std::chrono::milliseconds(200)), SpoolResult::TimedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    // The time-out divided by the pause gives the tries that fit into it, and two more are allowed
    // for the edges. A loop that spins would go far beyond this.
    EXPECT_LE(printer.Writes, 200 / Spool::RetryPause.count() + 2);
    // At least 150 of the 200 ms must have been spent pausing, so giving up early fails as well.
    EXPECT_GE(printer.Paused, std::chrono::milliseconds(150));
}

} // namespace
