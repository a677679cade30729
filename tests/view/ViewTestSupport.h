#pragma once
// Shared set-up of the view's tests: colours loaded, one project with one base plate current, a fake
// host over a recording surface installed, scripted message boxes, and labels built in place.

#include "data/ProjectRecords.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/gdi/RecordingSurface.h"
#include "tests/view/FakeViewHost.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes a project of the device type with one base plate of zoom DefaultZoom current.
    BasePlateRecord& UseProject(const std::string& deviceType);
    // A segment at (left, top) of the size given with its visible area 1000 inside, its element
    // placed when elementName is not empty.
    SegmentRecord& AddSegment(const std::string& elementName, int32_t left, int32_t top, int32_t width,
                              int32_t height);
    // With the highlighting at its start state and straight markings, a project of `segments` segments
    // side by side, each `segmentWidth` x 50000, holding `labels` labels "E\\1" 20000 apart downward,
    // each of `tags` tags 10000 square with marking numbers 0 and 1.
    void UseMarkingPlate(int segments, int32_t segmentWidth, int labels, int tags);
    // The error-box titles shown so far.
    std::vector<std::string> ErrorTitles() const;

    Gdi::RecordingSurface surface{1600, 1000};
    FakeViewHost host{surface};
    std::unique_ptr<Dialogs::ScriptedDialogs> dialogs;
};

// A label of `tags` tags side by side, each `width` x `height` from (left, top), with one marking
// per tag over the whole tag, of line count 1, font "HP_2", height 30 (1/10 mm).
LabelRecord MakeLabel(const std::string& name, int tags, int32_t left, int32_t top, int32_t width,
                      int32_t height);
// Appends a copy of the label's markings with marking number 1: one more marking per tag.
void AddSecondMarkingNumber(LabelRecord& label);
// Fills marking entry e with one text line.
void FillMarking(LabelRecord& label, size_t entry, const std::string& text);

// The lists of a label's output flags, each one flag per tag, marking, shape, separator or drilling.
enum class FlagList { Tags, Markings, Shapes, Separators, Drillings };
// Builds the output flags of the current base plate: the lists named, every flag `on`; the others empty.
void FlagCurrentBasePlate(bool on, std::initializer_list<FlagList> lists);
