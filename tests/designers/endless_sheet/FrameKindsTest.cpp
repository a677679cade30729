// The two frames' data agree with how the frame reads it: a caption for the list tab and for every
// parameter tab, the strip tab second where an element's kind picks it, and a paper option only
// where the list keeps the entry's base-plate type.

#include "designers/endless_sheet/FrameKinds.h"

#include <gtest/gtest.h>

namespace {

using EndlessSheet::FrameKind;
using EndlessSheet::ParameterTab;

TEST(FrameKinds, TheTabsAndChoicesOfBothFramesFitTheFrame) {
    for (const FrameKind* frame : {&EndlessSheet::EndlessFrame(), &EndlessSheet::SheetFrame()}) {
        SCOPED_TRACE(frame->windowName);
        EXPECT_EQ(frame->tabKeys.size(), frame->parameterTabs.size() + 1) << "a caption per tab";
        EXPECT_EQ(frame->stripElements,
                  frame->parameterTabs.size() > 1 && frame->parameterTabs[1] == ParameterTab::Strips)
            << "a strip element opens tab 2";
        ASSERT_FALSE(frame->choiceFrames.empty());
        for (const EndlessSheet::ChoiceFrame& choice : frame->choiceFrames) {
            EXPECT_GE(choice.options.size(), 2u) << choice.name;
            for (const EndlessSheet::ChoiceOption& option : choice.options) {
                const bool keepsPaper = frame->basePlateColumn && *frame->basePlate == '\0';
                EXPECT_TRUE(option.basePlateType == nullptr || keepsPaper) << option.name;
                EXPECT_TRUE(!option.strips || frame->stripElements) << option.name;
            }
        }
    }
}

} // namespace
