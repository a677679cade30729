#pragma once
// A test of the shell with every platform service replaced: machine settings from a table, scripted
// dialogs, per-user settings in memory, the text collections empty.

#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/registry/MachineSettingsMemory.h"
#include "platform/settings/UserSettingsMemory.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <gtest/gtest.h>

class ShellFixture : public testing::Test {
protected:
    ShellFixture() {
        auto machine = std::make_unique<Registry::MachineSettingsMemory>();
        this->machine = machine.get();
        Registry::Install(std::move(machine));
        auto user = std::make_unique<Settings::UserSettingsMemory>();
        this->user = user.get();
        Settings::Install(std::move(user));
        ClearTexts();
        AppTitle = "Norvane";
    }
    ~ShellFixture() override {
        Registry::Install(nullptr);
        Settings::Install(nullptr);
        ClearTexts();
    }

    static void ClearTexts() {
        Captions.Clear();
        MessageTexts.Clear();
        Others.Clear();
        ToolTipTexts.Clear();
    }
    const std::vector<Dialogs::MessageBoxRequest>& Boxes() const { return dialogs.messageBox->Asked(); }

    Dialogs::ScriptedDialogs dialogs;
    Registry::MachineSettingsMemory* machine = nullptr;
    Settings::UserSettingsMemory* user = nullptr;
};
