/*
 * Looks the engraver's tool reply up in one table, whose columns hold the refusal keys for a run,
 * a test plot and a load. ReadToolInfo is the one function here that calls the device library; the
 * others work on the strings they are given. A reply without a row gives the same empty key as a
 * permitted use.
 */
#include "output/engrave/ToolReply.h"

#include "plotbinding/NVPlotLibrary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"

#include <array>
#include <cstring>

namespace EngraveProject {

namespace {

// The library writes at most this many characters of tool information.
constexpr std::size_t ToolInfoSize = 100;

struct ReplyRow {
    const char* reply;
    const char* run;
    const char* testPlot;
    const char* load;
};

constexpr ReplyRow ReplyTable[] = {
    {"G0", "msg147", "msg147", "msg147"},
    {"G1", "", "msg148", ""},
    {"G3", "", "msg149", ""},
    {"G4", "msg150", "", ""},
};

} // namespace

std::string ToolReplyRefusal(const std::string& reply, ToolReplyUse use) {
    for (const ReplyRow& row : ReplyTable) {
        if (reply == row.reply)
            return use == ToolReplyUse::Run        ? row.run
                   : use == ToolReplyUse::TestPlot ? row.testPlot
                                                   : row.load;
    }
    return "";
}

std::string TestPlotNotice(const std::string& reply) {
    return reply == "G4" ? "msg151" : "";
}

int32_t ReadToolInfo(std::string& reply) {
    // The extra zeroed byte keeps the text terminated even when all 100 characters are written.
    std::array<char, ToolInfoSize + 1> buffer{};
    const int32_t result = NVPlotLibrary::GetToolinfo(buffer.data());
    LastPlotterResult = result;
    // A reply shorter than two characters stays short, so an empty one matches no row.
    reply.assign(buffer.data(), strnlen(buffer.data(), 2));
    return result;
}

int32_t TestPlotTypeFilter(const std::string& deviceType) {
    if (deviceType == "Engraver E2")
        return 10;
    if (deviceType == "Rizavura D3")
        return 9;
    if (deviceType == "Engraver E4")
        return 8;
    return 0;
}

} // namespace EngraveProject
