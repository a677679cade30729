-- Element geometry shared by the catalogue and the user file: placements of labels on elements and
-- the components of a label. Each file defines its own Elements and Labels, the parents here.
-- Renaming or deleting an element or a label carries over to these rows.
--
-- Lengths and positions are micrometres; Booleans hold -1 (true) and 0 (false).

CREATE TABLE ElementLabels (
    ElementName TEXT NOT NULL COLLATE NOCASE,
    LabelName TEXT NOT NULL COLLATE NOCASE,
    [Left] INTEGER NOT NULL,
    [Top] INTEGER NOT NULL,
    FOREIGN KEY (ElementName) REFERENCES Elements (ElementName) ON UPDATE CASCADE ON DELETE CASCADE,
    FOREIGN KEY (LabelName) REFERENCES Labels (LabelName) ON UPDATE CASCADE ON DELETE CASCADE
);
-- A label may be placed several times on one element; a placement is told apart by its position.
CREATE UNIQUE INDEX ElementLabelsPlacement ON ElementLabels (ElementName, LabelName, [Left], [Top]);
CREATE INDEX ElementLabelsLabel ON ElementLabels (LabelName);

CREATE TABLE Markings (
    LabelName TEXT NOT NULL COLLATE NOCASE,
    MarkingNo INTEGER NOT NULL,
    [Left] INTEGER,
    [Top] INTEGER,
    Width INTEGER,
    Height INTEGER,
    FOREIGN KEY (LabelName) REFERENCES Labels (LabelName) ON UPDATE CASCADE ON DELETE CASCADE
);
CREATE INDEX MarkingsLabel ON Markings (LabelName, MarkingNo);

CREATE TABLE RadialMarkings (
    LabelName TEXT (100) COLLATE NOCASE CHECK (length(LabelName) <= 100),
    MarkingNo INTEGER,
    CenterX INTEGER,
    CenterY INTEGER,
    InnerRadius INTEGER,
    OuterRadius INTEGER,
    DegreesBegin INTEGER,
    DegreesEnd INTEGER,
    CONSTRAINT PKLabelName PRIMARY KEY (LabelName, MarkingNo),
    CONSTRAINT CNLabelName FOREIGN KEY (LabelName) REFERENCES Labels ON UPDATE CASCADE ON DELETE CASCADE
);

-- FrameType: 0 rectangular, -1 round; the designers use further values for other outlines.
CREATE TABLE Drillings (
    LabelName TEXT NOT NULL COLLATE NOCASE,
    DrillingNo INTEGER NOT NULL,
    [Left] INTEGER,
    [Top] INTEGER,
    Width INTEGER,
    Height INTEGER,
    FrameType SMALLINT,
    FOREIGN KEY (LabelName) REFERENCES Labels (LabelName) ON UPDATE CASCADE ON DELETE CASCADE
);
CREATE INDEX DrillingsLabel ON Drillings (LabelName, DrillingNo);

CREATE TABLE Shapes (
    LabelName TEXT NOT NULL COLLATE NOCASE,
    ShapeNo INTEGER NOT NULL,
    [Left] INTEGER,
    [Top] INTEGER,
    Width INTEGER,
    Height INTEGER,
    FrameType SMALLINT,
    FOREIGN KEY (LabelName) REFERENCES Labels (LabelName) ON UPDATE CASCADE ON DELETE CASCADE
);
CREATE INDEX ShapesLabel ON Shapes (LabelName, ShapeNo);

-- A separator line from ([Left], [Top]) to ([Right], [Bottom]).
CREATE TABLE Separators (
    LabelName TEXT NOT NULL COLLATE NOCASE,
    SeparatorNo INTEGER NOT NULL,
    [Left] INTEGER,
    [Top] INTEGER,
    [Right] INTEGER,
    [Bottom] INTEGER,
    FOREIGN KEY (LabelName) REFERENCES Labels (LabelName) ON UPDATE CASCADE ON DELETE CASCADE
);
CREATE INDEX SeparatorsLabel ON Separators (LabelName, SeparatorNo);

-- EngravingMaterial: "material" and two digits; FrameImmersionDepth in tenths of a millimetre.
CREATE TABLE EngravingParameter (
    ElementName TEXT (100) COLLATE NOCASE PRIMARY KEY CHECK (length(ElementName) <= 100),
    EngravingMaterial TEXT (50) COLLATE NOCASE CHECK (length(EngravingMaterial) <= 50),
    ToolType TEXT (50) COLLATE NOCASE CHECK (length(ToolType) <= 50),
    ImmersionDepth INTEGER,
    FrameImmersionDepth INTEGER,
    CONSTRAINT PKElementName FOREIGN KEY (ElementName) REFERENCES Elements ON UPDATE CASCADE ON DELETE CASCADE
);
