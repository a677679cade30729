#pragma once
// Shutdown steps that only note their names, in the order they run, for the tests of the program's end.

#include "shell/Program.h"

#include <string>
#include <vector>

inline Program::ShutdownSteps RecordingShutdown(std::vector<std::string>& log) {
    const auto record = [&log](const char* step) -> Program::Step {
        return [&log, step] { log.emplace_back(step); };
    };
    Program::ShutdownSteps steps;
    steps.CloseConnectionDatabase = record("CloseConnectionDatabase");
    steps.CloseConnectionUser = record("CloseConnectionUser");
    steps.CloseConnectionDevices = record("CloseConnectionDevices");
    steps.CloseConnectionLanguage = record("CloseConnectionLanguage");
    steps.CloseConnectionManufacturer = record("CloseConnectionManufacturer");
    steps.SaveRecentFiles = record("SaveRecentFiles");
    return steps;
}
