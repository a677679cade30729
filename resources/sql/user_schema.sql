-- The user file User.mdb at schema version "5.2.0000": the elements the user designed, copied or
-- imported, and the user's settings. Element geometry is in element_geometry_schema.sql, built into
-- the same file. A new user's file is copied from the template built from this schema.
--
-- Lengths and positions are micrometres unless a comment says otherwise; Booleans hold -1 (true)
-- and 0 (false). Text compares and sorts without case.

-- Elements -----------------------------------------------------------------------------------------

-- Usr0 to Usr5 are the folders of the user's element tree from the top (Null below the element's
-- own level). Designed is true for elements made in a designer or read from an exchange file.
CREATE TABLE Elements (
    ElementName TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    Usr0 TEXT COLLATE NOCASE,
    Usr1 TEXT COLLATE NOCASE,
    Usr2 TEXT COLLATE NOCASE,
    Usr3 TEXT COLLATE NOCASE,
    Usr4 TEXT COLLATE NOCASE,
    Usr5 TEXT COLLATE NOCASE,
    Designed BOOLEAN NOT NULL DEFAULT 0
);

-- A user label is named "<label>\<element>". Rotation in degrees; Rotation comes before Radius here,
-- the other way round in the catalogue. FrameType: 0 rectangular, -1 round, further designer values.
CREATE TABLE Labels (
    LabelName TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    LabelType TEXT COLLATE NOCASE,
    Width INTEGER,
    Height INTEGER,
    HCount INTEGER,
    VCount INTEGER,
    HDistance INTEGER,
    VDistance INTEGER,
    Orientation INTEGER,
    Rotation INTEGER,
    Radius INTEGER,
    FrameType SMALLINT
);

-- BasePlateType: "DIN A3 1fach", "DIN A3 2fach", "DIN A3 4fach", "DIN A3 Sheet", "DIN A4 Sheet",
-- "FullSize" or "Endless".
CREATE TABLE FixtureIDs (
    DeviceType TEXT NOT NULL COLLATE NOCASE,
    BasePlateType TEXT COLLATE NOCASE,
    ElementName TEXT NOT NULL COLLATE NOCASE,
    FixtureID INTEGER,
    FOREIGN KEY (ElementName) REFERENCES Elements (ElementName) ON UPDATE CASCADE ON DELETE CASCADE
);
CREATE INDEX FixtureIDsElement ON FixtureIDs (ElementName);

-- Schema and options -------------------------------------------------------------------------------

-- One row: the schema version of the file.
CREATE TABLE DBUpdate (
    Version TEXT COLLATE NOCASE
);

-- One row. Option01 prepare pen; Option02 plot message; Option04 ignore recognition; Option05 label
-- information; Option06 project explorer; Option11 import separators (tab 1, space 2, comma 4,
-- semicolon 8); Option12 the other separator's character code; Option13 the pen depots in use.
CREATE TABLE Options (
    Option01 BOOLEAN NOT NULL DEFAULT 0,
    Option02 BOOLEAN NOT NULL DEFAULT 0,
    Option04 BOOLEAN NOT NULL DEFAULT 0,
    Option05 BOOLEAN NOT NULL DEFAULT 0,
    Option06 BOOLEAN NOT NULL DEFAULT 0,
    Option11 INTEGER NOT NULL DEFAULT 0,
    Option12 INTEGER NOT NULL DEFAULT 0,
    Option13 INTEGER NOT NULL DEFAULT 0
);

-- Measured corrections ----------------------------------------------------------------------------

-- The measured shift of one placement of a label; a row only where the shift is not zero.
CREATE TABLE StartOffsets (
    ElementName TEXT (100) COLLATE NOCASE CHECK (length(ElementName) <= 100),
    LabelName TEXT (201) COLLATE NOCASE CHECK (length(LabelName) <= 201),
    [Left] INTEGER,
    [Top] INTEGER,
    LeftOffset INTEGER,
    TopOffset INTEGER
);
CREATE UNIQUE INDEX PKStartOffset ON StartOffsets (ElementName ASC, LabelName ASC, [Left] ASC, [Top] ASC);

-- Measured scale factors of a label in thousandths (1000 is 1:1); a row only where one differs.
CREATE TABLE ScaleFactors (
    LabelName TEXT (201) COLLATE NOCASE CHECK (length(LabelName) <= 201),
    GrpFactorX INTEGER,
    GrpFactorY INTEGER,
    LblFactorX INTEGER,
    LblFactorY INTEGER
);
CREATE UNIQUE INDEX PKScaleFactor ON ScaleFactors (LabelName ASC);

-- Settings -----------------------------------------------------------------------------------------

-- The default text format of a label; the row "HPGLFiles" holds the speeds for sent HP-GL files.
-- LineDistance and Margin in tenths of a millimetre, Rotation in tenths of a degree, FontHeight in
-- tenths of a millimetre, FontWidth in per cent; PlotterPen and EngravingTool are positions in the
-- pen and tool lists (a pen may also be an RGB colour).
CREATE TABLE MarkingDefaults (
    LabelName TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    Lines INTEGER,
    LineDistance DOUBLE,
    Alignment INTEGER,
    Margin DOUBLE,
    Rotation INTEGER,
    FontName TEXT COLLATE NOCASE,
    FontHeight INTEGER,
    FontWidth INTEGER,
    Bold INTEGER,
    Italic INTEGER,
    Underline INTEGER,
    PlotterPen INTEGER,
    PlotterSpeed INTEGER,
    EngravingTool INTEGER,
    EngravingSpeed INTEGER,
    RotationSpeed INTEGER,
    ImmersionSpeed INTEGER
);

-- Settings of a device type. Calibration "x;y" and Margins "left;top" in micrometres.
CREATE TABLE DeviceSettings (
    DeviceName TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    PrinterName TEXT COLLATE NOCASE,
    Calibration TEXT COLLATE NOCASE,
    Margins TEXT COLLATE NOCASE,
    ScaleFactor INTEGER
);

-- Print settings of an element; ScaleFactor in thousandths.
CREATE TABLE PrintSettings (
    ElementName TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    LeftDistance INTEGER,
    PrintMode INTEGER,
    PrintStyle INTEGER,
    PrintLastBold BOOLEAN NOT NULL DEFAULT 0,
    ScaleFactor INTEGER
);
