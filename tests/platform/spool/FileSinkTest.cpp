/*
 * Checks the spooler that writes jobs to files instead of a device, then the system spooler that
 * finds its printers in a configuration file, and the rule that turns printer names into CUPS
 * queue names. The sink numbers its jobs from 1 and appends a line to an event log for each call,
 * so a test can compare both the bytes and the order of calls. Its printer has to be closed before
 * the complete log is read.
 */
#include "platform/spool/SpoolFileSink.h"

#include "platform/spool/SpoolCups.h"
#include "platform/spool/SystemSpooler.h"
#include "tests/platform/spool/SpoolTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Spool::SpoolResult;

TEST(FileSink, OneFilePerJobAndAnEventLog) {
    SpoolTest::TempFolder folder;
    Spool::FileSinkSpooler sink(folder.Path());
    {
        // The printer lives only inside this block. Leaving it writes the close line that the
        // expected log ends with.
        Spool::Opened opened = sink.OpenPrinter("Plotter A3");
        ASSERT_EQ(opened.Result, SpoolResult::Ok);
        Spool::Printer& printer = *opened.Device;
        ASSERT_EQ(printer.StartJob("Plot Job"), SpoolResult::Ok);
        ASSERT_EQ(printer.Pause(), SpoolResult::Ok);
        ASSERT_EQ(printer.Write("IN;"), SpoolResult::Ok);
        ASSERT_EQ(printer.Resume(), SpoolResult::Ok);
        ASSERT_EQ(printer.EndJob(), SpoolResult::Ok);
        ASSERT_EQ(printer.StartJob("Plot Job"), SpoolResult::Ok);
        EXPECT_EQ(printer.JobId(), 2u);
        ASSERT_EQ(printer.Write("PU;"), SpoolResult::Ok);
        ASSERT_EQ(printer.AbortJob(), SpoolResult::Ok);
        ASSERT_EQ(printer.Purge(), SpoolResult::Ok);
    }
    EXPECT_EQ(SpoolTest::ReadFile(sink.JobFile(1)), "IN;");
    // The sink keeps the bytes of an aborted job, and that job uses up number 2.
    EXPECT_EQ(SpoolTest::ReadFile(sink.JobFile(2)), "PU;");
    // Fields are separated by tabs. A start line carries the job number and title, a write line
    // the number of bytes: "IN;" gives 3.
    EXPECT_EQ(SpoolTest::ReadFile(sink.EventLog()),
              "Plotter A3\topen\nPlotter A3\tstart\t1\tPlot Job\nPlotter A3\tpause\nPlotter A3\twrite\t3\n"
              "Plotter A3\tresume\nPlotter A3\tend\nPlotter A3\tstart\t2\tPlot Job\nPlotter A3\twrite\t3\n"
              "Plotter A3\tabort\nPlotter A3\tpurge\nPlotter A3\tclose\n");
}

TEST(FileSink, RefusedPrintersAndPortsAreNotFound) {
    SpoolTest::TempFolder folder;
    // With both flags false the sink refuses printers as well as ports.
    Spool::FileSinkSpooler sink(folder.Path(), false, false);
    EXPECT_EQ(sink.OpenPrinter("Plotter A3").Result, SpoolResult::NoSuchPrinter);
    EXPECT_EQ(sink.OpenPort("COM1:").Result, SpoolResult::NoSuchPrinter);
}

TEST(SystemSpooler, OpensThePrinterMachineIniNames) {
    SpoolTest::TempFolder folder;
    const std::filesystem::path output = folder.Path() / "plot.hpgl";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the spooler can look for it.
    std::ofstream(folder.Path() / "machine.ini")
        << "[Printers]\nTest Plotter=file:" << output.string() << "\n";
    // The variable belongs to the whole process, hence the unsetenv at the end.
    setenv("NORVANE_MACHINE_CONFIG", (folder.Path() / "machine.ini").c_str(), 1);

    Spool::SystemSpooler spooler;
    Spool::Opened opened = spooler.OpenPrinter("Test Plotter");
    ASSERT_EQ(opened.Result, SpoolResult::Ok);
    ASSERT_EQ(opened.Device->StartJob("Plot Job"), SpoolResult::Ok);
    ASSERT_EQ(opened.Device->Write("IN;\n"), SpoolResult::Ok);
    ASSERT_EQ(opened.Device->EndJob(), SpoolResult::Ok);
    EXPECT_EQ(SpoolTest::ReadFile(output), "IN;\n");
    EXPECT_EQ(spooler.OpenPort("PRN:").Result, SpoolResult::NoSuchPrinter);
    unsetenv("NORVANE_MACHINE_CONFIG");
}

// Each refused character, be it a space, tab, slash, quote, # or ?, becomes one underscore, so the
// length stays the same. Different names can therefore meet in one queue name.
TEST(CupsQueueName, ReplacesWhatCupsRefuses) {
    EXPECT_EQ(Spool::QueueNameOf("Plotter A3 COM2"), "Plotter_A3_COM2");
    EXPECT_EQ(Spool::QueueNameOf("a/b\\c#d?e'f\"g\th"), "a_b_c_d_e_f_g_h");
    EXPECT_EQ(Spool::QueueNameOf("Scriber"), "Scriber");
}

} // namespace
