/*
 * Passes reads and writes to one store for the whole process, which Current makes as a
 * UserSettingsFile on first use unless Install has set another. A failed write is reported once;
 * later failures stay silent until a write succeeds or a store is installed. A failure before a
 * report is installed waits for ReportStoreFailures.
 */
#include "platform/settings/UserSettings.h"

#include "platform/settings/UserSettingsFile.h"

namespace Settings {

namespace {

std::unique_ptr<UserSettings>& Installed() {
    static std::unique_ptr<UserSettings> settings;
    return settings;
}

// The report installed, and whether a failure waits to be reported (none was since the last value
// stored, or since the report was made).
struct FailureReporting {
    StoreFailureReport report = nullptr;
    bool waiting = false;
    bool reported = false;
};

FailureReporting& Reporting() {
    static FailureReporting reporting;
    return reporting;
}

void TellFailure() {
    FailureReporting& reporting = Reporting();
    if (reporting.reported)
        return;
    reporting.waiting = reporting.report == nullptr;
    if (reporting.report != nullptr) {
        // Set before the call, so that a report which itself saves a setting and fails does not
        // call itself again.
        reporting.reported = true;
        reporting.report(Current());
    }
}

} // namespace

std::string GetSetting(std::string_view section, std::string_view name, std::string_view fallback) {
    return Current().Read(section, name).value_or(std::string(fallback));
}

bool SaveSetting(std::string_view section, std::string_view name, std::string_view value) {
    if (!Current().Write(section, name, value)) {
        TellFailure();
        return false;
    }
    Reporting().waiting = false;
    Reporting().reported = false;
    return true;
}

void ReportStoreFailures(StoreFailureReport report) {
    FailureReporting& reporting = Reporting();
    reporting.report = report;
    if (reporting.waiting) {
        // TellFailure sets it again if the report given is null.
        reporting.waiting = false;
        TellFailure();
    }
}

UserSettings& Current() {
    auto& settings = Installed();
    if (!settings) {
        settings = std::make_unique<UserSettingsFile>(UserSettingsFile::DefaultPath());
    }
    return *settings;
}

void Install(std::unique_ptr<UserSettings> settings) {
    // The old store is destroyed here, so references taken from Current before must not be used
    // after.
    Installed() = std::move(settings);
    Reporting().waiting = false;
    Reporting().reported = false;
}

} // namespace Settings
