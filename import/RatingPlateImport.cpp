/*
 * Fills the markings of an element's first label from worksheet cells. Krv walks the markings and
 * the cell lines of the Import.ini section in step, the first line serving the first marking. For
 * each text FitTextHeight picks a capital height, SetWorkingHeight puts it into the shared
 * WorkingMarkingFormat, and FillImportedMarking then completes the marking. GetImportParameter
 * must have run first, because the wanted height and the font come from it. Notices are gathered
 * during the run and shown after it.
 */
#include "import/RatingPlateImport.h"

#include "data/DataState.h"
#include "import/FirstWorksheet.h"
#include "import/ImportFiles.h"
#include "import/ImportIni.h"
#include "import/ImportState.h"
#include "import/ImportedMarking.h"
#include "import/ProjectImports.h"
#include "import/RatingPlateSection.h"
#include "import/TextDecoding.h"
#include "model/FontsMarking.h"
#include "model/FontsWorkingFormats.h"
#include "model/MarkingLineCuts.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectPlacement.h"
#include "model/ProjectState.h"
#include "model/TagMarking.h"
#include "platform/error/AppError.h"
#include "platform/registry/FoldedName.h"
#include "platform/registry/Trimmed.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <cmath>
#include <optional>

namespace ImportKRV {

namespace {

// The valid capital height for a marking height divided by divisor (micrometres per 1/10 mm).
int32_t ValidHeightFor(int32_t markingHeight, double divisor) {
    // Dividing by 0 would give infinity, whose conversion to int32_t is undefined. A marking of
    // 5000 micrometres divided by 100 gives 50, that is 5 mm.
    if (divisor == 0)
        throw AppError(ErrDivisionByZero, "The ascender and descender factor is 0");
    return TagMarking::GetValidFontHeight(static_cast<int32_t>(std::floor(markingHeight / divisor)));
}

// Alignment of the rating plate's entries: the first and the two of its bottom line left, every
// other centred.
int32_t RatingPlateAlignment(size_t entry) {
    // Entries count from 0, so 29 and 30 are the 30th and 31st marking. The whole "or" chain is
    // the condition of the choice.
    return entry == 0 || entry == 29 || entry == 30 ? 0 : 6;
}

// The heights and display sizes of the text's capital height in the working format.
void SetWorkingHeight(int32_t height) {
    MarkingFormat& format = WorkingMarkingFormat;
    format.FontHeight = height;
    // A height of 0 stands for no usable height; the display sizes then become 0 without a
    // calculation.
    format.CellHeight = height > 0 ? TagMarking::CellHeightOf(height) : 0;
    format.CharWidth = height > 0 ? TagMarking::CharWidthOf(height, format.FontWidth) : 0;
}

bool IsNumeric(const std::string& text) {
    return NumberText::Parse(text).has_value();
}

struct PlateTitle {
    std::string title;
    Import::PlateLanguage language;
};

PlateTitle TitleOf(Import::FirstWorksheet& sheet, const std::string& elementName) {
    PlateTitle plate;
    plate.language = Import::LanguageOf(Registry::UpperAscii(sheet.Text(Import::LanguageCell)));
    // Title row 0 marks an unknown language letter. The title then stays empty, and Krv takes that
    // as the sign to show no information window.
    if (plate.language.titleRow > 0)
        plate.title = elementName + " - " + sheet.Text({plate.language.titleRow, Import::TitleColumn});
    return plate;
}

// The box of the element information window: the element number for every "*", two line breaks,
// the title. Throws AppError when the caption is missing.
std::string LanguageInfo(int32_t elementNumber, const std::string& title) {
    std::string caption;
    if (!Captions.Lookup("lblLanguageInfo", caption))
        throw AppError(ErrInvalidProcedureCall, "The caption lblLanguageInfo is missing");
    std::string text;
    for (const char c : caption)
        text += c == '*' ? std::to_string(elementNumber) : std::string(1, c);
    return text + "\r\n\r\n" + title;
}

} // namespace

// Works with two limits, one for plain capitals and a lower one that leaves room for ascenders and
// descenders. With limits of 50 and 40, a wanted 35 stays 35 for any text; a wanted 45 stays 45
// for a text without flagged characters but drops to 40 with one; a wanted 60 drops to 50 or 40.
int32_t FitTextHeight(const std::string& text, int32_t markingHeight) {
    const int32_t plainLimit = ValidHeightFor(markingHeight, 100.0);
    const int32_t ascLimit = ValidHeightFor(markingHeight, AscDescFactor * 100.0);
    if (importCapitalHeight <= ascLimit)
        return importCapitalHeight;
    for (const char c : text) {
        // Where char is signed, bytes from 128 up would turn negative without the cast and fail
        // the check below.
        const int32_t code = static_cast<unsigned char>(c);
        if (code < AscDescFlagTable::FirstCode)
            throw AppError(ErrSubscriptOutOfRange,
                           "The text holds the character " + std::to_string(code) + ", which has no flag");
        // One flagged character settles the height for the whole text. The shared reduction flag
        // is only ever raised here; Krv clears it at the start of a run.
        if (AscDescFlag(FontProperties.FontIndex, code)) {
            textHeightReduced = true;
            return ascLimit;
        }
    }
    if (importCapitalHeight <= plainLimit)
        return importCapitalHeight;
    textHeightReduced = true;
    return plainLimit;
}

void Krv(const std::string& path) {
    if (!Import::GetImportParameter("")) {
        Messages::ShowMessage("msg129");
        return;
    }
    // These three live outside the guard so that what was gathered before an error can still be
    // told after it.
    std::optional<std::string> info;
    project::MarkingLineCuts cuts;
    Import::UncomputedCells uncomputed;
    Messages::Guard("Import.Krv", [&] {
        Import::FirstWorksheet sheet(path, uncomputed);
        // The name tested is that of the worksheet, not of the file. The return below leaves only
        // the guarded block, so the notices after it still run.
        const std::string sheetName = Registry::UpperAscii(sheet.Name());
        if (sheetName != "EINGABE.XLS" && sheetName != "EINGABE.XLSX") {
            Messages::ShowMessageWith("msg128", path);
            return;
        }
        const std::vector<std::string> lines = Import::ReadProgramFolderIni("Import.ini");
        // Kept apart because SetWorkingHeight overwrites the format's height for each text. Every
        // marking thus starts from the wanted height and not from one lowered for its predecessor.
        importCapitalHeight = WorkingMarkingFormat.FontHeight;
        textHeightReduced = false;
        bool allFit = true;
        const int32_t element = CurrentSegment < 0 ? 0 : CurrentSegment;
        const std::string& elementName = CurrentBasePlateRecord().Segments.at(element).ElementName;
        const bool ratingPlate = elementName == Import::RatingPlateElement;
        Import::CellLineReader reader(lines, Import::RatingPlateHeader(elementName));
        PlateTitle plate;
        if (reader.Found()) {
            if (!ratingPlate)
                plate = TitleOf(sheet, elementName);
            Fonts::FixPlotterFont(WorkingMarkingFormat.FontName);
            std::vector<MarkingRecord>& markings = project::LabelAt(element, 0).Markings;
            if (markings.empty())
                throw AppError(ErrSubscriptOutOfRange, "The element " + elementName + " has no markings");
            // Ends at the last marking or at the section's end, whichever comes first; markings
            // without a cell line keep their texts.
            for (size_t i = 0; i < markings.size(); ++i) {
                std::optional<Import::CellPlace> cell = reader.Next();
                if (!cell)
                    break;
                // The language moves the row of the cell B45: "E" has index 1 and reads B46, "NL"
                // has index 2 and reads B47.
                if (!ratingPlate && cell->row == Import::LanguageTextCell.row &&
                    cell->column == Import::LanguageTextCell.column)
                    cell->row += plate.language.index;
                const std::string text = std::string(Registry::TrimmedSpaces(sheet.Text(*cell)));
                MarkingRecord& marking = markings[i];
                CodePage::LossyTake take;
                marking.Lines[0] = Import::FromUtf8(text, FontProperties.CodePage, take);
                cuts.Take(marking.Lines[0], take.leftOut,
                          [&] { return project::RowAndColumn(cell->row, cell->column); });
                // An empty cell still clears the first line, but the marking's format and the fit
                // result stay as they were.
                if (marking.Lines[0].empty())
                    continue;
                SetWorkingHeight(FitTextHeight(marking.Lines[0], marking.Bottom - marking.Top));
                if (ratingPlate) {
                    WorkingMarkingFormat.Alignment = RatingPlateAlignment(i);
                } else if (Import::IsOneDecimalCell(*cell) && IsNumeric(text)) {
                    // A part of the text already bounded and counted.
                    marking.Lines[0] =
                        Import::FromUtf8(Import::CutAfterOneDecimal(text), FontProperties.CodePage);
                    // The shortened text replaces the line that was bounded above, so the limit is
                    // applied to it again.
                    CutToMarkingLine(marking.Lines[0]);
                }
                // The call stands before "&&" on purpose: the other way round, the first text that
                // does not fit would keep all later markings from being filled.
                allFit = Import::FillImportedMarking(marking, Import::FitRoom::Width) && allFit;
            }
        }
        project::Neighbours().UpdateElementNodes(CurrentProject, CurrentBasePlate, element, allFit);
        // Names the wanted height in millimetres, not the lowered one: 35 is shown with one
        // decimal as 3.5.
        if (textHeightReduced)
            Messages::ShowMessageWith("msg004", NumberText::Format(importCapitalHeight / 10.0, 1));
        if (!plate.title.empty())
            info = LanguageInfo(element + 1, plate.title);
    });
    Import::TellUncomputed(uncomputed, path);
    cuts.Tell(project::FileSource(path));
    // Set by the last step of the guarded block, so the window opens only after a run without an
    // error.
    if (info)
        project::Neighbours().ShowElementInfo(*info);
}

} // namespace ImportKRV
