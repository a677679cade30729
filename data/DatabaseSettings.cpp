/*
 * Reads and writes settings rows keyed by device type, element or label, nearly all in the user
 * file; only the engraving speeds come from the catalogue. Writers turn their arguments into one
 * parameter list and run one statement, either an insert or an update, or an upsert for the
 * marking defaults. Most procedures report errors through Messages::Guard, while the scale factor
 * and start offset readers catch them silently and return False. GetPrintSettings and
 * SavePrintSettings belong together: the result of the first decides which statement the second
 * runs.
 */
#include "data/DatabaseSettings.h"

#include "data/DataState.h"
#include "data/Database.h"
#include "data/DatabaseEngravingValues.h"
#include "shell/ErrorBoundary.h"

namespace Database {

namespace {

// In thousandths, like the ScaleFactor column, so 1000 is a factor of 1.
constexpr int32_t ScaleOneToOne = 1000;

// Null stands for "not given": the COALESCE in SaveDeviceSettings then keeps the stored value. An
// empty text bound as it is would replace that value.
Db::Value TextOrNull(const std::string& text) {
    return text.empty() ? Db::Value() : Db::Value(text);
}

// The same for a number, with 0 as "not given"; a stored factor can therefore not be set to 0 this
// way.
Db::Value FactorOrNull(int32_t factor) {
    return factor == 0 ? Db::Value() : Db::Value(factor);
}

// The values of a MarkingDefaults row after LabelName, in column order.
struct MarkingDefaultsRow {
    // Both savers fill this struct by position. A field moved or inserted here must move in their
    // lists as well, since most neighbours are int32_t and a shifted value would still compile.
    int32_t Lines;
    double LineDistance;
    int32_t Alignment;
    double Margin;
    int32_t Rotation;
    std::string FontName;
    int32_t FontHeight;
    int32_t FontWidth;
    int32_t Bold;
    int32_t Italic;
    int32_t Underline;
    int32_t PlotterPen;
    int32_t PlotterSpeed;
    int32_t EngravingTool;
    int32_t EngravingSpeed;
    int32_t RotationSpeed;
    int32_t ImmersionSpeed;
};

// The gap between two lines and a margin, both in tenths of a millimetre, from micrometres.
double LineGap(int32_t linePitch, int32_t fontHeight) {
    // Dividing by 100 turns micrometres into tenths of a millimetre, while fontHeight is already
    // in tenths. A pitch of 5000 with a font height of 30 gives 50.0 - 30 = 20, a gap of 2 mm. The
    // result is negative when the font is higher than the pitch.
    return linePitch / 100.0 - fontHeight;
}

// The divisor is a double, so fractions survive: 250 micrometres give 2.5.
double Tenths(int32_t micrometres) {
    return micrometres / 100.0;
}

// Inserts the row or, when the label already has one, overwrites every other column with the new
// values, which SQL names "excluded". The conflict clause needs a unique key on LabelName. A new
// column must be added in four places: the column list, the placeholders, the update list and the
// parameters.
void StoreMarkingDefaults(const std::string& labelName, const MarkingDefaultsRow& row) {
    conUser.Execute(
        "INSERT INTO MarkingDefaults (LabelName, Lines, LineDistance, Alignment, Margin, Rotation, FontName,"
        " FontHeight, FontWidth, Bold, Italic, Underline, PlotterPen, PlotterSpeed, EngravingTool,"
        " EngravingSpeed, RotationSpeed, ImmersionSpeed)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
        " ON CONFLICT (LabelName) DO UPDATE SET Lines = excluded.Lines, LineDistance = excluded.LineDistance,"
        " Alignment = excluded.Alignment, Margin = excluded.Margin, Rotation = excluded.Rotation,"
        " FontName = excluded.FontName, FontHeight = excluded.FontHeight, FontWidth = excluded.FontWidth,"
        " Bold = excluded.Bold, Italic = excluded.Italic, Underline = excluded.Underline,"
        " PlotterPen = excluded.PlotterPen, PlotterSpeed = excluded.PlotterSpeed,"
        " EngravingTool = excluded.EngravingTool, EngravingSpeed = excluded.EngravingSpeed,"
        " RotationSpeed = excluded.RotationSpeed, ImmersionSpeed = excluded.ImmersionSpeed",
        {labelName, row.Lines, row.LineDistance, row.Alignment, row.Margin, row.Rotation, row.FontName,
         row.FontHeight, row.FontWidth, row.Bold, row.Italic, row.Underline, row.PlotterPen, row.PlotterSpeed,
         row.EngravingTool, row.EngravingSpeed, row.RotationSpeed, row.ImmersionSpeed});
}

// "left;top" in micrometres into the margins; throws for a text without ";" or with a part that is no
// number, the margins set so far kept.
void ParseMargins(const std::string& margins, PrintSettingsRecord& settings) {
    const auto separator = margins.find(';');
    if (separator == std::string::npos)
        throw AppError(ErrTypeMismatch, "Type mismatch: " + margins);
    // "120;80" gives MarginLeft 120 and MarginTop 80. The text is split at the first semicolon,
    // and the left part is stored before the right one is converted.
    settings.MarginLeft = Db::ToInt32(Db::Value(margins.substr(0, separator)));
    settings.MarginTop = Db::ToInt32(Db::Value(margins.substr(separator + 1)));
}

} // namespace

bool SaveDeviceSettings(const std::string& deviceType, const std::string& printerName,
                        const std::string& calibration, const std::string& margins, int32_t scaleFactor) {
    return Messages::Guard("Database.SaveDeviceSettings", [&] {
        // The key column itself is read back, so a row counts as existing even when all its
        // settings are Null.
        const bool exists =
            !GetStringValue(conUser, "DeviceSettings", "DeviceName", {"DeviceName = ?", {deviceType}})
                 .empty();
        // One list serves both statements: the update addresses it by number (?1 to ?5), the
        // insert takes it in order, so deviceType must stay last. For an existing row, a call with
        // an empty printer name and factor 980 binds Null and 980: PrinterName stays, ScaleFactor
        // becomes 980.
        const Db::Params values{TextOrNull(printerName), TextOrNull(calibration), TextOrNull(margins),
                                FactorOrNull(scaleFactor), deviceType};
        if (exists)
            conUser.Execute("UPDATE DeviceSettings SET PrinterName = COALESCE(?1, PrinterName),"
                            " Calibration = COALESCE(?2, Calibration), Margins = COALESCE(?3, Margins),"
                            " ScaleFactor = COALESCE(?4, ScaleFactor) WHERE DeviceName = ?5",
                            values);
        else
            conUser.Execute(
                "INSERT INTO DeviceSettings (PrinterName, Calibration, Margins, ScaleFactor, DeviceName)"
                " VALUES (?, ?, ?, ?, ?)",
                values);
    });
}

void DeleteDeviceSettings(const std::string& deviceType) {
    Messages::Guard("Database.DeleteDeviceSettings", [&] {
        conUser.Execute("DELETE FROM DeviceSettings WHERE DeviceName = ?", {deviceType});
    });
}

// The value is not divided: 980 stands for 0.98. GetScaleFactors, in contrast, divides its factors
// by 1000.
double GetDeviceScaleFactor(const std::string& deviceType) {
    return GetDoubleValue(conUser, "DeviceSettings", "ScaleFactor", {"DeviceName = ?", {deviceType}});
}

bool GetPrintSettings(const std::string& deviceType, const std::string& elementName, bool useDeviceMargins,
                      PrintSettingsRecord& settings) {
    bool found = false;
    Messages::Guard("Database.GetPrintSettings", [&] {
        // The two modes fill separate fields of the record, so a caller that wants margins and
        // element settings calls twice with the same record. False in this mode says nothing about
        // whether margins were found.
        if (useDeviceMargins) {
            const std::string margins =
                GetStringValue(conUser, "DeviceSettings", "Margins", {"DeviceName = ?", {deviceType}});
            // An empty text has no semicolon and would make ParseMargins throw. It is skipped, and
            // the margins keep the values the caller passed in.
            if (!margins.empty())
                ParseMargins(margins, settings);
            return;
        }
        const Db::Rowset rowset =
            conUser.Query("SELECT LeftDistance, PrintMode, PrintStyle, PrintLastBold, ScaleFactor"
                          " FROM PrintSettings WHERE ElementName = ?",
                          {elementName});
        if (rowset.Empty()) {
            // Only the scale factor gets a default, as the record's own initial value of 0 is no
            // usable scale. The other fields keep what the caller had in them.
            settings.ScaleFactor = ScaleOneToOne;
            return;
        }
        settings.LeftDistance = Db::ToInt32(rowset.At(0, 0));
        settings.PrintMode = Db::ToInt32(rowset.At(0, 1));
        settings.PrintStyle = Db::ToInt32(rowset.At(0, 2));
        settings.PrintLastBold = Db::ToBool(rowset.At(0, 3));
        settings.ScaleFactor = Db::ToInt32(rowset.At(0, 4));
        // Reached only after all five columns are converted, so an error shown by the guard also
        // gives False.
        found = true;
    });
    return found;
}

void SavePrintSettings(const std::string& elementName, bool rowExists, const PrintSettingsRecord& settings) {
    Messages::Guard("Database.SavePrintSettings", [&] {
        // elementName comes last because it is the WHERE parameter of the update and the last
        // column of the insert. The margins are not stored here; they belong to the device row.
        const Db::Params values{settings.LeftDistance,  settings.PrintMode,   settings.PrintStyle,
                                settings.PrintLastBold, settings.ScaleFactor, elementName};
        // rowExists is not checked against the table. True without a row makes the update match
        // nothing, so nothing is saved and no error appears.
        if (rowExists)
            conUser.Execute("UPDATE PrintSettings SET LeftDistance = ?, PrintMode = ?, PrintStyle = ?,"
                            " PrintLastBold = ?, ScaleFactor = ? WHERE ElementName = ?",
                            values);
        else
            conUser.Execute("INSERT INTO PrintSettings (LeftDistance, PrintMode, PrintStyle, PrintLastBold,"
                            " ScaleFactor, ElementName) VALUES (?, ?, ?, ?, ?, ?)",
                            values);
    });
}

void SaveMarkingDefaults(const std::string& labelName, const MarkingFormat& format) {
    Messages::Guard("Database.SaveMarkingDefaults", [&] {
        // The values follow the field order of MarkingDefaultsRow. Pitch and margin are converted
        // from micrometres; the remaining values go in as they are.
        StoreMarkingDefaults(labelName,
                             {format.LineCount, LineGap(format.LinePitch, format.FontHeight),
                              format.Alignment, Tenths(format.Margin), format.Rotation, format.FontName,
                              format.FontHeight, format.FontWidth, format.Bold, format.Italic,
                              format.Underline, format.PlotterPen, format.PlotterSpeed, format.EngravingTool,
                              format.EngravingSpeed, format.RotationSpeed, format.ImmersionSpeed});
    });
}

void SaveRadialMarkingDefaults(const std::string& labelName, const RadialMarkingFormat& format) {
    Messages::Guard("Database.SaveRadialMarkingDefaults", [&] {
        // Direction takes the place of Rotation, and the three zeros are Bold, Italic and
        // Underline. Straight and radial formats share the label's one row, so these zeros also
        // replace style flags saved earlier.
        StoreMarkingDefaults(labelName, {format.LineCount, LineGap(format.LinePitch, format.FontHeight),
                                         format.Alignment, Tenths(format.Margin), format.Direction,
                                         format.FontName, format.FontHeight, format.FontWidth, 0, 0, 0,
                                         format.PlotterPen, format.PlotterSpeed, format.EngravingTool,
                                         format.EngravingSpeed, format.RotationSpeed, format.ImmersionSpeed});
    });
}

bool GetScaleFactors(double& groupFactorX, double& groupFactorY, double& labelFactorX, double& labelFactorY,
                     const std::string& labelName) {
    try {
        const Db::Rowset rowset = conUser.Query(
            "SELECT GrpFactorX, GrpFactorY, LblFactorX, LblFactorY FROM ScaleFactors WHERE LabelName = ?",
            {labelName});
        if (rowset.Empty())
            return false;
        // All four values are converted before the first output is assigned, so a conversion that
        // throws leaves the caller's factors untouched. A stored 1250 becomes 1.25.
        const double factors[] = {Db::ToDouble(rowset.At(0, 0)) / 1000, Db::ToDouble(rowset.At(0, 1)) / 1000,
                                  Db::ToDouble(rowset.At(0, 2)) / 1000, Db::ToDouble(rowset.At(0, 3)) / 1000};
        groupFactorX = factors[0];
        groupFactorY = factors[1];
        labelFactorX = factors[2];
        labelFactorY = factors[3];
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool GetStartOffsets(OffsetPair& offsets, const std::string& elementName, const std::string& labelName,
                     int32_t left, int32_t top) {
    try {
        // The placement is part of the key and must match exactly: a label moved by a single unit
        // no longer finds its row. The brackets are needed because Left is an SQL keyword.
        const Db::Rowset rowset =
            conUser.Query("SELECT LeftOffset, TopOffset FROM StartOffsets"
                          " WHERE ElementName = ? AND LabelName = ? AND [Left] = ? AND [Top] = ?",
                          {elementName, labelName, left, top});
        if (rowset.Empty())
            return false;
        // The pair is built completely before it is assigned, so a failing second conversion does
        // not leave half a new offset.
        offsets = {Db::ToInt32(rowset.At(0, 0)), Db::ToInt32(rowset.At(0, 1))};
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void GetEngraveSpeeds(const std::string& material, int32_t& engravingSpeed, int32_t& rotationSpeed,
                      int32_t& immersionSpeed) {
    Messages::Guard("Database.GetEngraveSpeeds", [&] {
        const Db::Rowset rowset = conDatabase.Query("SELECT EngravingSpeed, RotationSpeed, ImmersionSpeed"
                                                    " FROM EngravingMaterials WHERE EngravingMaterial = ?",
                                                    {material});
        // The defaults cover only a material without a row. When the query itself fails, this
        // branch is not reached and the outputs keep the caller's values.
        if (rowset.Empty()) {
            engravingSpeed = DefaultEngravingSpeed;
            rotationSpeed = DefaultRotationSpeed;
            immersionSpeed = DefaultImmersionSpeed;
            return;
        }
        engravingSpeed = Db::ToInt32(rowset.At(0, 0));
        rotationSpeed = Db::ToInt32(rowset.At(0, 1));
        immersionSpeed = Db::ToInt32(rowset.At(0, 2));
    });
}

void UpdateUserEngravingMaterial(const std::string& elementName, int32_t materialNumber) {
    Messages::Guard("Database.UpdateUserEngravingMaterial", [&] {
        // A plain update: an element without an EngravingParameter row is left without one, and no
        // error is raised. The column holds the material's name, so the number is translated
        // first.
        conUser.Execute("UPDATE EngravingParameter SET EngravingMaterial = ? WHERE ElementName = ?",
                        {MaterialName(materialNumber), elementName});
    });
}

void UpdateUserFrameImmersionDepth(const std::string& elementName, const std::string& depthText) {
    Messages::Guard("Database.UpdateUserFrameImmersionDepth", [&] {
        // The text is converted inside the guard and before the statement runs, so a conversion
        // that throws is reported and the stored depth stays as it was.
        conUser.Execute("UPDATE EngravingParameter SET FrameImmersionDepth = ? WHERE ElementName = ?",
                        {DepthTenths(depthText), elementName});
    });
}

} // namespace Database
