/*
 * Checks where the list of printers comes from and how one of them becomes current. The first test
 * parses configuration text, the second drives a PrinterSet whose backends come from a recording
 * factory. The last two belong together: one copies this program into a temporary tree and starts
 * it there, and the copy runs only the probe, which reports through a file named in an environment
 * variable.
 */
#include "platform/printer/Printers.h"

#include "platform/error/AppError.h"
#include "platform/printer/RecordingBackend.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

TEST(Printers, MachinePdfPrintersAreReadAndOtherDevicesPassedOver) {
    std::istringstream ini("[Printers]\r\n"
                           "Office PDF=pdf:/var/spool/norvane pdf\n"
                           "Plotter A3=tty:/dev/ttyUSB0\n"
                           "Empty=pdf:\n"
                           "=pdf:/tmp\n"
                           "[Other]\nX=pdf:/tmp\n");
    // Only the first entry is kept: the others have another kind of device, no folder, no name or
    // a different section. The header is recognised despite its carriage return, and the space
    // inside the folder name survives.
    const std::vector<Printer::PrinterInfo> printers = Printer::ReadPdfPrinters(ini);
    ASSERT_EQ(printers.size(), 1U);
    EXPECT_EQ(printers[0].DeviceName, "Office PDF");
    EXPECT_EQ(printers[0].Folder, "/var/spool/norvane pdf");
    // A4 is 210 mm wide: 210 / 25.4 * 1440 = 11905.5 twips.
    EXPECT_NEAR(printers[0].PaperWidth, 11905.5, 0.1);
}

TEST(Printers, CurrentPrinterByExactNameWithAFreshObject) {
    auto recording = std::make_shared<Printer::Recording>();
    Printer::PrinterSet set(
        {{"A", Printer::PrinterKind::PdfFolder, "/a"}, {"B", Printer::PrinterKind::PdfFolder, "/b"}},
        "missing", [recording](const Printer::PrinterInfo& printer) {
            // Overwritten at each call, so it names the printer whose backend was made last.
            recording->PrinterName = printer.DeviceName;
            return std::make_unique<Printer::RecordingBackend>(recording);
        });
    // The preferred name is not in the list, so the first printer becomes current.
    EXPECT_EQ(set.CurrentName(), "A");
    set.Doc().SetCopies(4);
    set.Doc().Line(0, 0, 1, 1);
    set.SetCurrent("B");
    EXPECT_EQ(set.Doc().Copies(), 1);
    EXPECT_EQ(recording->PrinterName, "B");
    // The document left open on A is discarded.
    EXPECT_EQ(recording->Count("AbortDocument"), 1);
    // Names are matched with their case, and a refused name leaves the current printer as it was.
    EXPECT_THROW(set.SetCurrent("b"), AppError);
    EXPECT_EQ(set.CurrentName(), "B");

    // An empty set can be built and asked for its name; only asking for a document raises the
    // error.
    Printer::PrinterSet none({}, "", Printer::RealBackend);
    EXPECT_EQ(none.CurrentName(), "");
    EXPECT_THROW(none.Doc(), AppError);
}

// The child of the next test: started by a relative path, it changes folder and writes the names
// of the printers it finds.
TEST(Printers, ProbeOfTheProgramStartedByARelativePath) {
    const char* out = std::getenv("NORVANE_PRINTERS_PROBE");
    if (out == nullptr)
        GTEST_SKIP() << "run by the test below";
    // Done before the printers are first asked for, so that "./program" no longer leads to the
    // program from the current folder.
    ASSERT_EQ(chdir("/"), 0);
    std::ofstream names(out);
    for (const Printer::PrinterInfo& printer : Printer::Printers().Printers())
        names << printer.DeviceName << "\n";
}

// machine.ini's printers are found beside the program however it was started: a copy of this test
// program in bin/ of a temporary tree, started as ./program from bin/, finds etc/norvane/machine.ini.
TEST(Printers, MachinePrintersAreFoundWhenTheProgramIsStartedByARelativePath) {
    char pattern[] = "/tmp/norvane-relative-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path tree = pattern;
    std::filesystem::create_directories(tree / "bin");
    std::filesystem::create_directories(tree / "etc" / "norvane");
    std::filesystem::copy_file("/proc/self/exe", tree / "bin" / "program");
    std::filesystem::permissions(tree / "bin" / "program", std::filesystem::perms::owner_all);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the child reads it.
    std::ofstream(tree / "etc" / "norvane" / "machine.ini")
        << "[Printers]\nProbe PDF=pdf:" << tree.string() << "\n";
    const std::string names = (tree / "names.txt").string();
    const std::filesystem::path here = std::filesystem::current_path();
    const char* configured = std::getenv("NORVANE_MACHINE_CONFIG");
    const std::string saved = configured ? configured : "";
    // The child inherits the environment, so this setting must be gone before it starts.
    unsetenv("NORVANE_MACHINE_CONFIG");
    setenv("NORVANE_PRINTERS_PROBE", names.c_str(), 1);
    std::filesystem::current_path(tree / "bin");
    const bool ran = TestSupport::RunProgram(
        "./program", {"--gtest_filter=Printers.ProbeOfTheProgramStartedByARelativePath"});
    // Folder and environment are put back before anything is checked, and the checks below are not
    // fatal, so the tree is removed even when one fails.
    std::filesystem::current_path(here);
    unsetenv("NORVANE_PRINTERS_PROBE");
    if (!saved.empty())
        setenv("NORVANE_MACHINE_CONFIG", saved.c_str(), 1);
    EXPECT_TRUE(ran);
    std::ifstream in(names);
    const std::string found((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A probe that skipped itself would also end without failure, so the name in the file is the
    // real proof.
    EXPECT_NE(found.find("Probe PDF\n"), std::string::npos) << found;
    std::filesystem::remove_all(tree);
}

} // namespace
