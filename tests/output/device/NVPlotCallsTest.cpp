// Choosing, opening and forgetting a device, and its fixture codes, through the scripted library.

#include "output/device/NVPlotCalls.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "output/device/DeviceList.h"
#include "shell/ProgramGlobals.h"
#include "tests/output/device/DeviceRoadFixture.h"
#include "tests/plotbinding/ScriptedPlot.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// The device road on the scripted plotter library, its log and scripts empty.
class ScriptedRoad : public DeviceRoadFixture {
protected:
    // The script and the log are shared by the whole program, so calls left from an earlier test
    // would show up in this one's log.
    ScriptedRoad() { ScriptedPlot::Reset(); }
};

// One line of the library's device list: position, name, serial number, type code, kind and one
// more number, ended by a line feed. The type code is 3 or 6 in these lines, and the kind is 1 for
// the plotters and 2 for the engraver.
constexpr char KP3[] = "0;KP500 A3;QS1;3;1;5\n";
constexpr char KP4[] = "1;KP300 A4;QS2;6;1;1\n";
constexpr char KE3[] = "2;KE300 A3;QS3;3;2;4\n";

class SelectPlotterTest : public ScriptedRoad {
protected:
    // The result is written to the global CurrentPlotter, which the tests then read. Type, kind
    // and mask of -1 set no restriction.
    bool Select(int32_t type, int32_t kind, int32_t mask, bool askFirst = false) {
        return NVPlotCalls::SelectPlotter(type, kind, mask, CurrentPlotter, askFirst);
    }
};

TEST_F(SelectPlotterTest, OneDeviceIsTakenWithoutTheDialog) {
    ScriptedPlot::Text("PlotterListe_anzeigen", KP3);
    ASSERT_TRUE(Select(30, 1, -1));
    EXPECT_EQ(CurrentPlotter, (PlotterInfo{0, "KP500 A3", "QS1", 3, 1, 5}));
    EXPECT_TRUE(chooser->shown.empty());
    // The list is refreshed before it is read. The type and kind asked for go to the library
    // unchanged, followed by the buffer size of 1024.
    EXPECT_EQ(ScriptedPlot::Log(),
              (Strings{"Plotterliste_aktualisieren = 1", "PlotterListe_anzeigen 30 1 -1 1024 = 1"}));
}

TEST_F(SelectPlotterTest, SeveralDevicesAreOfferedInListOrder) {
    ScriptedPlot::Text("PlotterListe_anzeigen", std::string(KP3) + KP4 + KE3);
    chooser->answers = {3};
    ASSERT_TRUE(Select(-1, -1, -1));
    EXPECT_EQ(chooser->shown, (std::vector<Strings>{{"KP500 A3", "KP300 A4", "KE300 A3"}}));
    EXPECT_EQ(CurrentPlotter.PrinterName, "KE300 A3") << "the third entry is element 2";
    EXPECT_EQ(CurrentPlotter.Index, 2);
}

// Among several devices the dialog opens on the first of the kind the project works with.
TEST_F(SelectPlotterTest, TheFirstDeviceOfTheProjectsKindIsProposed) {
    struct Case {
        const char* deviceType;
        std::string list;
        std::size_t proposed;
    };
    // Engraver types, Rizavura D3 among them, look for kind 2 and plotter types for kind 1. With
    // KP3, KP4 and KE3 the first of kind 2 is entry 2. If the list has no device of the kind, or
    // the type is a printer or empty, the dialog opens on entry 0.
    const Case cases[] = {
        {"Engraver A4", std::string(KP3) + KP4 + KE3, 2}, {"Rizavura D3", std::string(KP3) + KE3, 1},
        {"Plotter A3", std::string(KE3) + KP4, 1},        {"Engraver E2", std::string(KP3) + KP4, 0},
        {"Printer A4", std::string(KE3) + KP3, 0},        {"", std::string(KE3) + KP3, 0},
    };
    for (const Case& c : cases) {
        DeviceState.CurrentDeviceType = c.deviceType;
        ScriptedPlot::Reset();
        ScriptedPlot::Text("PlotterListe_anzeigen", c.list);
        chooser->answers = {1};
        // The chooser outlives the loop and adds to its record at every opening, so the earlier
        // proposals have to go before the comparison.
        chooser->proposed.clear();
        ASSERT_TRUE(Select(-1, -1, -1)) << c.deviceType;
        EXPECT_EQ(chooser->proposed, std::vector<std::size_t>{c.proposed}) << c.deviceType;
    }
    DeviceState.CurrentDeviceType.clear();
}

TEST_F(SelectPlotterTest, CancelledDialogLeavesThePlotter) {
    ScriptedPlot::Text("PlotterListe_anzeigen", std::string(KP3) + KP4);
    const PlotterInfo before = CurrentPlotter;
    // No answer is queued, and the scripted dialog then returns 0, which stands for Cancel.
    EXPECT_FALSE(Select(-1, -1, -1));
    EXPECT_EQ(CurrentPlotter, before);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SelectPlotterTest, TheA4ClassAsksTheA3ClassSecond) {
    // Two texts for the same call answer it in turn: the first query, for type 60, gets KP4 and
    // the second, for type 30, gets KP3. The dialog shows them joined in that order.
    ScriptedPlot::Text("PlotterListe_anzeigen", KP4);
    ScriptedPlot::Text("PlotterListe_anzeigen", KP3);
    chooser->answers = {2};
    ASSERT_TRUE(Select(60, 1, -1));
    EXPECT_EQ(chooser->shown, (std::vector<Strings>{{"KP300 A4", "KP500 A3"}}));
    EXPECT_EQ(CurrentPlotter.PrinterName, "KP500 A3");
    // Entry 2 of the log is the second list query, after the refresh and the first query.
    EXPECT_EQ(ScriptedPlot::Log()[2], "PlotterListe_anzeigen 30 1 -1 1024 = 1");
}

TEST_F(SelectPlotterTest, FixtureMaskMarksOtherTypesButStillListsThem) {
    ScriptedPlot::Text("PlotterListe_anzeigen", std::string("0;KB100;QS9;7;1;5\n") + KP3 + KE3);
    chooser->answers = {1};
    // Under the mask of 5 the type-7 device gets index -1. It stays in the dialog, and choosing it
    // still returns true, so a caller cannot take a true result as proof of a usable index.
    ASSERT_TRUE(Select(-1, -1, 5));
    EXPECT_EQ(chooser->shown.front().size(), 3u);
    EXPECT_EQ(CurrentPlotter.PrinterName, "KB100");
    EXPECT_EQ(CurrentPlotter.Index, -1) << "an unusable entry keeps its mark";
}

TEST_F(SelectPlotterTest, FixtureMaskTakesTheOnlyUsableOne) {
    ScriptedPlot::Text("PlotterListe_anzeigen", std::string("0;KB100;QS9;7;1;5\n") + KP4);
    // The list holds two devices, but only one is usable under the mask, and it is taken without
    // the dialog.
    ASSERT_TRUE(Select(-1, -1, 5));
    EXPECT_EQ(CurrentPlotter.PrinterName, "KP300 A4");
    EXPECT_TRUE(chooser->shown.empty());
}

TEST_F(SelectPlotterTest, NoDeviceCases) {
    const struct {
        const char* name;
        std::string list;
        int32_t type;
        int32_t mask;
        bool askFirst;
        Strings boxes;
    } cases[] = {
        {"nothing enumerated", "", -1, -1, false, {"msg117"}},
        {"nothing enumerated, quiet", "", -1, -1, true, {}},
        {"lone type-7 device under the fixture mask", "0;KB100;QS9;7;1;5\n", 3, 5, false, {"msg117"}},
        {"the lone type-7 device, quiet", "0;KB100;QS9;7;1;5\n", 3, 5, true, {"msg011"}},
    };
    for (const auto& c : cases) {
        ScriptedPlot::Reset();
        dialogs.messageBox->Then(Messages::IdYes);
        // Boxes collects over the whole test, so a case looks only at those added since this
        // count.
        const size_t before = Boxes().size();
        if (!c.list.empty())
            ScriptedPlot::Text("PlotterListe_anzeigen", c.list);
        EXPECT_FALSE(Select(c.type, 1, c.mask, c.askFirst)) << c.name;
        Strings shown;
        for (size_t i = before; i < Boxes().size(); ++i)
            shown.push_back(Boxes()[i].text);
        EXPECT_EQ(shown, c.boxes) << c.name;
    }
}

TEST_F(SelectPlotterTest, FiltersWithoutDevicesEndWithNoDeviceFound) {
    for (const int32_t filter : {10, 0}) {
        ScriptedPlot::Reset();
        // The refresh reports two devices, but the list for the filter is empty. The message
        // therefore depends on the filtered list and not on the number enumerated.
        ScriptedPlot::Result("Plotterliste_aktualisieren", 0, 2);
        ScriptedPlot::Result("PlotterListe_anzeigen", 0, 0);
        EXPECT_FALSE(Select(filter, 2, -1));
    }
    EXPECT_EQ(BoxTexts(), (Strings{"msg117", "msg117"}));
}

TEST_F(SelectPlotterTest, AskFirstComesAfterTheListAndNoDeclines) {
    // The last field is no number, so reading the line would fail silently. The question appears
    // all the same, which shows that it comes before the parsing.
    ScriptedPlot::Text("PlotterListe_anzeigen", "0;KP500 A3;QS1;3;1;x\n");
    dialogs.messageBox->Then(Messages::IdNo);
    EXPECT_FALSE(Select(3, 1, 5, true));
    EXPECT_EQ(BoxTexts(), (Strings{"msg011"})) << "asked before the bad line is read";
    EXPECT_EQ(ScriptedPlot::Calls(), (Strings{"Plotterliste_aktualisieren", "PlotterListe_anzeigen"}));
}

TEST_F(SelectPlotterTest, UnreadableListsGiveFalseWithoutAMessage) {
    const std::string longName(1100, 'N');
    const struct {
        const char* name;
        std::string list;
    } cases[] = {
        {"a list of 1024 characters or more", "0;" + longName + ";QS1;3;1;5\n"},
        {"a number field that is not a number", "0;KP500;QS1;A3;1;5\n"},
        {"a missing separator", "0;KP500;QS1;3;1\n"},
        {"a count beyond the text", ""},
    };
    for (const auto& c : cases) {
        ScriptedPlot::Reset();
        // A device count of 1 lets the road go on to the list, where the failure under test lies.
        ScriptedPlot::Result("Plotterliste_aktualisieren", 0, 1);
        ScriptedPlot::Text("PlotterListe_anzeigen", c.list);
        // The last case claims two devices but delivers no text, so the reader runs out of lines.
        if (c.list.empty())
            ScriptedPlot::Result("PlotterListe_anzeigen", 0, 2);
        const PlotterInfo before = CurrentPlotter;
        EXPECT_FALSE(Select(-1, -1, -1)) << c.name;
        // A list that fails part way must not leave a half-filled device behind.
        EXPECT_EQ(CurrentPlotter, before) << c.name;
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST(DeviceListTest, ReadsTheFieldsAndStopsAtTheCount) {
    // The count of 1 ends the reading before the second line. A serial number of one blank is kept
    // as it is, and numbers may be negative.
    const auto devices = NVPlotCalls::ParseDeviceList("4;Plotter; ;9;3;-2\n5;x;y;1;1;1\n", 1);
    ASSERT_TRUE(devices);
    ASSERT_EQ(devices->size(), 1u);
    EXPECT_EQ(devices->front(), (PlotterInfo{4, "Plotter", " ", 9, 3, -2}));
    EXPECT_FALSE(NVPlotCalls::ParseDeviceList("4;Plotter;S;9;3;2", 1)) << "no line feed";
    // 99999999999 exceeds the largest 32-bit value, 2147483647, and must be refused, not cut down.
    EXPECT_FALSE(NVPlotCalls::ParseDeviceList("99999999999;P;S;9;3;2\n", 1)) << "beyond 32 bits";
}

class InitializePlotterTest : public ScriptedRoad {};

TEST_F(InitializePlotterTest, OpensByListPositionAndEndsTheJob) {
    // The fixture left CurrentPlotter empty, so there is no device to look for and the position is
    // used as given, without reading the list again. The log shows no list call.
    EXPECT_TRUE(NVPlotCalls::InitializePlotter(1));
    EXPECT_EQ(ScriptedPlot::Log(), (Strings{"Plotter_initialisieren -1 0 1 = 0", "Plot_Job_beenden = 0"}));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(InitializePlotterTest, AFailingOpenIsShownAndTheJobStillEnded) {
    // The message key is built from the result without its sign: -4 gives errPlotter04.
    ScriptedPlot::Result("Plotter_initialisieren", 1, -4);
    EXPECT_FALSE(NVPlotCalls::InitializePlotter(0));
    EXPECT_EQ(BoxTexts(), (Strings{"errPlotter04"}));
    // The result is back at 0 once it has been shown, so that a later check does not report it
    // again.
    EXPECT_EQ(LastPlotterResult, 0);
    EXPECT_EQ(ScriptedPlot::Calls(), (Strings{"Plotter_initialisieren", "Plot_Job_beenden"}));
}

TEST_F(InitializePlotterTest, TheResultIsReadAs16Bits) {
    // The low 16 bits of 0x10000 are 0, which is success. Those of 0x1FFFF are 0xFFFF, read as -1,
    // which gives errPlotter01.
    ScriptedPlot::Result("Plotter_initialisieren", 1, 0x10000);
    EXPECT_TRUE(NVPlotCalls::InitializePlotter(0)) << "the high half is not part of the result";
    ScriptedPlot::Result("Plotter_initialisieren", 2, 0x1FFFF);
    EXPECT_FALSE(NVPlotCalls::InitializePlotter(0));
    EXPECT_EQ(BoxTexts(), (Strings{"errPlotter01"}));
}

// The chosen device is found in the list read again by its name, serial number, type code and kind,
// and opened where it stands now; gone (or another device of its name at its position), it is
// reported as not reached and nothing is opened.
TEST_F(InitializePlotterTest, TheChosenDeviceIsOpenedWhereTheListReadAgainHoldsIt) {
    // A line takes 132 characters, so the eight lines before the chosen device fill 1056, more
    // than the buffer of 1024. The device is found only if the list is read again with more room.
    std::string longList;
    for (int i = 0; i < 8; ++i)
        longList += std::to_string(i) + ";" + std::string(120, 'P') + ";S" + std::to_string(i) + ";3;1;1\n";
    longList += "8;KP500 A3;QS1;3;1;5\n";
    const struct {
        const char* what;
        std::string list;
        int32_t openedAt; // -1: not opened
    } cases[] = {
        {"where it was", std::string(KP3) + KP4, 0},
        {"moved", std::string("0;KE300 A4;QS7;8;2;1\n") + "1;KP500 A3;QS1;3;1;5\n", 1},
        {"gone, another at its position", "0;KE300 A4;QS7;8;2;1\n", -1},
        {"gone, the same model of another serial", "0;KP500 A3;QS9;3;1;5\n", -1},
        {"no device at all", "", -1},
        {"a list longer than the buffer", longList, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPlot::Reset();
        const std::size_t asked = Boxes().size();
        // Set anew for every case, since a successful opening writes the position found into
        // Index.
        CurrentPlotter = PlotterInfo{0, "KP500 A3", "QS1", 3, 1, 5};
        if (!c.list.empty())
            ScriptedPlot::Text("PlotterListe_anzeigen", c.list);
        // The argument is the old position 0, even where the device now stands elsewhere.
        EXPECT_EQ(NVPlotCalls::InitializePlotter(0), c.openedAt >= 0);
        Strings opened;
        // Only the opening calls matter here; the log also holds the list queries, whose number
        // depends on the case.
        for (const std::string& line : ScriptedPlot::Log())
            if (line.rfind("Plotter_initialisieren", 0) == 0)
                opened.push_back(line);
        const Strings boxes = BoxTexts();
        const Strings shown(boxes.begin() + static_cast<std::ptrdiff_t>(asked), boxes.end());
        if (c.openedAt >= 0) {
            EXPECT_EQ(opened, Strings{"Plotter_initialisieren -1 0 " + std::to_string(c.openedAt) + " = 0"});
            EXPECT_EQ(CurrentPlotter.Index, c.openedAt);
            EXPECT_TRUE(shown.empty()) << testing::PrintToString(shown);
        } else {
            EXPECT_TRUE(opened.empty());
            EXPECT_EQ(shown, Strings{"KP500 A3: errPlotter04"}) << "the device named";
            EXPECT_EQ(LastPlotterResult, 0);
        }
        // Holds for the cases in which nothing was opened as well.
        EXPECT_EQ(ScriptedPlot::Calls().back(), "Plot_Job_beenden") << "no job left open";
    }
}

TEST_F(InitializePlotterTest, ResetForgetsTheDeviceWithoutTheLibrary) {
    CurrentPlotter = {2, "KP500", "QS1", 3, 1, 5};
    NVPlotCalls::ResetPlotter();
    // Index -1 marks that no device is chosen, as 0 is a valid position.
    EXPECT_EQ(CurrentPlotter, (PlotterInfo{-1, "", "", 0, 0, 0}));
    EXPECT_TRUE(ScriptedPlot::Log().empty());
}

class GetFixturesTest : public ScriptedRoad {};

TEST_F(GetFixturesTest, AnswersBySlotCount) {
    // Type 3 has four slots and type 6 has two, and slots without a code become 0. Type 3 also
    // takes a last code that ends with the text, whereas type 6 takes only codes followed by a
    // blank: "48 128" gives 48 and 0, and "48 128 0" gives 48 and 128.
    const struct {
        int32_t type;
        const char* answer;
        std::vector<int32_t> fixtures;
    } cases[] = {
        {3, "48 128 130 132", {48, 128, 130, 132}},
        {3, "48", {48, 0, 0, 0}},
        {6, "48 128", {48, 0}},
        {6, "48 128 0", {48, 128}},
        {6, "48", {0, 0}},
    };
    for (const auto& c : cases) {
        ScriptedPlot::Reset();
        ScriptedPlot::Text("GetPlotterFixtures", c.answer);
        CurrentPlotter.TypeCode = c.type;
        EXPECT_TRUE(NVPlotCalls::GetFixtures()) << c.answer;
        EXPECT_EQ(PlotterFixtures, c.fixtures) << c.answer;
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(GetFixturesTest, OtherDeviceTypesKeepTheCodes) {
    PlotterFixtures = {48, 128};
    // Type 7 has no slots to read, so the call fails and the codes read earlier stay.
    CurrentPlotter.TypeCode = 7;
    ScriptedPlot::Text("GetPlotterFixtures", "48 128");
    EXPECT_FALSE(NVPlotCalls::GetFixtures());
    EXPECT_EQ(PlotterFixtures, (std::vector<int32_t>{48, 128}));
}

// Without an answer the device is opened again, once without a word and then at every retry, as one
// closed by a failed start or switched off and on answers only once it is opened again.
TEST_F(GetFixturesTest, RetryThenCancel) {
    CurrentPlotter.TypeCode = 3;
    PlotterFixtures = {50};
    // A negative result and a result of 0 both count as no answer.
    ScriptedPlot::Result("GetPlotterFixtures", 1, -4);
    ScriptedPlot::Result("GetPlotterFixtures", 2, 0);
    dialogs.messageBox->Then(Messages::IdRetry).Then(Messages::IdCancel);
    EXPECT_FALSE(NVPlotCalls::GetFixtures());
    EXPECT_EQ(BoxTexts(), (Strings{"msg013", "msg013"}));
    // The first query fails, and one opening and query follow without a box. The first msg013 is
    // answered with Retry, which opens and asks once more, and the second with Cancel. That makes
    // three queries and two openings, and the old codes stay.
    const Strings reopened{"Plotter_initialisieren", "Plot_Job_beenden", "GetPlotterFixtures"};
    Strings calls{"GetPlotterFixtures"};
    calls.insert(calls.end(), reopened.begin(), reopened.end());
    calls.insert(calls.end(), reopened.begin(), reopened.end());
    EXPECT_EQ(ScriptedPlot::Calls(), calls);
    EXPECT_EQ(PlotterFixtures, (std::vector<int32_t>{50}));
}

TEST_F(GetFixturesTest, AnAnswerAfterOpeningAgainOrARetry) {
    // One failed query is made good by the silent opening, without a box. Two failures need the
    // box once, answered with Retry.
    const struct {
        int failedQueries;
        Strings boxes;
    } cases[] = {{1, {}}, {2, {"msg013"}}};
    for (const auto& c : cases) {
        ScriptedPlot::Reset();
        const std::size_t before = BoxTexts().size();
        CurrentPlotter.TypeCode = 6;
        for (int call = 1; call <= c.failedQueries; ++call)
            ScriptedPlot::Result("GetPlotterFixtures", call, -7);
        // The failures are tied to the first calls by number, so this text reaches the query after
        // them. The blank at its end is needed for type 6 to take the second code.
        ScriptedPlot::Text("GetPlotterFixtures", "128 129 ");
        dialogs.messageBox->Then(Messages::IdRetry);
        EXPECT_TRUE(NVPlotCalls::GetFixtures()) << c.failedQueries;
        EXPECT_EQ(PlotterFixtures, (std::vector<int32_t>{128, 129}));
        const Strings boxes = BoxTexts();
        EXPECT_EQ(Strings(boxes.begin() + static_cast<std::ptrdiff_t>(before), boxes.end()), c.boxes);
    }
}

TEST_F(GetFixturesTest, BadAnswersAreReportedAndWriteNothingPastTheSlots) {
    // Codes read before the error stay and the remaining slots are 0. The first answer has a fifth
    // code for four slots; the third has two blanks in a row, which leave an empty code between
    // them.
    const struct {
        int32_t type;
        const char* answer;
        std::vector<int32_t> fixtures;
    } cases[] = {
        {3, "48 128 130 132 134", {48, 128, 130, 132}},
        {3, "48 x1 130", {48, 0, 0, 0}},
        {3, "48  128", {48, 0, 0, 0}},
        {6, "4.8 128 0", {0, 0}},
    };
    for (const auto& c : cases) {
        ScriptedPlot::Reset();
        const size_t before = Boxes().size();
        ScriptedPlot::Text("GetPlotterFixtures", c.answer);
        CurrentPlotter.TypeCode = c.type;
        EXPECT_FALSE(NVPlotCalls::GetFixtures()) << c.answer;
        EXPECT_EQ(PlotterFixtures, c.fixtures) << c.answer;
        ASSERT_EQ(Boxes().size(), before + 1) << c.answer;
        // The title names the function that failed, which tells these errors from the msg013 of a
        // silent device.
        EXPECT_NE(Boxes().back().title.find("NVPlotCalls.GetFixtures"), std::string::npos) << c.answer;
    }
}

class GetDesignFixtureTest : public ScriptedRoad {
protected:
    // DesignerKind is global and would otherwise carry the last case into other tests.
    ~GetDesignFixtureTest() override { DesignerKind = DesignerNone; }
};

TEST_F(GetDesignFixtureTest, CodesByDeviceAndDesigner) {
    // The code is fitted to the element designed. On kind 1 an engraver element turns 128 into 129
    // and 48 into 50, while a reported 129 is refused with msg028. For a plotter element 50
    // becomes 48 on kind 2, and 135 becomes 134 on kind 3. Code 0 is accepted as it is. Code 7
    // passes for a plotter element but gives msg029 for an engraver element.
    const struct {
        const char* answer;
        int32_t kind;
        int32_t designer;
        bool usable;
        int32_t fixture;
        Strings boxes;
    } cases[] = {
        {"128 0", 1, DesignerEngraverElement, true, 129, {}},
        {"128 0", 1, DesignerPlotterElement, true, 128, {}},
        {"48 0", 1, DesignerEngraverElement, true, 50, {}},
        {"50 0", 2, DesignerPlotterElement, true, 48, {}},
        {"135 0", 3, DesignerPlotterElement, true, 134, {}},
        {"48 0", 2, DesignerPlotterElement, false, 48, {"msg125"}},
        {"129 0", 1, DesignerEngraverElement, false, 129, {"msg028"}},
        {"129 0", 0, DesignerEngraverElement, true, 129, {}},
        {"48 0", 0, DesignerEngraverElement, true, 50, {}},
        {"0 0", 1, DesignerEngraverElement, true, 0, {}},
        {"0 0", 2, DesignerPlotterElement, true, 0, {}},
        {"7 0", 1, DesignerPlotterElement, true, 7, {}},
        {"7 0", 1, DesignerEngraverElement, false, 7, {"msg029"}},
    };
    for (const auto& c : cases) {
        ScriptedPlot::Reset();
        const size_t before = Boxes().size();
        ScriptedPlot::Text("GetPlotterFixtures", c.answer);
        CurrentPlotter.Kind = c.kind;
        DesignerKind = c.designer;
        // No case expects -9, so a call that leaves the argument unset is noticed. Refused codes
        // are handed back too.
        int32_t fixture = -9;
        EXPECT_EQ(NVPlotCalls::GetDesignFixture(fixture), c.usable) << c.answer << " kind " << c.kind;
        EXPECT_EQ(fixture, c.fixture) << c.answer << " kind " << c.kind;
        Strings shown;
        for (size_t i = before; i < Boxes().size(); ++i)
            shown.push_back(Boxes()[i].text);
        EXPECT_EQ(shown, c.boxes) << c.answer << " kind " << c.kind;
    }
}

TEST_F(GetDesignFixtureTest, OneCodeWithoutABlankIsNotTaken) {
    // The code is what stands before the first blank. Without one nothing is taken, and the
    // argument keeps its value.
    ScriptedPlot::Text("GetPlotterFixtures", "128");
    int32_t fixture = -9;
    EXPECT_FALSE(NVPlotCalls::GetDesignFixture(fixture));
    EXPECT_EQ(fixture, -9);
}

TEST_F(GetDesignFixtureTest, ANonNumberIsReportedUnderItsLocation) {
    // The blank is there, so the text before it is taken as the code and fails only when it is
    // turned into a number.
    ScriptedPlot::Text("GetPlotterFixtures", "A3 0");
    int32_t fixture = 0;
    EXPECT_FALSE(NVPlotCalls::GetDesignFixture(fixture));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes().front().title.find("NVPlotCalls.GetDesignFixture"), std::string::npos);
}

} // namespace
