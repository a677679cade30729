#pragma once
// The device road's tests: every platform service scripted, the message texts keyed by themselves
// so that a box shows its key, and a scripted device selection dialog.

#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "output/device/DeviceChooser.h"
#include "plotbinding/OutputState.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "tests/shell/ShellFixture.h"

#include <deque>
#include <string>
#include <vector>

class ScriptedDeviceChooser : public NVPlotCalls::DeviceChooser {
public:
    int32_t Choose(const std::vector<std::string>& printerNames, std::size_t offered) override {
        shown.push_back(printerNames);
        proposed.push_back(offered);
        if (answers.empty())
            return 0;
        const int32_t answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<int32_t> answers;
    std::vector<std::vector<std::string>> shown;
    std::vector<std::size_t> proposed; // the entry selected at each opening
};

class DeviceRoadFixture : public ShellFixture {
protected:
    DeviceRoadFixture() {
        for (const char* key :
             {"msg011", "msg013", "msg028", "msg029", "msg117", "msg125", "errPlotter01", "errPlotter04"})
            MessageTexts.Add(key, key);
        Others.Add("errFunction", "Error in");
        Others.Add("errNumber", "Error");
        chooser = std::make_shared<ScriptedDeviceChooser>();
        NVPlotCalls::InstallDeviceChooser(chooser);
        CurrentPlotter = PlotterInfo{};
        LastPlotterResult = 0;
        PlotterFixtures.clear();
    }
    ~DeviceRoadFixture() override { NVPlotCalls::InstallDeviceChooser(nullptr); }

    // The texts of the boxes shown, in order.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : Boxes())
            texts.push_back(box.text);
        return texts;
    }

    std::shared_ptr<ScriptedDeviceChooser> chooser;
};
