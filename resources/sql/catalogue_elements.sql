-- The manufacturers' elements: every label type for plotters, engravers and printers, at least two
-- elements for every device type, each inside the visible area of every segment its fixtures name.
--
--   KT 10x5 tag           Tag (the label placed twice)       plotters, engravers  Kestrel Terminals
--   KT strip 6            Strip (two rows, fields left to right) plotter, engraver Kestrel Terminals
--   KT endless 9x5        Endless                            plotters, engravers  Kestrel Terminals
--   KT endless cable 20   EndlessContainer                   plotters, engravers  Kestrel Terminals
--   OM engraved plate     Container (full layout, drillings) plotter, engravers   Orvalo Marking
--   OM drilled plate 50x20 Container (outline, two drillings) engravers           Orvalo Marking
--   OM type plate 90x50   Container for the import "KRV"    plotters, engravers  Orvalo Marking
--   OM cabinet plate 60x20 Container for the import "HALDORIN" plotters, engravers Orvalo Marking
--   OM endless 12x9       Endless                            endless printer      Orvalo Marking
--   OM endless cable 25   EndlessContainer                   endless printer      Orvalo Marking
--   TW alternate 8        Alternate (start and next label)   plotter, engraver    Tamsin Wire
--   TW round 30           round Container with two rings     plotters, engravers  Tamsin Wire
--   BL sheet 70x36        Tag on a sheet                     sheet printers       Brindle Labels
--   BL sheet 52x30        Tag on a sheet, no longer in use   sheet printer        Brindle Labels
--   BL strip sheet 8      Strip on a sheet (fields bottom up) sheet printers      Brindle Labels
--   BL plate sheet 80x40  Container on a sheet               sheet printers       Brindle Labels
--   BL alternate sheet 20 Alternate on a sheet               sheet printers       Brindle Labels
--   BL round sheet 40     round Container with two rings     sheet printers       Brindle Labels

INSERT INTO Manufacturer (ManufacturerName, HideContourTab)
VALUES ('Kestrel Terminals', 0), ('Orvalo Marking', 0), ('Tamsin Wire', -1), ('Brindle Labels', 0);

INSERT INTO Elements (ElementName, GrpM, Grp1, Grp2, Grp3, Grp4, Grp5, Orientation, Message, Use, Created)
VALUES ('KT 10x5 tag', 'Kestrel Terminals', 'Terminal markers', 'Tags', NULL, NULL, NULL, 1, 0, -1, '2026-06-01'),
       ('KT strip 6', 'Kestrel Terminals', 'Terminal markers', 'Strips', NULL, NULL, NULL, 1, 0, -1, '2026-06-01'),
       ('KT endless 9x5', 'Kestrel Terminals', 'Terminal markers', 'Endless', NULL, NULL, NULL, 1, 0, -1,
        '2026-11-20'),
       ('KT endless cable 20', 'Kestrel Terminals', 'Cable markers', 'Endless', NULL, NULL, NULL, 1, 0, -1,
        '2026-11-20'),
       ('OM engraved plate', 'Orvalo Marking', 'Plates', 'Engraved', NULL, NULL, NULL, 1, 0, -1, '2026-06-01'),
       ('OM drilled plate 50x20', 'Orvalo Marking', 'Plates', 'Engraved', NULL, NULL, NULL, 1, 0, -1,
        '2027-02-01'),
       ('OM type plate 90x50', 'Orvalo Marking', 'Plates', 'From workbooks', NULL, NULL, NULL, 1, 0, -1,
        '2027-02-01'),
       ('OM cabinet plate 60x20', 'Orvalo Marking', 'Plates', 'From workbooks', NULL, NULL, NULL, 1, 0, -1,
        '2027-02-01'),
       ('OM endless 12x9', 'Orvalo Marking', 'Endless', 'Tags', NULL, NULL, NULL, 1, 0, -1, '2026-06-01'),
       ('OM endless cable 25', 'Orvalo Marking', 'Endless', 'Cable markers', NULL, NULL, NULL, 1, 0, -1,
        '2026-06-01'),
       ('TW alternate 8', 'Tamsin Wire', 'Wire markers', NULL, NULL, NULL, NULL, 2, -1, -1, '2026-11-20'),
       ('TW round 30', 'Tamsin Wire', 'Valve tags', 'Round', NULL, NULL, NULL, 1, 0, -1, '2026-11-20'),
       ('BL sheet 70x36', 'Brindle Labels', 'Sheets', 'A4', NULL, NULL, NULL, 1, 0, -1, '2026-06-01'),
       ('BL sheet 52x30', 'Brindle Labels', 'Sheets', 'A4', NULL, NULL, NULL, 1, 0, 0, '2026-06-01'),
       ('BL strip sheet 8', 'Brindle Labels', 'Sheets', 'Strips', NULL, NULL, NULL, 1, 0, -1, '2026-11-20'),
       ('BL plate sheet 80x40', 'Brindle Labels', 'Sheets', 'Plates', NULL, NULL, NULL, 1, 0, -1, '2026-11-20'),
       ('BL alternate sheet 20', 'Brindle Labels', 'Sheets', 'Wire markers', NULL, NULL, NULL, 1, 0, -1,
        '2026-11-20'),
       ('BL round sheet 40', 'Brindle Labels', 'Sheets', 'Round', NULL, NULL, NULL, 1, 0, -1, '2026-11-20');

-- The elements a customer's workbook import fills right after they are placed, by its keyword: the
-- type plates of the rating-plate import ("KRV") and the cabinet plates of the cell-map import
-- ("HALDORIN"). Import.ini in the program folder names the cells of each.
INSERT INTO Import (ElementName, ManufacturerName)
VALUES ('OM type plate 90x50', 'KRV'), ('OM cabinet plate 60x20', 'Haldorin');

INSERT INTO NewElementNames (ElementName, NewElementName) VALUES ('KT tag 10x5 old', 'KT 10x5 tag');

-- Labels: HCount x VCount tags of Width x Height at the pitch HDistance, VDistance.
INSERT INTO Labels (LabelName, LabelType, Width, Height, HCount, VCount, HDistance, VDistance, Orientation,
                    Radius, Rotation, FrameType)
VALUES ('KT 10x5', 'Tag', 10000, 5000, 9, 20, 10500, 5500, 1, 500, 0, 0),
       ('KT strip 61\KT strip 6', 'Strip', 120000, 6000, 1, 1, 120000, 6000, 1, 0, 0, 0),
       ('KT strip 62\KT strip 6', 'Strip', 80000, 6000, 1, 1, 80000, 6000, 1, 0, 0, 0),
       ('KT endless 9x5\KT endless 9x5', 'Endless', 9000, 5000, 20, 1, 9500, 6000, 1, 0, 0, 0),
       ('KT cable 20\KT endless cable 20', 'EndlessContainer', 20000, 10000, 8, 1, 21000, 11000, 1, 0, 0, 0),
       ('OM plate 60x30', 'Container', 60000, 30000, 3, 4, 65000, 33000, 1, 1000, 0, 0),
       ('OM plate 50x20', 'Container', 50000, 20000, 3, 10, 55000, 25000, 1, 1000, 0, 0),
       ('OM type plate 90x50', 'Container', 90000, 50000, 2, 5, 95000, 55000, 1, 2000, 0, 0),
       ('OM cabinet plate 60x20', 'Container', 60000, 20000, 3, 10, 65000, 22000, 1, 1000, 0, 0),
       ('OM endless 12x9\OM endless 12x9', 'Endless', 12000, 9000, 8, 1, 13000, 10000, 1, 0, 0, 0),
       ('OM cable 25\OM endless cable 25', 'EndlessContainer', 25000, 12000, 4, 1, 26000, 13000, 1, 0, 0, 0),
       ('TW alt 8 start', 'Alternate', 8000, 4000, 1, 28, 8000, 4500, 1, 0, 0, 0),
       ('TW alt 8 next', 'Alternate', 8000, 4000, 1, 28, 8000, 4500, 1, 0, 0, 0),
       ('TW round 30', 'Container', 30000, 30000, 5, 7, 35000, 35000, 1, 15000, 0, -1),
       ('BL 70x36', 'Tag', 70000, 36000, 2, 7, 72000, 38000, 1, 0, 0, 0),
       ('BL 52x30', 'Tag', 52500, 29700, 3, 9, 55000, 30000, 1, 0, 0, 0),
       ('BL strip 8\BL strip sheet 8', 'Strip', 8000, 250000, 1, 1, 8000, 250000, 6, 0, 90, 0),
       ('BL plate 80x40', 'Container', 80000, 40000, 2, 6, 90000, 45000, 1, 2000, 0, 0),
       ('BL alt 20 start', 'Alternate', 20000, 10000, 1, 24, 20000, 11000, 1, 0, 0, 0),
       ('BL alt 20 next', 'Alternate', 20000, 10000, 1, 24, 20000, 11000, 1, 0, 0, 0),
       ('BL round 40', 'Container', 40000, 40000, 4, 6, 45000, 45000, 1, 20000, 0, -1);

INSERT INTO Alternate (LabelName, Start)
VALUES ('TW alt 8 start', 1), ('TW alt 8 next', 0), ('BL alt 20 start', 1), ('BL alt 20 next', 0);

-- Placements of the labels on their elements (top-left corner on the element).
INSERT INTO ElementLabels (ElementName, LabelName, [Left], [Top])
VALUES ('KT 10x5 tag', 'KT 10x5', 5000, 5000),
       ('KT 10x5 tag', 'KT 10x5', 110000, 5000),
       ('KT strip 6', 'KT strip 61\KT strip 6', 5000, 5000),
       ('KT strip 6', 'KT strip 62\KT strip 6', 5000, 11000),
       ('KT endless 9x5', 'KT endless 9x5\KT endless 9x5', 2000, 2000),
       ('KT endless cable 20', 'KT cable 20\KT endless cable 20', 2000, 2000),
       ('OM engraved plate', 'OM plate 60x30', 5000, 5000),
       ('OM drilled plate 50x20', 'OM plate 50x20', 5000, 5000),
       ('OM type plate 90x50', 'OM type plate 90x50', 5000, 5000),
       ('OM cabinet plate 60x20', 'OM cabinet plate 60x20', 5000, 5000),
       ('OM endless 12x9', 'OM endless 12x9\OM endless 12x9', 2000, 0),
       ('OM endless cable 25', 'OM cable 25\OM endless cable 25', 2000, 0),
       ('TW alternate 8', 'TW alt 8 start', 5000, 5000),
       ('TW alternate 8', 'TW alt 8 next', 13000, 5000),
       ('TW round 30', 'TW round 30', 5000, 5000),
       ('BL sheet 70x36', 'BL 70x36', 30000, 15000),
       ('BL sheet 52x30', 'BL 52x30', 25000, 15000),
       ('BL strip sheet 8', 'BL strip 8\BL strip sheet 8', 20000, 20000),
       ('BL plate sheet 80x40', 'BL plate 80x40', 15000, 15000),
       ('BL alternate sheet 20', 'BL alt 20 start', 15000, 15000),
       ('BL alternate sheet 20', 'BL alt 20 next', 37000, 15000),
       ('BL round sheet 40', 'BL round 40', 15000, 15000);

-- Components, relative to a tag's top-left corner.
INSERT INTO Markings (LabelName, MarkingNo, [Left], [Top], Width, Height)
VALUES ('KT 10x5', 0, 500, 500, 9000, 4000),
       ('KT endless 9x5\KT endless 9x5', 0, 500, 500, 8000, 4000),
       ('KT cable 20\KT endless cable 20', 0, 500, 1000, 9000, 8000),
       ('KT cable 20\KT endless cable 20', 1, 10500, 1000, 9000, 8000),
       ('OM plate 60x30', 0, 3000, 3000, 54000, 12000),
       ('OM plate 60x30', 1, 3000, 16000, 54000, 10000),
       ('OM plate 50x20', 0, 6000, 6000, 38000, 8000),
       ('OM type plate 90x50', 0, 4000, 4000, 82000, 12000),
       ('OM type plate 90x50', 1, 4000, 20000, 82000, 8000),
       ('OM type plate 90x50', 2, 4000, 32000, 82000, 8000),
       ('OM cabinet plate 60x20', 0, 3000, 5000, 54000, 10000),
       ('OM endless 12x9\OM endless 12x9', 0, 1000, 1000, 10000, 7000),
       ('OM cable 25\OM endless cable 25', 0, 1000, 1000, 11000, 10000),
       ('OM cable 25\OM endless cable 25', 1, 13000, 1000, 11000, 10000),
       ('TW alt 8 start', 0, 500, 500, 7000, 3000),
       ('TW alt 8 next', 0, 500, 500, 7000, 3000),
       ('TW round 30', 0, 7500, 13300, 15000, 3400),
       ('BL 70x36', 0, 3000, 3000, 64000, 30000),
       ('BL 52x30', 0, 2500, 2500, 47500, 24700),
       ('BL plate 80x40', 0, 4000, 4000, 72000, 14000),
       ('BL plate 80x40', 1, 4000, 22000, 72000, 14000),
       ('BL alt 20 start', 0, 1000, 1000, 18000, 8000),
       ('BL alt 20 next', 0, 1000, 1000, 18000, 8000),
       ('BL round 40', 0, 9000, 17600, 22000, 4800);

-- The round tags are containers: a straight marking across the middle, one line of a typical text at
-- the standard height, inside the inner radius of two rings
-- whose texts run along arcs over the top and under the bottom; degrees counter-clockwise from straight
-- up, so the ring over the top runs from 300 across 0 to 60 degrees. The ring over the top of "TW round 30"
-- ends below its hanging hole.
INSERT INTO RadialMarkings (LabelName, MarkingNo, CenterX, CenterY, InnerRadius, OuterRadius, DegreesBegin,
                            DegreesEnd)
VALUES ('TW round 30', 0, 15000, 15000, 8000, 11500, 300, 60),
       ('TW round 30', 1, 15000, 15000, 8000, 11500, 120, 240),
       ('BL round 40', 0, 20000, 20000, 12000, 17000, 300, 60),
       ('BL round 40', 1, 20000, 20000, 12000, 17000, 120, 240);

INSERT INTO Shapes (LabelName, ShapeNo, [Left], [Top], Width, Height, FrameType)
VALUES ('KT 10x5', 0, 0, 0, 10000, 5000, 0),
       ('OM plate 60x30', 0, 1500, 1500, 57000, 27000, 0),
       ('OM type plate 90x50', 0, 2000, 2000, 86000, 46000, 0),
       ('TW round 30', 0, 1000, 1000, 28000, 28000, -1),
       ('BL plate 80x40', 0, 1000, 1000, 78000, 38000, 0),
       ('BL round 40', 0, 1000, 1000, 38000, 38000, -1);

-- A strip's fields lie between its separators, and the part beyond the last separator is no field. A strip of
-- orientation 1 runs from left to right, its separators standing across it; any other orientation stacks
-- the fields from the bottom up, the last one closed by a separator on the strip's top edge.
INSERT INTO Separators (LabelName, SeparatorNo, [Left], [Top], [Right], [Bottom])
VALUES ('KT strip 61\KT strip 6', 0, 40000, 0, 40000, 6000),
       ('KT strip 61\KT strip 6', 1, 80000, 0, 80000, 6000),
       ('KT strip 61\KT strip 6', 2, 120000, 0, 120000, 6000),
       ('KT strip 62\KT strip 6', 0, 40000, 0, 40000, 6000),
       ('KT strip 62\KT strip 6', 1, 80000, 0, 80000, 6000),
       ('OM plate 60x30', 0, 3000, 15000, 57000, 15000),
       ('OM cable 25\OM endless cable 25', 0, 12500, 0, 12500, 12000),
       ('KT cable 20\KT endless cable 20', 0, 10000, 0, 10000, 10000),
       ('BL strip 8\BL strip sheet 8', 0, 0, 125000, 8000, 125000),
       ('BL strip 8\BL strip sheet 8', 1, 0, 0, 8000, 0),
       ('BL plate 80x40', 0, 4000, 20000, 76000, 20000);

INSERT INTO Drillings (LabelName, DrillingNo, [Left], [Top], Width, Height, FrameType)
VALUES ('OM plate 60x30', 0, 1000, 13500, 3000, 3000, -1),
       ('OM plate 60x30', 1, 56000, 13500, 3000, 3000, -1),
       ('OM plate 50x20', 0, 1500, 8500, 3000, 3000, -1),
       ('OM plate 50x20', 1, 45500, 8500, 3000, 3000, -1),
       ('TW round 30', 0, 14000, 1200, 2000, 2000, -1),
       ('BL 70x36', 0, 33000, 31000, 4000, 2000, 0),
       ('BL plate 80x40', 0, 2000, 18500, 3000, 3000, -1),
       ('BL plate 80x40', 1, 75000, 18500, 3000, 3000, -1);

-- FrameImmersionDepth in tenths of a millimetre.
INSERT INTO EngravingParameter (ElementName, EngravingMaterial, ToolType, ImmersionDepth, FrameImmersionDepth)
VALUES ('OM engraved plate', 'material01', 'ttCarbide30', 2, 3),
       ('OM drilled plate 50x20', 'material00', 'ttCutter30', 2, 3),
       ('TW round 30', 'material00', NULL, 3, 4),
       ('KT endless 9x5', 'material02', 'ttCarbide15', 1, 2),
       ('KT endless cable 20', 'material03', NULL, 2, 3);

-- Fixtures: printers use fixture 0.
INSERT INTO FixtureIDs (DeviceType, BasePlateName, ElementName, FixtureID)
VALUES ('Plotter A3', 'A3 2-slot', 'KT 10x5 tag', 48),
       ('Engraver A3', 'A3 2-slot', 'KT 10x5 tag', 50),
       ('Rizavura D3', 'A3 2-slot', 'KT 10x5 tag', 50),
       ('Plotter A4', 'Full bed A4', 'KT 10x5 tag', 0),
       ('Plotter Basic', 'Full bed A4', 'KT 10x5 tag', 0),
       ('Engraver A4', 'Full bed A4', 'KT 10x5 tag', 0),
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

-- The endless elements and the workbook plates lie on the full beds of the plotters and engravers,
-- the drilled plates on those of the engravers.
WITH FullBeds (DeviceType, BasePlateName) AS (
    VALUES ('Plotter A3', 'Full bed A3'), ('Engraver A3', 'Full bed A3'), ('Rizavura D3', 'Full bed A3'),
           ('Plotter A4', 'Full bed A4'), ('Plotter Basic', 'Full bed A4'), ('Engraver A4', 'Full bed A4'),
           ('Engraver Basic', 'Full bed A4'), ('Engraver E4', 'Full bed A4'), ('Engraver E2', 'Full bed E2')),
FullBedElements (ElementName) AS (
    VALUES ('KT endless 9x5'), ('KT endless cable 20'), ('OM type plate 90x50'), ('OM cabinet plate 60x20'))
INSERT INTO FixtureIDs (DeviceType, BasePlateName, ElementName, FixtureID)
SELECT DeviceType, BasePlateName, ElementName, 0 FROM FullBeds, FullBedElements
UNION ALL
SELECT DeviceType, BasePlateName, 'OM drilled plate 50x20', 0 FROM FullBeds
WHERE DeviceType NOT LIKE 'Plotter%';

-- The sheet elements go to every sheet printer.
WITH Sheets (DeviceType, BasePlateName) AS (
    VALUES ('Printer A3', 'Sheet A3'), ('Printer A4', 'Sheet A4'), ('Printer Slate Wren', 'Sheet A4')),
SheetElements (ElementName) AS (
    VALUES ('BL strip sheet 8'), ('BL plate sheet 80x40'), ('BL alternate sheet 20'), ('BL round sheet 40'))
INSERT INTO FixtureIDs (DeviceType, BasePlateName, ElementName, FixtureID)
SELECT DeviceType, BasePlateName, ElementName, 0 FROM Sheets, SheetElements;
