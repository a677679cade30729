/*
 * Brings the user file up to date through a chain of steps, each leading from one stored version
 * to the next. UpdateDatabase reads the version and runs the steps that match it in ascending
 * order; every step goes through RunStep, which changes the tables and the version together. At
 * the current version, tables that are missing are created again from the same SQL texts the steps
 * use.
 */
#include "data/DBUpdate.h"

#include "data/DataState.h"
#include "data/Database.h"
#include "platform/db/DbSavepoint.h"
#include "shell/ErrorBoundary.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace DBUpdate {

namespace {

// Runs the statements and the version update in one transaction; the version reached, or the start
// version after the error box when a statement fails.
std::string RunStep(const char* startVersion, const char* targetVersion,
                    std::initializer_list<std::string_view> statements) {
    // An error in any statement leaves the lambda before Commit, so neither the table changes nor
    // the new version are kept, and the same step is tried again at the next update.
    const bool done = Messages::Guard(std::string("DbUpdate ") + targetVersion, [&] {
        Db::Transaction transaction(conUser);
        for (const std::string_view statement : statements)
            conUser.Execute(statement);
        conUser.Execute("UPDATE DBUpdate SET Version = ?", {targetVersion});
        transaction.Commit();
    });
    return done ? targetVersion : startVersion;
}

// The length checks are needed because SQLite does not enforce the length in TEXT (100). This text
// serves both the update step and MakeMissingTables, so a change to it affects both.
constexpr std::string_view kEngravingParameter =
    "CREATE TABLE EngravingParameter ( ElementName TEXT (100) COLLATE NOCASE PRIMARY KEY"
    " CHECK (length(ElementName) <= 100), EngravingMaterial TEXT (50) COLLATE NOCASE"
    " CHECK (length(EngravingMaterial) <= 50), ToolType TEXT (50) COLLATE NOCASE"
    " CHECK (length(ToolType) <= 50), ImmersionDepth INTEGER, FrameImmersionDepth INTEGER,"
    " CONSTRAINT PKElementName FOREIGN KEY (ElementName) REFERENCES Elements"
    " ON UPDATE CASCADE ON DELETE CASCADE )";
constexpr std::string_view kStartOffsets =
    "CREATE TABLE StartOffsets ( ElementName TEXT (100) COLLATE NOCASE"
    " CHECK (length(ElementName) <= 100), LabelName TEXT (201) COLLATE NOCASE"
    " CHECK (length(LabelName) <= 201), [Left] INTEGER, [Top] INTEGER, LeftOffset INTEGER,"
    " TopOffset INTEGER )";
// The index allows one offset row for each combination of element, label, left and top.
constexpr std::string_view kStartOffsetsIndex =
    "CREATE UNIQUE INDEX PKStartOffset ON StartOffsets ( ElementName ASC, LabelName ASC,"
    " [Left] ASC, [Top] ASC )";
constexpr std::string_view kScaleFactors =
    "CREATE TABLE ScaleFactors ( LabelName TEXT (201) COLLATE NOCASE"
    " CHECK (length(LabelName) <= 201), GrpFactorX INTEGER, GrpFactorY INTEGER,"
    " LblFactorX INTEGER, LblFactorY INTEGER )";
constexpr std::string_view kScaleFactorsIndex =
    "CREATE UNIQUE INDEX PKScaleFactor ON ScaleFactors ( LabelName ASC )";
constexpr std::string_view kRadialMarkings =
    "CREATE TABLE RadialMarkings ( LabelName TEXT (100) COLLATE NOCASE"
    " CHECK (length(LabelName) <= 100), MarkingNo INTEGER, CenterX INTEGER, CenterY INTEGER,"
    " InnerRadius INTEGER, OuterRadius INTEGER, DegreesBegin INTEGER, DegreesEnd INTEGER,"
    " CONSTRAINT PKLabelName PRIMARY KEY (LabelName, MarkingNo),"
    " CONSTRAINT CNLabelName FOREIGN KEY (LabelName) REFERENCES Labels"
    " ON UPDATE CASCADE ON DELETE CASCADE )";

// A file at the current version lacking a table its update made (one lost, or one of a file put
// together by hand) gets it again as the update made it, empty: the program reads and writes these
// tables as it goes.
void MakeMissingTables() {
    // Statements run in the order listed, so a table has to stand before its index.
    const struct {
        const char* table;
        std::initializer_list<std::string_view> statements;
    } made[] = {
        {"EngravingParameter", {kEngravingParameter}},
        {"StartOffsets", {kStartOffsets, kStartOffsetsIndex}},
        {"ScaleFactors", {kScaleFactors, kScaleFactorsIndex}},
        {"RadialMarkings", {kRadialMarkings}},
    };
    // All missing tables are made in one transaction: if one cannot be created, none of the others
    // is kept.
    Messages::Guard("DbUpdate " + std::string(CurrentVersion), [&] {
        Db::Transaction transaction(conUser);
        for (const auto& table : made)
            if (conUser
                    .Query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                           {std::string(table.table)})
                    .Empty())
                for (const std::string_view statement : table.statements)
                    conUser.Execute(statement);
        transaction.Commit();
    });
}

} // namespace

std::string CreateEngravingParameter() {
    return RunStep("5.0.0000", "5.0.0010", {kEngravingParameter});
}

std::string CreateStartOffsets() {
    return RunStep("5.0.0010", "5.0.0016", {kStartOffsets, kStartOffsetsIndex});
}

// The old table is dropped with its rows, which are not carried over; the new one starts empty.
std::string RecreateScaleFactors() {
    return RunStep("5.0.0016", "5.0.0018", {"DROP TABLE ScaleFactors", kScaleFactors, kScaleFactorsIndex});
}

// The order matters: the new column is filled from IsCircular, which can be dropped only
// afterwards. An IsCircular of 1 or -1 becomes FrameType -1, while 0 or Null becomes 0.
std::string AddFrameTypeToLabels() {
    return RunStep("5.0.0018", "5.0.0046",
                   {"ALTER TABLE Labels ADD COLUMN FrameType SHORT INTEGER",
                    "UPDATE Labels SET FrameType = IIF(IsCircular <> 0, -1, 0)",
                    "ALTER TABLE Labels DROP COLUMN IsCircular"});
}

// The same conversion as for Labels, for two tables in one transaction, so Shapes and Drillings
// change together or not at all.
std::string AddFrameTypeToShapesAndDrillings() {
    return RunStep("5.0.0046", "5.0.0047",
                   {"ALTER TABLE Shapes ADD COLUMN FrameType SHORT INTEGER",
                    "UPDATE Shapes SET FrameType = IIF(IsCircular <> 0, -1, 0)",
                    "ALTER TABLE Shapes DROP COLUMN IsCircular",
                    "ALTER TABLE Drillings ADD COLUMN FrameType SHORT INTEGER",
                    "UPDATE Drillings SET FrameType = IIF(IsCircular <> 0, -1, 0)",
                    "ALTER TABLE Drillings DROP COLUMN IsCircular"});
}

std::string CreateRadialMarkings() {
    return RunStep("5.0.0047", "5.1.0001", {kRadialMarkings});
}

std::string SetOption06() {
    return RunStep("5.1.0001", "5.2.0000", {"UPDATE Options SET Option06 = -1"});
}

void UpdateDatabase() {
    struct Step {
        const char* startVersion;
        std::string (*run)();
    };
    // Each start version is the target of the entry before it, so the entries must stay in
    // ascending order for one pass to run them all. A file at 5.0.0047 skips five entries, creates
    // RadialMarkings, reaches 5.1.0001 and goes on with SetOption06.
    static constexpr Step steps[] = {
        {"5.0.0000", CreateEngravingParameter},
        {"5.0.0010", CreateStartOffsets},
        {"5.0.0016", RecreateScaleFactors},
        {"5.0.0018", AddFrameTypeToLabels},
        {"5.0.0046", AddFrameTypeToShapesAndDrillings},
        {"5.0.0047", CreateRadialMarkings},
        {"5.1.0001", SetOption06},
    };
    std::string version = Database::GetStringValue(conUser, "DBUpdate", "Version");
    for (const Step& step : steps)
        if (version == step.startVersion)
            version = step.run();
    if (version == CurrentVersion)
        MakeMissingTables();
}

} // namespace DBUpdate
