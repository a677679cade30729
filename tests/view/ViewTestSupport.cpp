/*
 * Puts the view's global state into a known condition and builds small projects in it by hand.
 * SetUp resets the shared globals and installs the fake host; UseProject then makes a project and
 * its plate current, and AddSegment appends to whichever plate is current, so it has to come
 * second. UseMarkingPlate runs both steps itself and fills the segments with labels from
 * MakeLabel. FlagCurrentBasePlate reads the finished plate, so it belongs after the last change to
 * the labels.
 */
#include "tests/view/ViewTestSupport.h"

#include "data/DataState.h"
#include "model/OutputFlags.h"
#include "model/ProjectState.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "view/Highlighting.h"
#include "view/ViewHost.h"
#include "view/ViewState.h"

void ViewTest::SetUp() {
    Colors::LoadColors();
    ResetProjectState();
    dialogs = std::make_unique<Dialogs::ScriptedDialogs>();
    DefaultZoom = 0.002F;
    // Derived from DefaultZoom, so it has to follow that assignment: 11 * 0.002 gives 0.022.
    MaxZoom = 11 * DefaultZoom;
    HighlightDragActive = false;
    EndlessScroll = 0;
    OutputFlagTable.clear();
    PlotterTtfFaceList.Clear();
    // MakeLabel gives its markings the font HP_2; this entry maps that name to a face.
    PlotterTtfFaceList.Add("HP_2", "DejaVu Sans");
    FontFaceList.Clear();
    FontFaceList.Add("Arial", "DejaVu Sans");
    Others.Clear();
    Others.Add("errFunction", "Error in");
    Others.Add("errNumber", "Error");
    Visu::InstallHost(&host);
}

void ViewTest::TearDown() {
    // The host is a member of the fixture, so the view has to let go of it before the fixture is
    // destroyed.
    Visu::InstallHost(nullptr);
    ResetProjectState();
    dialogs.reset();
}

BasePlateRecord& ViewTest::UseProject(const std::string& deviceType) {
    ProjectRecord project;
    project.DeviceType = deviceType;
    project.FileName = "Project1";
    BasePlateRecord basePlate;
    basePlate.BasePlateName = "Plate";
    basePlate.Caption = "Plate";
    basePlate.Zoom = DefaultZoom;
    project.BasePlates.push_back(basePlate);
    project.LastBasePlate = 0;
    Projects.push_back(project);
    // The project is appended, so a second call in one test leaves the first in the list and makes
    // the new one current.
    LastProject = static_cast<int16_t>(Projects.size() - 1);
    CurrentProject = LastProject;
    CurrentBasePlate = 0;
    // Refers to the stored plate, not to the local one that was copied in; a later UseProject can
    // move the list and leave the reference dangling.
    return Projects.back().BasePlates.back();
}

SegmentRecord& ViewTest::AddSegment(const std::string& elementName, int32_t left, int32_t top, int32_t width,
                                    int32_t height) {
    SegmentRecord segment;
    segment.ElementName = elementName;
    segment.Left = left;
    segment.Top = top;
    segment.Right = left + width;
    segment.Bottom = top + height;
    // The inset takes 2000 off each dimension: a width of 600000 at left 0 is visible from 1000 to
    // 599000. A segment narrower or lower than 2000 would get a reversed visible area.
    segment.VisibleLeft = left + 1000;
    segment.VisibleTop = top + 1000;
    segment.VisibleRight = left + width - 1000;
    segment.VisibleBottom = top + height - 1000;
    auto& segments = CurrentBasePlateRecord().Segments;
    segments.push_back(segment);
    return segments.back();
}

void ViewTest::UseMarkingPlate(int segments, int32_t segmentWidth, int labels, int tags) {
    Highlighting::ResetToStartState();
    RadialMarkingMode = FlagFalse;
    UseProject("Plotter TX 300");
    for (int s = 0; s < segments; ++s) {
        SegmentRecord& segment = AddSegment("E", s * segmentWidth, 0, segmentWidth, 50000);
        for (int l = 0; l < labels; ++l) {
            // Two labels fit into the segment height of 50000; a third would run from 41000 to
            // 51000. Across, the tags need 1000 + tags * 10000, so segmentWidth has to be at least
            // that to keep them inside.
            LabelRecord label =
                MakeLabel("E\\1", tags, s * segmentWidth + 1000, 1000 + l * 20000, 10000, 10000);
            AddSecondMarkingNumber(label);
            segment.Labels.push_back(label);
        }
    }
}

std::vector<std::string> ViewTest::ErrorTitles() const {
    std::vector<std::string> titles;
    for (const auto& request : dialogs->messageBox->Asked()) {
        titles.push_back(request.title);
    }
    return titles;
}

LabelRecord MakeLabel(const std::string& name, int tags, int32_t left, int32_t top, int32_t width,
                      int32_t height) {
    LabelRecord label;
    label.LabelName = name;
    label.LabelType = "Tag";
    label.HasMarkings = FlagTrue;
    label.Orientation = 1;
    label.VCount = 1;
    label.HCount = static_cast<int16_t>(tags);
    // The pitch equals the tag width, so neighbouring tags touch: with left 10000 and width 10000,
    // tag 3 spans 40000 to 50000.
    label.HPitch = width;
    for (int t = 0; t < tags; ++t) {
        TagPosition tag;
        tag.Left = left + t * width;
        tag.Top = top;
        tag.Right = tag.Left + width;
        tag.Bottom = top + height;
        label.TagPositions.push_back(tag);
        MarkingRecord marking;
        marking.Left = tag.Left;
        marking.Top = tag.Top;
        marking.Right = tag.Right;
        marking.Bottom = tag.Bottom;
        marking.Format.LineCount = 1;
        marking.Format.FontName = "HP_2";
        marking.Format.CellHeight = 30;
        marking.Format.CharWidth = 15;
        marking.Format.Bold = 400;
        marking.Format.OriginX = 1000;
        marking.Format.OriginY = 1000;
        label.Markings.push_back(marking);
    }
    return label;
}

void AddSecondMarkingNumber(LabelRecord& label) {
    // A copy is walked because appending to the list being iterated would invalidate the
    // iterators. The new entries follow the old ones in tag order: with four tags, the second
    // marking of tag 2 is entry 6.
    const std::vector<MarkingRecord> first = label.Markings;
    for (MarkingRecord marking : first) {
        marking.MarkingNo = 1;
        label.Markings.push_back(marking);
    }
}

void FillMarking(LabelRecord& label, size_t entry, const std::string& text) {
    // An entry past the end throws out of at() instead of writing outside the list.
    MarkingRecord& marking = label.Markings.at(entry);
    marking.Filled = FlagTrue;
    marking.Lines[0] = text;
}

void FlagCurrentBasePlate(bool on, std::initializer_list<FlagList> lists) {
    OutputFlagTable.clear();
    for (const SegmentRecord& segment : CurrentBasePlateRecord().Segments) {
        // One row per segment and one element per label, in plate order, so the table is indexed
        // like the plate itself. Each call rebuilds the whole table, so flags from an earlier call
        // are lost.
        auto& labels = OutputFlagTable.emplace_back();
        for (const LabelRecord& label : segment.Labels) {
            LabelOutputFlags flags;
            for (FlagList list : lists) {
                switch (list) {
                case FlagList::Tags:
                    flags.Tags.assign(label.TagPositions.size(), ToFlag(on));
                    break;
                case FlagList::Markings:
                    flags.Markings.assign(label.Markings.size(), ToFlag(on));
                    break;
                case FlagList::Shapes:
                    flags.Shapes.assign(label.Shapes.size(), ToFlag(on));
                    break;
                case FlagList::Separators:
                    flags.Separators.assign(label.Separators.size(), ToFlag(on));
                    break;
                case FlagList::Drillings:
                    flags.Drillings.assign(label.Drillings.size(), ToFlag(on));
                    break;
                }
            }
            labels.push_back(flags);
        }
    }
}
