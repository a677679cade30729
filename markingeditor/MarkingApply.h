#pragma once
// MarkingApply: what the marking editor's Apply and Cancel do to the project. It holds add mode as
// the opener asked for it (whether texts beyond the selection add tags, and where: the first free
// segment of the current base plate, or the following base plates of the same name) and the
// working format as the editor found it. Apply writes the grid's rows into the selected markings,
// growing an endless label or filling empty copies of the element where add mode lets it, or asks
// first; Cancel puts the working format back.
//
// Files: MarkingApply.cpp (Apply, Cancel and the writers), MarkingApplyTags.cpp (add mode and the
// tags it adds).

#include "data/ProjectRecords.h"
#include "markingeditor/MarkingGrid.h"
#include "markingeditor/WorkingFormat.h"

#include <cstdint>

namespace MarkingEditorRules {

// The most tags an endless label may reach.
constexpr int32_t MaxEndlessTags = 30000;

// What the window does after Apply or Cancel.
enum class EditorOutcome { StayOpen, Close };

// The number of tags the current (endless) label reaches with the texts of a grid of gridRows rows.
int32_t GetResultingTagCount(int32_t gridRows);

class MarkingApply {
public:
    // Add mode as the opener asks for it: only when the selection reaches the end of its marking
    // range (which may select the last tag of an endless label) does addOption become True; texts
    // then continue on the following base plates of the same name when no free segment is left on
    // this one and those plates have room. Fills freeSegment and nextBasePlate.
    void SetAddOption(bool value);
    // The working format in use kept as the editor found it.
    void SaveFormat();

    // The grid's rows written into the selected markings, or a question or warning first. A close
    // that changed the project marks it modified; one that changed nothing leaves no undo step
    // behind. editOption: the editor edits the markings' texts.
    EditorOutcome Apply(const MarkingGrid& grid, const WorkingFormat& working, bool editOption);
    // Cancel's close: the working format as the editor found it, and no undo step left behind.
    void Cancel(bool editOption);
    void WriteNewLabelTexts(const MarkingGrid& grid);
    void WriteNewStripTexts(const MarkingGrid& grid, const WorkingFormat& working);
    void WriteExtendedLabelTexts(const MarkingGrid& grid);
    // Empty copies of the current element in free segments and on continuation base plates until
    // count more tags exist.
    void AddTags(int32_t count);
    int32_t CountElementTags() const;

    bool addOption = false;
    // Texts beyond the selection may continue on the following base plates of the same name.
    bool continueOnNextBasePlates = false;
    // Where texts beyond the selection go: the first free segment of the current base plate and the
    // base plate the continuation starts on (the selection's tests fill them).
    int32_t freeSegment = 0;
    int32_t nextBasePlate = 0;
    // The working formats as the editor found them, restored by Cancel.
    MarkingFormat savedFormat;
    RadialMarkingFormat savedRadialFormat;

private:
    // Apply's close: the project marked modified, or, when it is as before, the opener's undo step
    // taken back.
    void CloseUnchangedOrModified(const ProjectRecord& before, bool editOption);
};

} // namespace MarkingEditorRules
