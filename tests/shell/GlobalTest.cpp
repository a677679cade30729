/*
 * Checks that changing the working folder either succeeds or raises an error and leaves the folder
 * as it was, and which setting texts count as true.
 */
#include "shell/Global.h"

#include "platform/error/AppError.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ChangeDirectory, MissingFolderRaises76AndStays) {
    const auto before = std::filesystem::current_path();
    try {
        Global::ChangeDirectory("/nonexistent/folder");
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, ErrPathNotFound);
    }
    EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(ChangeDirectory, ToTheProgramFolder) {
    const auto before = std::filesystem::current_path();
    Global::ChangeDirectory(Global::ProgramFolder());
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(Global::ProgramFolder()));
    // The working folder belongs to the whole process, so it is put back for later tests.
    std::filesystem::current_path(before);
}

TEST(ParseBooleanSetting, OnlyOneMinusOneAndTrueAreSet) {
    for (const char* set : {"1", "-1", "true", "True", "TRUE", " 1 "}) {
        EXPECT_TRUE(Global::ParseBooleanSetting(set)) << set;
    }
    // Near misses such as "truex" and "1.0" show that the whole text must match.
    for (const char* unset : {"", "0", "2", "false", "yes", "truex", "1.0", "-", "\xff"}) {
        EXPECT_FALSE(Global::ParseBooleanSetting(unset)) << unset;
    }
}

} // namespace
