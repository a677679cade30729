// The bodies behind the exports: job control, settings and drawing against the spool file sink,
// with a recorded device clock and a device list of the test's own.

#include "plotlib/exports/JobControl.h"

#include "platform/spool/Spool.h"
#include "platform/spool/SpoolFileSink.h"
#include "plotlib/device/DeviceList.h"
#include "plotlib/device/DeviceProfiles.h"
#include "plotlib/device/LibraryState.h"
#include "plotlib/device/PlotChannel.h"
#include "plotlib/device/UsbLibraryPort.h"
#include "plotlib/engine/HostGlue.h"
#include "plotlib/engine/HpglWriter.h"
#include "plotlib/engine/PlotterFonts.h"
#include "plotlib/exports/DeviceCalls.h"
#include "plotlib/exports/DeviceSettings.h"
#include "plotlib/exports/DrawingCalls.h"
#include "plotlib/exports/LibraryWiring.h"
#include "plotlib/exports/PlotState.h"
#include "plotlib/exports/TextCalls.h"
#include "tests/platform/spool/SpoolTestSupport.h"
#include "tests/plotlib/device/ChannelTestSupport.h"
#include "tests/plotlib/engine/DrawingSession.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr uint16_t ToolKindPen = 1;
constexpr uint16_t ToolKindEngraving = 2;
// The device list stores its own list type, a value apart from the type number that
// InitialisePlotter takes. Both constants go into a list entry only.
constexpr uint16_t ListTypeOfType3 = 0;
constexpr uint16_t ListTypeOfType9 = 6;

// Runs each test on freshly reset library state, which is process-wide, with output going to
// numbered job files in a temporary folder. The helpers open a device, the test calls the exports'
// bodies, then checks LastJob, PlotState or the sleeps recorded by clock_.
class JobControlTest : public testing::Test {
protected:
    void SetUp() override {
        ChannelTest::ResetDeviceLayer();
        PlotState() = PlotStateRecord{};
        LibraryWiring::WireLibrary();
        // Reports the count already in the list, so an enumeration keeps the entries a test has
        // put there. The unary plus turns the lambda into a plain function pointer.
        SetDeviceEnumerator(+[]() -> int32_t { return DeviceList().DeviceCount; });
        Engine::PlotterFonts::SetLibraryFolder(NORVANE_BIN_DIR);
        Engine::Testing::ForgetTextStyle();
        HpglWriter::ResetHpglOutput();
        // The sink needs the folder's path, so it is built here, and it must exist before
        // SetCurrent receives its address.
        sink_.emplace(folder_.Path());
        Spool::SetCurrent(&*sink_);
        SetDeviceClock(&clock_);
    }
    void TearDown() override {
        ChannelTest::ResetDeviceLayer();
        SetDeviceEnumerator(nullptr);
    }

    // Initialises the device-list entry 0, a device on COM1 with that list type and tool kind.
    void OpenListedDevice(uint16_t listType, uint16_t toolKind, uint16_t profileIndex = 0) {
        PlotterListEntry entry = ChannelTest::Entry("Plotter A3", "COM1:", 0, listType);
        entry.ToolKind = toolKind;
        entry.ProfileIndex = profileIndex;
        ChannelTest::SetDeviceList({entry});
        // Type -1 with number 0 selects by position in the device list; OpenPenPlotter passes a
        // type and a port number instead and needs no list.
        int32_t type = -1;
        int32_t kind = 0;
        int32_t number = 0;
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(DeviceCalls::InitialisePlotter(type, kind, number), 0);
    }

    void OpenPenPlotter() {
        int32_t type = 1;
        int32_t kind = 0;
        int32_t number = 1;
        ASSERT_EQ(DeviceCalls::InitialisePlotter(type, kind, number), 0);
    }

    // Counts up from job 1 to the first number without a file and returns the content of the one
    // before: with jobs 1 and 2 present, that of job 2. The result is empty both when there is no
    // job and when the last one holds no bytes.
    std::string LastJob() const {
        std::string last;
        for (uint32_t job = 1; std::filesystem::exists(sink_->JobFile(job)); ++job) {
            last = SpoolTest::ReadFile(sink_->JobFile(job));
        }
        return last;
    }

    // Members are destroyed in reverse order, so the folder outlives the sink that writes into it.
    SpoolTest::TempFolder folder_;
    std::optional<Spool::FileSinkSpooler> sink_;
    ChannelTest::RecordingClock clock_;
};

// Both resume tests expect this at the start of the resumed job, the one with the pen tool as
// well.
constexpr char EngraverHeader[] = "IN;IP0,0,4000,4000;SC0,10000,0,10000;\x1b.0;";

// The rotation speed is set before the immersion speed, yet the expected job has them the other
// way round: the order comes from ResumePlot, not from the order of the setters.
TEST_F(JobControlTest, ResumeOnAnEngraverSendsTheImmersionSpeedBeforeTheSpindleSpeed) {
    OpenListedDevice(ListTypeOfType9, ToolKindEngraving);
    ASSERT_EQ(DeviceSettings::SetRotationSpeed(200), 0);
    ASSERT_EQ(DeviceSettings::SetImmersionSpeed(50), 0);
    ASSERT_EQ(DeviceSettings::SetSpeed(120), 0);
    ASSERT_EQ(JobControl::EndPlotJobSequence(), 0);
    ASSERT_EQ(JobControl::ResumePlot(), 0);
    // The speed is written in tenths, 120 as VS12.0, while the other two keep their value and only
    // gain a decimal: 50 gives 50.0 and 200 gives 200.0.
    EXPECT_EQ(LastJob(), std::string(EngraverHeader) + ";\nVS12.0;SP0;\n;\n_G2,50.0;\n;\n_G1,200.0;\n");
    EXPECT_EQ(PlotState().NewPagePending, 1);
}

// The pen chosen before the job ended must survive in the plot state, as the resumed job has to
// name it again. The comparison is exact, so no speed commands may follow the header here.
TEST_F(JobControlTest, ResumeOnAPenPlotterSelectsThePenAgain) {
    OpenListedDevice(ListTypeOfType3, ToolKindPen);
    ASSERT_EQ(DeviceSettings::SelectPen(2), 0);
    ASSERT_EQ(JobControl::EndPlotJobSequence(), 0);
    ASSERT_EQ(JobControl::ResumePlot(), 0);
    EXPECT_EQ(LastJob(), std::string(EngraverHeader) + ";\nSP2;");
    EXPECT_EQ(PlotState().SelectedPen, 2);
}

// LastJob shows only the newest job, so what the first selection wrote before the page change does
// not count.
TEST_F(JobControlTest, SelectingTheCurrentPenWritesNothingButStartsTheJob) {
    OpenPenPlotter();
    ASSERT_EQ(DeviceSettings::SelectPen(3), 0);
    ASSERT_EQ(JobControl::NewPage(), 0);
    ASSERT_EQ(DeviceSettings::SelectPen(3), 0);
    EXPECT_EQ(LastJob(), "");
}

TEST_F(JobControlTest, TheFirstDrawingAfterANewPageWaitsOnce) {
    OpenPenPlotter();
    ASSERT_EQ(JobControl::NewPage(), 0);
    ASSERT_EQ(DrawingCalls::PlotLine(0, 0, 1000, 1000), 0);
    ASSERT_EQ(DrawingCalls::PlotLine(0, 0, 1000, 1000), 0);
    // The braces make a vector with the single element 500, not 500 elements. It therefore checks
    // the length of the wait and also that the second line added none.
    EXPECT_EQ(clock_.Sleeps, std::vector<uint32_t>{500});
}

// The third argument of PlotSegment decides the pen's state afterwards: 0 leaves it down, 1 lifts
// it. PlotStep has no such argument and must leave the lowered pen down.
TEST_F(JobControlTest, AStepAfterASegmentThatKeptThePenDownDrawsWithIt) {
    OpenPenPlotter();
    ASSERT_EQ(DrawingCalls::PlotSegment(1000, 1000, 0), 0);
    EXPECT_EQ(PlotState().PenState, PenStateDown);
    ASSERT_EQ(DrawingCalls::PlotStep(1000, 0), 0);
    EXPECT_EQ(PlotState().PenState, PenStateDown);
    ASSERT_EQ(DrawingCalls::PlotSegment(2000, 1000, 1), 0);
    EXPECT_EQ(PlotState().PenState, PenStateUp);
}

TEST_F(JobControlTest, AbortWaitsForADeviceWithAnOemShortCode) {
    uint16_t oemProfile = 0;
    // Looks up the first row with a code rather than fixing an index, so the table may be
    // reordered. The loop has no upper bound and relies on at least one such row.
    while (DeviceProfiles[oemProfile].OemShortCode[0] == '\0') {
        ++oemProfile;
    }
    OpenListedDevice(ListTypeOfType9, ToolKindEngraving, oemProfile);
    EXPECT_EQ(JobControl::AbortPlot(), 0);
    EXPECT_EQ(clock_.Sleeps, std::vector<uint32_t>{JobControl::AbortSettleMs});
    EXPECT_EQ(PlotState().SelectedPen, 0);
}

TEST_F(JobControlTest, AbortReturnsAtOnceWithoutAnOemShortCode) {
    OpenListedDevice(ListTypeOfType9, ToolKindEngraving);
    // Row 0 is the helper's default profile. If it ever gained a code, this check would point to
    // the changed table rather than to the abort.
    ASSERT_EQ(DeviceProfiles[0].OemShortCode[0], '\0');
    EXPECT_EQ(JobControl::AbortPlot(), 0);
    EXPECT_TRUE(clock_.Sleeps.empty());
    EXPECT_EQ(LastJob(), "\x1b.K:");
}

// Stands in for the USB access library: the calls that return a result report success, and no
// output goes anywhere.
class QuietUsbLibrary final : public UsbLibraryPort {
public:
    int32_t Open(const PlotterListEntry&, uint32_t& handle) override {
        handle = 1;
        return 0;
    }
    int32_t WriteTempFile(std::string_view) override { return 0; }
    int32_t TransferTempFile() override { return 0; }
    void Close() override {}
    void AbortOutput() override {}
};

// A device of the USB access library has no profile row: the row its entry's index names is never
// read, even one with an OEM code, so the abort does not wait for it.
TEST_F(JobControlTest, AbortOnAUsbLibraryDeviceReadsNoProfileRow) {
    uint16_t oemProfile = 0;
    while (DeviceProfiles[oemProfile].OemShortCode[0] == '\0') {
        ++oemProfile;
    }
    QuietUsbLibrary usb;
    SetUsbLibraryPort(&usb);
    // The entry is built by hand because OpenListedDevice always makes a COM1 device.
    PlotterListEntry entry = ChannelTest::Entry("KP500 A3", "", PortKindUsbLibrary, ListTypeOfType9);
    entry.ProfileIndex = oemProfile;
    ChannelTest::SetDeviceList({entry});
    int32_t type = -1;
    int32_t kind = 0;
    int32_t number = 0;
    ASSERT_EQ(DeviceCalls::InitialisePlotter(type, kind, number), 0);
    EXPECT_EQ(JobControl::AbortPlot(), 0);
    EXPECT_TRUE(clock_.Sleeps.empty());
    // The port is a local object and TearDown runs after it is gone, so the pointer is withdrawn
    // here.
    SetUsbLibraryPort(nullptr);
}

// A printer whose job cannot start: the initialisation fails and leaves the library uninitialised.
class RefusingPrinter final : public Spool::Printer {
public:
    Spool::SpoolResult StartJob(std::string_view) override { return Spool::SpoolResult::JobFailed; }
    uint32_t JobId() const override { return 0; }
    Spool::SpoolResult Write(std::string_view) override { return Spool::SpoolResult::NoJob; }
    Spool::SpoolResult Pause() override { return Spool::SpoolResult::NoJob; }
    Spool::SpoolResult Resume() override { return Spool::SpoolResult::NoJob; }
    Spool::SpoolResult EndJob() override { return Spool::SpoolResult::NoJob; }
    Spool::SpoolResult AbortJob() override { return Spool::SpoolResult::Ok; }
    Spool::SpoolResult Purge() override { return Spool::SpoolResult::Ok; }
};

// Opening the printer succeeds, so the failure comes from StartJob and not from the opening.
class RefusingSpooler final : public Spool::Spooler {
public:
    Spool::Opened OpenPrinter(std::string_view) override {
        return {std::make_unique<RefusingPrinter>(), Spool::SpoolResult::Ok};
    }
    Spool::Opened OpenPort(std::string_view) override { return {}; }
};

// The library is first initialised successfully, so the second call has to clear a flag that was
// already set. Drawing then returns -5, the same result as before any initialisation.
TEST_F(JobControlTest, AnInitialisationWhoseJobCannotStartLeavesTheLibraryUninitialised) {
    OpenPenPlotter();
    RefusingSpooler refusing;
    Spool::SetCurrent(&refusing);
    int32_t type = 3;
    int32_t kind = 0;
    int32_t number = 4;
    EXPECT_EQ(DeviceCalls::InitialisePlotter(type, kind, number), -4);
    EXPECT_EQ(Library().PlotterInitialised, 0);
    EXPECT_EQ(DrawingCalls::PlotLine(0, 0, 1000, 1000), -5);
    // The refusing spooler ends with this test body, before TearDown, so the sink is made current
    // again first.
    Spool::SetCurrent(&*sink_);
}

TEST_F(JobControlTest, JobControlBeforeInitialisationIsRefused) {
    EXPECT_EQ(JobControl::ResumePlot(), -5);
    EXPECT_EQ(JobControl::SetOutputMode(1), -5);
    EXPECT_EQ(JobControl::AbortPlot(), -5);
    EXPECT_EQ(JobControl::NewPage(), -5);
    EXPECT_EQ(LastJob(), "");
}

TEST_F(JobControlTest, DirectOutputEndsTheJobAfterEveryExport) {
    OpenPenPlotter();
    ASSERT_EQ(JobControl::SetOutputMode(1), 0);
    ASSERT_EQ(DrawingCalls::PlotLine(0, 0, 1000, 0), 0);
    ASSERT_EQ(DrawingCalls::PlotLine(0, 0, 0, 1000), 0);
    // Jobs are numbered from 1, so a third file shows that earlier jobs were ended between the
    // calls.
    EXPECT_TRUE(std::filesystem::exists(sink_->JobFile(3)));
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(SpoolTest::ReadFile(sink_->JobFile(3)).rfind(";ST8;", 0), 0u);
}

// The character controls of a text reach the renderer: a measuring mark (21, circle, 5 mm) draws
// a circle where the blank it used to become drew nothing. Only the bytes that would end the text
// statement become blanks, so a text cannot start statements of its own.
TEST_F(JobControlTest, CharacterControlsOfATextReachTheRenderer) {
    OpenPenPlotter();
    // With direct output each text ends up in a job of its own, so LastJob, read straight after
    // each call, holds the strokes of that text alone.
    ASSERT_EQ(JobControl::SetOutputMode(1), 0);
    // The literal is split because a hexadecimal escape takes every hex digit that follows:
    // unsplit, "c0050" would become part of the escape.
    ASSERT_EQ(TextCalls::PlotText("A\x15"
                                  "c0050",
                                  "HP_2", 35, 100, 10000, 10000, 0, false),
              0);
    const std::vector<Stroke> marked = PenDownStrokes(LastJob());
    ASSERT_EQ(TextCalls::PlotText("A c0050", "HP_2", 35, 100, 10000, 10000, 0, false), 0);
    const std::vector<Stroke> blank = PenDownStrokes(LastJob());
    ASSERT_FALSE(marked.empty());
    // The mark follows the A, so its circle is the last stroke. A diameter of 5 mm is 500 units of
    // 0.01 mm, with 0.1 mm of tolerance.
    const ::Box circle = StrokeBox({marked.back()});
    EXPECT_NEAR(circle.Right - circle.Left, 500, 10);
    EXPECT_NEAR(circle.Top - circle.Bottom, 500, 10);
    EXPECT_LT(marked.size(), blank.size()); // A and the circle, not the five glyphs of "c0050"

    const int32_t guarded = TextCalls::MeasureText("AB\rP3\rBX100Y100", "HP_2", 35, 100, false);
    // Without this check, two calls failing with the same error code would pass as equal lengths.
    EXPECT_GT(guarded, 0);
    EXPECT_EQ(guarded, TextCalls::MeasureText("AB P3 BX100Y100", "HP_2", 35, 100, false));
}

} // namespace
