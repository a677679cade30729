-- The manufacturers' elements: one of every label type, for plotters, engravers and printers.
--
--   KT 10x5 tag           Tag (the label placed twice)       plotter, engraver   Kestrel Terminals
--   KT strip 6            Strip (two sections, separators)   plotter, engraver   Kestrel Terminals
--   OM engraved plate     Container (full layout, drillings) plotter, engravers  Orvalo Marking
--   OM endless 12x9       Endless                            endless printer     Orvalo Marking
--   OM endless cable 25   EndlessContainer                   endless printer     Orvalo Marking
--   TW alternate 8        Alternate (start and next label)   plotter, engraver   Tamsin Wire
--   TW round 30           round Tag with radial markings     plotter, engravers  Tamsin Wire
--   BL sheet 70x36        Tag on a sheet                     sheet printers      Brindle Labels
--   BL sheet 52x30        Tag on a sheet, no longer in use   sheet printer       Brindle Labels

INSERT INTO Manufacturer (ManufacturerName, HideContourTab)
VALUES ('Kestrel Terminals', 0), ('Orvalo Marking', 0), ('Tamsin Wire', -1), ('Brindle Labels', 0);

INSERT INTO Elements (ElementName, GrpM, Grp1, Grp2, Grp3, Grp4, Grp5, Orientation, Message, Use, Created)
VALUES ('KT 10x5 tag', 'Kestrel Terminals', 'Terminal markers', 'Tags', NULL, NULL, NULL, 1, 0, -1, '2026-06-01'),
       ('KT strip 6', 'Kestrel Terminals', 'Terminal markers', 'Strips', NULL, NULL, NULL, 1, 0, -1, '2026-06-01'),
       ('OM engraved plate', 'Orvalo Marking', 'Plates', 'Engraved', NULL, NULL, NULL, 1, 0, -1, '2026-06-01'),
       ('OM endless 12x9', 'Orvalo Marking', 'Endless', 'Tags', NULL, NULL, NULL, 1, 0, -1, '2026-06-01'),
       ('OM endless cable 25', 'Orvalo Marking', 'Endless', 'Cable markers', NULL, NULL, NULL, 1, 0, -1,
        '2026-06-01'),
       ('TW alternate 8', 'Tamsin Wire', 'Wire markers', NULL, NULL, NULL, NULL, 2, -1, -1, '2026-11-20'),
       ('TW round 30', 'Tamsin Wire', 'Valve tags', 'Round', NULL, NULL, NULL, 1, 0, -1, '2026-11-20'),
       ('BL sheet 70x36', 'Brindle Labels', 'Sheets', 'A4', NULL, NULL, NULL, 1, 0, -1, '2026-06-01'),
       ('BL sheet 52x30', 'Brindle Labels', 'Sheets', 'A4', NULL, NULL, NULL, 1, 0, 0, '2026-06-01');

INSERT INTO Import (ElementName, ManufacturerName)
SELECT ElementName, GrpM FROM Elements;

INSERT INTO NewElementNames (ElementName, NewElementName) VALUES ('KT tag 10x5 old', 'KT 10x5 tag');

-- Labels: HCount x VCount tags of Width x Height at the pitch HDistance, VDistance.
INSERT INTO Labels (LabelName, LabelType, Width, Height, HCount, VCount, HDistance, VDistance, Orientation,
                    Radius, Rotation, FrameType)
VALUES ('KT 10x5', 'Tag', 10000, 5000, 10, 20, 10500, 5500, 1, 500, 0, 0),
       ('KT strip 61\KT strip 6', 'Strip', 6000, 120000, 1, 1, 6000, 120000, 1, 0, 90, 0),
       ('KT strip 62\KT strip 6', 'Strip', 6000, 80000, 1, 1, 6000, 80000, 1, 0, 90, 0),
       ('OM plate 60x30', 'Container', 60000, 30000, 3, 8, 65000, 33000, 1, 1000, 0, 0),
       ('OM endless 12x9\OM endless 12x9', 'Endless', 12000, 9000, 8, 1, 13000, 10000, 1, 0, 0, 0),
       ('OM cable 25\OM endless cable 25', 'EndlessContainer', 25000, 12000, 4, 1, 26000, 13000, 1, 0, 0, 0),
       ('TW alt 8 start', 'Alternate', 8000, 4000, 1, 30, 8000, 4500, 1, 0, 0, 0),
       ('TW alt 8 next', 'Alternate', 8000, 4000, 1, 30, 8000, 4500, 1, 0, 0, 0),
       ('TW round 30', 'Tag', 30000, 30000, 5, 7, 35000, 35000, 1, 15000, 0, -1),
       ('BL 70x36', 'Tag', 70000, 36000, 3, 8, 70000, 36000, 1, 0, 0, 0),
       ('BL 52x30', 'Tag', 52500, 29700, 4, 10, 52500, 29700, 1, 0, 0, 0);

INSERT INTO Alternate (LabelName, Start) VALUES ('TW alt 8 start', 1), ('TW alt 8 next', 0);

-- Placements of the labels on their elements (top-left corner on the element).
INSERT INTO ElementLabels (ElementName, LabelName, [Left], [Top])
VALUES ('KT 10x5 tag', 'KT 10x5', 5000, 5000),
       ('KT 10x5 tag', 'KT 10x5', 110000, 5000),
       ('KT strip 6', 'KT strip 61\KT strip 6', 5000, 5000),
       ('KT strip 6', 'KT strip 62\KT strip 6', 5000, 125000),
       ('OM engraved plate', 'OM plate 60x30', 5000, 5000),
       ('OM endless 12x9', 'OM endless 12x9\OM endless 12x9', 2000, 0),
       ('OM endless cable 25', 'OM cable 25\OM endless cable 25', 2000, 0),
       ('TW alternate 8', 'TW alt 8 start', 5000, 5000),
       ('TW alternate 8', 'TW alt 8 next', 13000, 5000),
       ('TW round 30', 'TW round 30', 5000, 5000),
       ('BL sheet 70x36', 'BL 70x36', 0, 4500),
       ('BL sheet 52x30', 'BL 52x30', 0, 0);

-- Components, relative to a tag's top-left corner.
INSERT INTO Markings (LabelName, MarkingNo, [Left], [Top], Width, Height)
VALUES ('KT 10x5', 0, 500, 500, 9000, 4000),
       ('KT strip 61\KT strip 6', 0, 500, 1000, 5000, 118000),
       ('KT strip 62\KT strip 6', 0, 500, 1000, 5000, 78000),
       ('OM plate 60x30', 0, 3000, 3000, 54000, 12000),
       ('OM plate 60x30', 1, 3000, 16000, 54000, 10000),
       ('OM endless 12x9\OM endless 12x9', 0, 1000, 1000, 10000, 7000),
       ('OM cable 25\OM endless cable 25', 0, 1000, 1000, 11000, 10000),
       ('OM cable 25\OM endless cable 25', 1, 13000, 1000, 11000, 10000),
       ('TW alt 8 start', 0, 500, 500, 7000, 3000),
       ('TW alt 8 next', 0, 500, 500, 7000, 3000),
       ('TW round 30', 0, 7000, 11000, 16000, 8000),
       ('BL 70x36', 0, 3000, 3000, 64000, 30000),
       ('BL 52x30', 0, 2500, 2500, 47500, 24700);

-- Texts along arcs of the round tag: over the top and under the bottom; degrees counter-clockwise
-- from three o'clock.
INSERT INTO RadialMarkings (LabelName, MarkingNo, CenterX, CenterY, InnerRadius, OuterRadius, DegreesBegin,
                            DegreesEnd)
VALUES ('TW round 30', 0, 15000, 15000, 9000, 13000, 150, 30),
       ('TW round 30', 1, 15000, 15000, 9000, 13000, 210, 330);

INSERT INTO Shapes (LabelName, ShapeNo, [Left], [Top], Width, Height, FrameType)
VALUES ('KT 10x5', 0, 0, 0, 10000, 5000, 0),
       ('OM plate 60x30', 0, 1500, 1500, 57000, 27000, 0),
       ('TW round 30', 0, 1000, 1000, 28000, 28000, -1);

INSERT INTO Separators (LabelName, SeparatorNo, [Left], [Top], [Right], [Bottom])
VALUES ('KT strip 61\KT strip 6', 0, 0, 40000, 6000, 40000),
       ('KT strip 61\KT strip 6', 1, 0, 80000, 6000, 80000),
       ('KT strip 62\KT strip 6', 0, 0, 40000, 6000, 40000),
       ('OM plate 60x30', 0, 3000, 15000, 57000, 15000),
       ('OM cable 25\OM endless cable 25', 0, 12500, 0, 12500, 12000);

INSERT INTO Drillings (LabelName, DrillingNo, [Left], [Top], Width, Height, FrameType)
VALUES ('OM plate 60x30', 0, 1000, 13500, 3000, 3000, -1),
       ('OM plate 60x30', 1, 56000, 13500, 3000, 3000, -1),
       ('TW round 30', 0, 13500, 2000, 3000, 3000, -1),
       ('BL 70x36', 0, 33000, 31000, 4000, 2000, 0);

-- FrameImmersionDepth in tenths of a millimetre.
INSERT INTO EngravingParameter (ElementName, EngravingMaterial, ToolType, ImmersionDepth, FrameImmersionDepth)
VALUES ('OM engraved plate', 'material01', 'ttCarbide30', 2, 3),
       ('TW round 30', 'material00', NULL, 3, 4);

-- Fixtures: printers use fixture 0.
INSERT INTO FixtureIDs (DeviceType, BasePlateName, ElementName, FixtureID)
VALUES ('Plotter A3', 'A3 2-slot', 'KT 10x5 tag', 48),
       ('Engraver A3', 'A3 2-slot', 'KT 10x5 tag', 50),
       ('Rizavura D3', 'A3 2-slot', 'KT 10x5 tag', 50),
       ('Plotter A4', 'Full bed A4', 'KT 10x5 tag', 0),
       ('Plotter A3', 'A3 2-slot', 'KT strip 6', 128),
       ('Engraver A3', 'A3 2-slot', 'KT strip 6', 129),
       ('Plotter A3', 'A3 4-slot', 'OM engraved plate', 130),
       ('Engraver A3', 'A3 4-slot', 'OM engraved plate', 131),
       ('Rizavura D3', 'A3 4-slot', 'OM engraved plate', 131),
       ('Engraver E2', 'Full bed E2', 'OM engraved plate', 0),
       ('Printer Endless', 'Endless web', 'OM endless 12x9', 0),
       ('Printer Endless', 'Endless web', 'OM endless cable 25', 0),
       ('Plotter A3', 'A3 4-slot', 'TW alternate 8', 132),
       ('Engraver A3', 'A3 4-slot', 'TW alternate 8', 133),
       ('Plotter A3', 'A3 2-slot', 'TW round 30', 134),
       ('Engraver A3', 'A3 2-slot', 'TW round 30', 135),
       ('Engraver Basic', 'Full bed A4', 'TW round 30', 0),
       ('Engraver E4', 'Full bed A4', 'TW round 30', 0),
       ('Printer A4', 'Sheet A4', 'BL sheet 70x36', 0),
       ('Printer Slate Wren', 'Sheet A4', 'BL sheet 70x36', 0),
       ('Printer A3', 'Sheet A3', 'BL sheet 70x36', 0),
       ('Printer A4', 'Sheet A4', 'BL sheet 52x30', 0);
