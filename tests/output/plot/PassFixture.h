#pragma once
// The passes' tests: a current project with one base plate built by the test, the output flags
// the test sets, a scripted pump, the scripted plotter library, message texts keyed by themselves,
// and one journal of the status lines and the boxes, each with the number of library calls made
// before it ("status errPlotter04 @3").

#include "model/ProjectState.h"
#include "output/plot/OutputCoordinates.h"
#include "output/plot/OutputPass.h"
#include "platform/pump/ScriptedPump.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "tests/output/plot/CountingCalibration.h"
#include "tests/plotbinding/OutputRunState.h"
#include "tests/plotbinding/ScriptedPlot.h"
#include "tests/shell/ShellFixture.h"

#include <memory>
#include <string>
#include <vector>

// A message box that notes itself in the journal.
class JournalBox : public Dialogs::MessageBoxService {
public:
    JournalBox(std::vector<std::string>& journal, std::vector<std::string>& titles)
        : journal_(journal), titles_(titles) {}
    int32_t Show(const Dialogs::MessageBoxRequest& request) override {
        titles_.push_back(request.title);
        journal_.push_back("box " + request.text + " @" + std::to_string(ScriptedPlot::Log().size()));
        return Dialogs::PressEnter;
    }

private:
    std::vector<std::string>& journal_;
    std::vector<std::string>& titles_;
};

class PassFixture : public ShellFixture {
protected:
    // Without scriptedLibrary the binding loads the real library, which has no script to reset.
    explicit PassFixture(bool scriptedLibrary = true) {
        for (const char* key : {"errPlotter01", "errPlotter04"})
            MessageTexts.Add(key, key);
        Others.Add("errFunction", "Error in");
        Others.Add("errNumber", "Error");
        Dialogs::Install({std::make_shared<JournalBox>(journal, boxTitles), dialogs.fileDialog,
                          dialogs.colorDialog, dialogs.printerDialog});
        if (scriptedLibrary)
            ScriptedPlot::Reset();
        auto pump = std::make_unique<Pump::ScriptedPump>();
        this->pump = pump.get();
        Pump::Install(std::move(pump));
        UseOneEmptyBasePlate();
        LastProject = 0;
        hooks.ShowStatus = [this](const std::string& text) {
            journal.push_back("status " + text + " @" + std::to_string(ScriptedPlot::Log().size()));
        };
    }
    ~PassFixture() override {
        Pump::Install(nullptr);
        CloseOutputProjects();
    }

    std::vector<SegmentRecord>& Segments() { return Projects[0].BasePlates[0].Segments; }

    // Adds a segment with the element and returns it; its output flags follow with Flags().
    SegmentRecord& AddSegment(int32_t left = 0, int32_t top = 0, const std::string& element = "E") {
        SegmentRecord segment;
        segment.ElementName = element;
        segment.Left = left;
        segment.Top = top;
        Segments().push_back(segment);
        OutputFlagTable.resize(Segments().size());
        return Segments().back();
    }

    // The output flags of the label, made to match its component arrays, every flag set.
    LabelOutputFlags& FlagAll(std::size_t segment, std::size_t label) {
        auto& labels = OutputFlagTable.at(segment);
        labels.resize(std::max(labels.size(), label + 1));
        const LabelRecord& record = Segments().at(segment).Labels.at(label);
        LabelOutputFlags& flags = labels[label];
        flags.Tags.assign(record.TagPositions.size(), FlagTrue);
        flags.Markings.assign(record.Markings.size(), FlagTrue);
        flags.RadialMarkings.assign(record.RadialMarkings.size(), FlagTrue);
        flags.Shapes.assign(record.Shapes.size(), FlagTrue);
        flags.Separators.assign(record.Separators.size(), FlagTrue);
        return flags;
    }

    // The calls of the named exports only.
    static std::vector<std::string> CallsOf(std::initializer_list<std::string> names) {
        std::vector<std::string> found;
        for (const std::string& line : ScriptedPlot::Log())
            for (const std::string& name : names)
                if (line.compare(0, name.size() + 1, name + " ") == 0)
                    found.push_back(line);
        return found;
    }

    Pump::ScriptedPump* pump = nullptr;
    OutputPass::Options options;
    OutputPass::Hooks hooks;
    CountingCalibration calibration;
    std::vector<std::string> journal;
    std::vector<std::string> boxTitles;
};
