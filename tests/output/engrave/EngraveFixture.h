#pragma once
// The engraver's passes on the scripted plotter library: one project with one base plate made
// current, the output flags set by the test, a scripted pump, the error texts keyed by themselves
// and a recording stand-in of the engrave dialog.

#include "model/ProjectState.h"
#include "output/engrave/EngraveSpeeds.h"
#include "output/plot/OutputCoordinates.h"
#include "output/plot/OutputPass.h"
#include "platform/pump/ScriptedPump.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "tests/plotbinding/OutputRunState.h"
#include "tests/plotbinding/ScriptedPlot.h"
#include "tests/shell/ShellFixture.h"

#include <string>
#include <vector>

// The dialog as the passes see it: records what they show and sets the text speeds by the rule.
class RecordingEngraveDialog {
public:
    void SetTextSpeeds(bool fromDialog, int32_t engraving, int32_t rotation, int32_t immersion) {
        ++speedCalls;
        speeds.Set(fromDialog, engraving, rotation, immersion, lists, testPlot);
    }
    OutputPass::Hooks Hooks() {
        return {[this](const std::string& text) { statusLines.push_back(text + " [red]"); },
                [this](int32_t engraving, int32_t rotation, int32_t immersion) {
                    SetTextSpeeds(false, engraving, rotation, immersion);
                }};
    }

    std::vector<std::string> statusLines;
    int speedCalls = 0;
    EngraveProject::TextSpeeds speeds;
    EngraveProject::SpeedSet lists;
    bool testPlot = false;
};

// No label has calibration rows.
class NoCalibration : public OutputCoordinates::CalibrationSource {
public:
    bool ScaleFactorsOf(const std::string&, OutputCoordinates::ScaleFactors&) override { return false; }
    bool StartOffsetOf(const std::string&, const std::string&, int32_t, int32_t,
                       OutputCoordinates::Point&) override {
        return false;
    }
};

class EngraveFixture : public ShellFixture {
protected:
    EngraveFixture() {
        for (const char* key : {"errPlotter01", "errPlotter04", "errPlotter05"})
            MessageTexts.Add(key, key);
        MessageTexts.Add("errPlotter", "Plotter error");
        Others.Add("errFunction", "Error in");
        Others.Add("errNumber", "Error");
        ScriptedPlot::Reset();
        UseOneEmptyBasePlate();
        auto scripted = std::make_unique<Pump::ScriptedPump>();
        pump = scripted.get();
        Pump::Install(std::move(scripted));
    }
    ~EngraveFixture() override {
        Pump::Install(nullptr);
        CloseOutputProjects();
    }

    BasePlateRecord& Plate() { return Projects[0].BasePlates[0]; }

    // A segment holding an element, its labels given, every output flag set.
    SegmentRecord& AddSegment(std::vector<LabelRecord> labels, const std::string& element = "E") {
        SegmentRecord segment;
        segment.ElementName = element;
        segment.Labels = std::move(labels);
        Plate().Segments.push_back(segment);
        std::vector<LabelOutputFlags> flags;
        for (const LabelRecord& label : Plate().Segments.back().Labels) {
            LabelOutputFlags one;
            one.Markings.assign(label.Markings.size(), FlagTrue);
            one.RadialMarkings.assign(label.RadialMarkings.size(), FlagTrue);
            one.Shapes.assign(label.Shapes.size(), FlagTrue);
            one.Separators.assign(label.Separators.size(), FlagTrue);
            flags.push_back(one);
        }
        OutputFlagTable.push_back(flags);
        return Plate().Segments.back();
    }

    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : Boxes())
            texts.push_back(box.text);
        return texts;
    }

    // The log lines of the named exports, in order.
    static std::vector<std::string> LogOf(std::initializer_list<std::string> names) {
        std::vector<std::string> lines;
        for (const std::string& line : ScriptedPlot::Log()) {
            for (const std::string& name : names) {
                if (line.rfind(name + " ", 0) == 0)
                    lines.push_back(line);
            }
        }
        return lines;
    }

    Pump::ScriptedPump* pump = nullptr;
    RecordingEngraveDialog dialog;
    NoCalibration calibration;
};
