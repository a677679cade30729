// The retry rule over the busy fake, and the Qt back-end without a QGuiApplication.

#include "platform/clipboard/BusyClipboard.h"
#include "platform/clipboard/ClipboardQt.h"
#include "platform/pump/ScriptedPump.h"

#include <gtest/gtest.h>

namespace {

using Clipboard::Status;

// Replaces the installed pump by a scripted one, so that waits are added up and can be compared.
// The installed pump owns the object; the raw pointer is valid only until the next Install.
class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scripted = std::make_unique<Pump::ScriptedPump>();
        pump = scripted.get();
        Pump::Install(std::move(scripted));
    }
    void TearDown() override { Pump::Install(nullptr); }
    Pump::ScriptedPump* pump = nullptr;
};

// Eleven busy steps still succeed on the twelfth attempt; a twelfth busy step uses up the retries
// and Busy comes back. Sleeps lie between attempts, hence one fewer than the operations.
TEST_F(ClipboardTest, BusyStepIsRepeatedEveryHundredMillisecondsElevenTimes) {
    struct Case {
        int busySteps;
        Status status;
        int operations;
    };
    for (const Case c : {Case{0, Status::Ok, 1}, Case{11, Status::Ok, 12}, Case{12, Status::Busy, 12}}) {
        // A fresh pump for each case sets the slept time back to zero.
        SetUp();
        Clipboard::BusyClipboard clipboard;
        clipboard.HoldFor(c.busySteps);
        EXPECT_EQ(Clipboard::RetryWhileBusy([&] { return clipboard.SetText("A\r\n"); }), c.status)
            << c.busySteps;
        EXPECT_EQ(clipboard.Operations(), c.operations);
        EXPECT_EQ(pump->Slept(), Clipboard::RetryDelay * (c.operations - 1));
        EXPECT_EQ(clipboard.Text(), c.status == Status::Ok ? "A\r\n" : "");
    }
}

// Clear meets ten busy steps and succeeds on its eleventh operation, leaving one retry. The
// clipboard is then held for one more step, so SetText needs two operations and the last retry.
// With nothing left, "B" gets a single attempt without a sleep: 11 + 2 + 1 = 14 operations, 11
// sleeps.
TEST_F(ClipboardTest, OneBudgetServesEveryStepOfACall) {
    Clipboard::BusyClipboard clipboard;
    clipboard.HoldFor(10).HoldAgainAfter(1, 1);
    Clipboard::RetryBudget budget;
    EXPECT_EQ(budget.Run([&] { return clipboard.Clear(); }), Status::Ok);
    EXPECT_EQ(budget.RetriesLeft(), 1);
    EXPECT_EQ(budget.Run([&] { return clipboard.SetText("A"); }), Status::Ok);
    EXPECT_EQ(budget.RetriesLeft(), 0);
    clipboard.HoldFor(1);
    EXPECT_EQ(budget.Run([&] { return clipboard.SetText("B"); }), Status::Busy);
    EXPECT_EQ(clipboard.Operations(), 14);
    EXPECT_EQ(pump->Slept(), Clipboard::RetryDelay * 11);
    EXPECT_EQ(clipboard.Text(), "A");
}

// Only Busy is worth repeating; Failed returns after one operation and leaves the content as it
// was.
TEST_F(ClipboardTest, FailureIsNotRetried) {
    Clipboard::BusyClipboard clipboard("kept");
    clipboard.FailNext();
    std::string text;
    EXPECT_EQ(Clipboard::RetryWhileBusy([&] { return clipboard.GetText(text); }), Status::Failed);
    EXPECT_EQ(clipboard.Operations(), 1);
    EXPECT_EQ(clipboard.Text(), "kept");
}

// Holds only while no QGuiApplication lives in the process.
TEST_F(ClipboardTest, QtBackEndFailsWithoutGuiApplication) {
    Clipboard::ClipboardQt clipboard;
    std::string text;
    EXPECT_EQ(clipboard.GetText(text), Status::Failed);
    EXPECT_EQ(clipboard.SetText("x"), Status::Failed);
}

} // namespace
