// The end of a run in words: what went out, the note on outlines not cut to their depth, and the
// places of refused texts as the operator finds them on the plate.

#include "output/plot/ProducedReport.h"

#include "tests/output/plot/PassFixture.h"

#include <gtest/gtest.h>

namespace {

class ProducedReportTest : public PassFixture {
protected:
    ProducedReportTest() {
        for (const auto& [key, text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"msgOutputNothing", "nothing"},
                 {"msgProducedTexts", "texts *"},
                 {"msgProducedUnfitTexts", "* unfit"},
                 {"msgProducedGraphics", "graphics *"},
                 {"msgProducedOutlines", "outlines *"},
                 {"msgProducedDrillings", "drillings *"},
                 {"msgProducedShallow", "shallow"},
                 {"msgPlaceTag", "tag *"},
                 {"msgPlaceLabel", "of label *"},
                 {"msgPlaceStrip", "of strip *"},
                 {"msgPlaceElement", "of *"},
                 {"msgPlaceSegment", "in segment *"}})
            MessageTexts.Add(key, text);
    }
    // A segment of the element with labels of the type, each of three tags.
    void AddElement(const std::string& element, const std::string& type, std::size_t labels) {
        SegmentRecord& segment = AddSegment(0, 0, element);
        for (std::size_t l = 0; l < labels; ++l) {
            LabelRecord label;
            label.LabelType = type;
            label.TagPositions.assign(3, TagPosition{});
            segment.Labels.push_back(label);
        }
    }
};

TEST_F(ProducedReportTest, WhatWentOutIsCountedByKind) {
    OutputPass::SentItems items;
    EXPECT_EQ(ProducedReport::ProducedText(items), "nothing");
    items.Texts = 3;
    items.UnfitTexts = 1;
    items.Outlines = 2;
    items.Drillings = 4;
    EXPECT_EQ(ProducedReport::ProducedText(items), "texts 3 (1 unfit), outlines 2, drillings 4");
    items.Shallow = true;
    EXPECT_EQ(ProducedReport::ProducedText(items),
              "texts 3 (1 unfit), outlines 2 (shallow), drillings 4 (shallow)")
        << "outlines and drillings not yet cut to the frame depth say so";
}

TEST_F(ProducedReportTest, ARefusedTextIsNamedByItsTagLabelElementAndSegment) {
    AddElement("One", "Tag", 1);
    AddElement("Two", "Tag", 2);
    AddElement("Strips", "Strip", 4);
    const struct {
        OutputPass::RefusedText place;
        const char* named;
    } cases[] = {
        {{0, 0, 1, false}, "tag 2 of \"One\" in segment 1"},
        {{1, 1, 4, false}, "tag 2 of label 2 of \"Two\" in segment 2"}, // entry 4 of three tags
        {{1, 0, 0, true}, "tag 1 of label 1 of \"Two\" in segment 2"},
        {{2, 3, 2, false}, "tag 3 of strip 4 of \"Strips\" in segment 3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProducedReport::TextPlace(c.place), c.named);
}

} // namespace
