/*
 * Answers project saves as the test has scripted and installs the recording neighbours for command
 * tests.
 */
#include "tests/model/CommandNeighbours.h"

#include "model/ProjectState.h"

bool CommandNeighbours::SaveProjectToFile() {
    written.push_back(CurrentProjectRecord().FileName);
    return writerSucceeds;
}

void CommandTest::SetUp() {
    ModelTest::SetUp();
    neighbours = command;
    ModelNeighbours::Install(command);
    PlotterFixtures.clear();
}
