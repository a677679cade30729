/*
 * Sends print jobs through a private CUPS server into queues that write to files, and checks the
 * bytes that come out. One server is started for the whole suite and shared through a static
 * pointer; without it each test is skipped with the reason. Each test that prints adds its own
 * queue with an output file in its temporary folder, opens it by name and then waits for the file
 * to grow, because delivery goes on after the job has ended.
 */
#include "platform/spool/SpoolCups.h"

#include "platform/spool/SpoolFileSink.h"
#include "tests/platform/spool/SpoolTestSupport.h"

#include <gtest/gtest.h>

#include <cups/cups.h>

namespace {

using Spool::SpoolResult;

class CupsQueue : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The static raw pointer takes over ownership, and TearDownTestSuite deletes it. On
        // failure it stays null and whyNot holds the text that SetUp prints.
        cupsd = SpoolTest::PrivateCupsd::Start(whyNot).release();
        if (cupsd != nullptr) {
            // Points the CUPS client library at the private server, so that jobs do not go to the
            // machine's own one.
            cupsSetServer(cupsd->Server().c_str());
        }
    }
    static void TearDownTestSuite() {
        // Null returns the library to its default server before the private one goes away.
        cupsSetServer(nullptr);
        delete cupsd;
        cupsd = nullptr;
    }
    void SetUp() override {
        if (cupsd == nullptr) {
            GTEST_SKIP() << "no private CUPS server: " << whyNot;
        }
    }

    static SpoolTest::PrivateCupsd* cupsd;
    static std::string whyNot;
    SpoolTest::TempFolder folder;
};

SpoolTest::PrivateCupsd* CupsQueue::cupsd = nullptr;
std::string CupsQueue::whyNot;

// HP-GL with bare LFs and a byte of every value, so nothing may be filtered or converted.
std::string JobBytes() {
    std::string bytes = "IN;IP0,0,4000,4000;SC0,10000,0,10000;\x1b.0;\nPU;PA0,0;\nPD;PA10000,5000;\n";
    for (int value = 0; value < 256; ++value) {
        bytes.push_back(static_cast<char>(value));
    }
    return bytes + std::string(20000, 'x') + ";SP0;\n";
}

// With held set, the whole job is written between Pause and Resume, and Resume has to come before
// EndJob.
void SendJob(Spool::Printer& printer, const std::string& bytes, bool held) {
    ASSERT_EQ(printer.StartJob("Plot Job"), SpoolResult::Ok);
    if (held) {
        ASSERT_EQ(printer.Pause(), SpoolResult::Ok);
    }
    // Pieces of 127 bytes split the job at odd places; substr shortens the last one, so 300 bytes
    // go out as 127, 127 and 46.
    for (std::size_t at = 0; at < bytes.size(); at += 127) {
        ASSERT_EQ(printer.Write(std::string_view(bytes).substr(at, 127)), SpoolResult::Ok);
    }
    if (held) {
        ASSERT_EQ(printer.Resume(), SpoolResult::Ok);
    }
    ASSERT_EQ(printer.EndJob(), SpoolResult::Ok);
}

TEST_F(CupsQueue, RawJobReachesTheDeviceAsTheSinkGetsIt) {
    const std::filesystem::path output = folder.Path() / "device.out";
    // The queue is added with an underscore but opened below with a space, so the test also covers
    // the change from printer name to queue name.
    ASSERT_EQ(cupsd->AddFileQueue("Plotter_A3", output), "");
    const std::string bytes = JobBytes();

    Spool::FileSinkSpooler sink(folder.Path() / "sink");
    {
        Spool::Opened sunk = sink.OpenPrinter("Plotter A3");
        SendJob(*sunk.Device, bytes, true);
    }
    Spool::Opened opened = Spool::OpenCupsQueue("Plotter A3");
    ASSERT_EQ(opened.Result, SpoolResult::Ok);
    SendJob(*opened.Device, bytes, true);

    ASSERT_TRUE(SpoolTest::WaitForFileSize(output, bytes.size(), std::chrono::seconds(10)));
    EXPECT_EQ(SpoolTest::ReadFile(output), SpoolTest::ReadFile(sink.JobFile(1)));
}

TEST_F(CupsQueue, AbortedJobNeverReachesTheDevice) {
    const std::filesystem::path output = folder.Path() / "aborted.out";
    ASSERT_EQ(cupsd->AddFileQueue("aborted", output), "");
    Spool::Opened opened = Spool::OpenCupsQueue("aborted");
    ASSERT_EQ(opened.Result, SpoolResult::Ok);
    ASSERT_EQ(opened.Device->StartJob("Plot Job"), SpoolResult::Ok);
    ASSERT_EQ(opened.Device->Write("IN;PU;"), SpoolResult::Ok);
    EXPECT_EQ(opened.Device->AbortJob(), SpoolResult::Ok);
    EXPECT_EQ(opened.Device->Purge(), SpoolResult::Ok);

    SendJob(*opened.Device, "PD;", false);
    // That something never arrives cannot be waited for. A second job is sent instead, and once
    // its three bytes are there, the file must hold them alone.
    ASSERT_TRUE(SpoolTest::WaitForFileSize(output, 3, std::chrono::seconds(10)));
    EXPECT_EQ(SpoolTest::ReadFile(output), "PD;");
}

TEST_F(CupsQueue, UnknownQueueIsNoPrinter) {
    EXPECT_EQ(Spool::OpenCupsQueue("No Such Queue").Result, SpoolResult::NoSuchPrinter);
}

} // namespace
