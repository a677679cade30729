-- Base plates with their segments, the device types that take them, the designers' base plates,
-- alternatives, and the support plates.
--
-- Plotter fixture numbers 48, 128, 130, 132 and 134 have the engraver numbers 50, 129, 131, 133 and
-- 135; universal support plates use 200 (plotter) and 201 (engraver).

INSERT INTO BasePlates (BasePlateName, BasePlateType, Designer, UseFirstId)
VALUES ('A3 2-slot', 'DIN A3 2fach', 0, 0),
       ('A3 4-slot', 'DIN A3 4fach', 0, -1),
       ('Full bed A3', 'FullSize', 0, 0),
       ('Full bed A4', 'FullSize', 0, 0),
       ('Full bed E2', 'FullSize', 0, 0),
       ('Sheet A3', 'DIN A3 Sheet', 0, 0),
       ('Sheet A4', 'DIN A4 Sheet', 0, 0),
       ('Endless web', 'Endless', 0, 0),
       ('Designer A3 1-slot', 'DIN A3 1fach', -1, 0),
       ('Designer A3 2-slot', 'DIN A3 2fach', -1, 0),
       ('Designer A3 4-slot', 'DIN A3 4fach', -1, 0),
       ('Designer full bed', 'FullSize', -1, 0),
       ('Designer sheet A3', 'DIN A3 Sheet', -1, 0),
       ('Designer sheet A4', 'DIN A4 Sheet', -1, 0),
       ('Designer endless', 'Endless', -1, 0);

-- The designers' full bed has no width of its own: its one segment is as wide as the work area of the
-- device type the element is designed for. The endless web is as wide as the endless printer's work
-- area, so that a strip of the default width (1000 mm) fits it.
INSERT INTO BasePlateSegments (BasePlateName, Segment, [Left], [Top], Width, Height, VisibleLeft, VisibleTop,
                               VisibleWidth, VisibleHeight)
VALUES ('A3 2-slot', 1, 6000, 10000, 210000, 276000, 11000, 15000, 200000, 266000),
       ('A3 2-slot', 2, 226000, 10000, 210000, 276000, 231000, 15000, 200000, 266000),
       ('A3 4-slot', 1, 6000, 6000, 210000, 140000, 10000, 10000, 202000, 132000),
       ('A3 4-slot', 2, 226000, 6000, 210000, 140000, 230000, 10000, 202000, 132000),
       ('A3 4-slot', 3, 6000, 150000, 210000, 140000, 10000, 154000, 202000, 132000),
       ('A3 4-slot', 4, 226000, 150000, 210000, 140000, 230000, 154000, 202000, 132000),
       ('Full bed A3', 1, 0, 0, 442000, 296000, 0, 0, 442000, 296000),
       ('Full bed A4', 1, 0, 0, 213000, 296000, 0, 0, 213000, 296000),
       ('Full bed E2', 1, 0, 0, 938000, 296000, 0, 0, 938000, 296000),
       ('Sheet A3', 1, 0, 0, 297000, 420000, 5000, 5000, 287000, 410000),
       ('Sheet A4', 1, 0, 0, 210000, 297000, 5000, 5000, 200000, 287000),
       ('Endless web', 1, 0, 0, 1010000, 297000, 0, 0, 1010000, 297000),
       ('Designer A3 1-slot', 1, 6000, 10000, 430000, 276000, 11000, 15000, 420000, 266000),
       ('Designer A3 2-slot', 1, 6000, 10000, 210000, 276000, 11000, 15000, 200000, 266000),
       ('Designer A3 4-slot', 1, 6000, 6000, 210000, 140000, 10000, 10000, 202000, 132000),
       ('Designer full bed', 1, 0, 0, 0, 296000, 0, 0, 0, 296000),
       ('Designer sheet A3', 1, 0, 0, 297000, 420000, 5000, 5000, 287000, 410000),
       ('Designer sheet A4', 1, 0, 0, 210000, 297000, 5000, 5000, 200000, 287000),
       ('Designer endless', 1, 0, 0, 1010000, 297000, 0, 0, 1010000, 297000);

INSERT INTO DeviceTypeBasePlates (BasePlateName, DeviceType)
VALUES ('A3 2-slot', 'Plotter A3'), ('A3 2-slot', 'Engraver A3'), ('A3 2-slot', 'Rizavura D3'),
       ('A3 4-slot', 'Plotter A3'), ('A3 4-slot', 'Engraver A3'), ('A3 4-slot', 'Rizavura D3'),
       ('Full bed A3', 'Plotter A3'), ('Full bed A3', 'Engraver A3'), ('Full bed A3', 'Rizavura D3'),
       ('Full bed A4', 'Plotter A4'), ('Full bed A4', 'Plotter Basic'), ('Full bed A4', 'Engraver A4'),
       ('Full bed A4', 'Engraver Basic'), ('Full bed A4', 'Engraver E4'),
       ('Full bed E2', 'Engraver E2'),
       ('Sheet A3', 'Printer A3'),
       ('Sheet A4', 'Printer A4'), ('Sheet A4', 'Printer Slate Wren'),
       ('Endless web', 'Printer Endless');

-- The designers' base plates, for every device type a designer writes with that base-plate type.
WITH DesignerDevices (BasePlateName, DeviceType) AS (
    VALUES ('Designer A3 1-slot', 'Plotter A3'), ('Designer A3 1-slot', 'Engraver A3'),
           ('Designer A3 1-slot', 'Rizavura D3'),
           ('Designer sheet A3', 'Printer A3'),
           ('Designer sheet A4', 'Printer A4'), ('Designer sheet A4', 'Printer Slate Wren'),
           ('Designer endless', 'Printer Endless')),
MultiSlot (BasePlateName) AS (VALUES ('Designer A3 2-slot'), ('Designer A3 4-slot')),
MultiSlotDevices (DeviceType) AS (
    VALUES ('Plotter A3'), ('Plotter A4'), ('Plotter Basic'), ('Engraver A3'), ('Rizavura D3'),
           ('Engraver A4'), ('Engraver E4'), ('Engraver Basic')),
FullBedDevices (DeviceType) AS (
    SELECT DeviceType FROM MultiSlotDevices UNION ALL VALUES ('Engraver E2'))
INSERT INTO DeviceTypeBasePlates (BasePlateName, DeviceType)
SELECT BasePlateName, DeviceType FROM DesignerDevices
UNION ALL SELECT BasePlateName, DeviceType FROM MultiSlot, MultiSlotDevices
UNION ALL SELECT 'Designer full bed', DeviceType FROM FullBedDevices;

INSERT INTO AlternativeBasePlates (BasePlate, Alternative)
VALUES ('A3 2-slot', 'A3 4-slot'),
       ('A3 4-slot', 'A3 2-slot'),
       ('Sheet A3', 'Sheet A4'),
       ('Endless web', NULL);

INSERT INTO AlternativeDeviceTypes (DeviceType, Alternative)
VALUES ('Plotter A3', 'Engraver A3'),
       ('Engraver A3', 'Plotter A3'),
       ('Plotter A4', 'Engraver A4'),
       ('Engraver A4', 'Plotter A4'),
       ('Printer A4', 'Printer Slate Wren');

INSERT INTO UniversalFixtureIDs (FixtureID, DeviceType, BasePlateName)
VALUES (200, 'Plotter A3', 'A3 2-slot'),
       (201, 'Engraver A3', 'A3 2-slot'),
       (201, 'Rizavura D3', 'A3 2-slot');

INSERT INTO UniversalSupportPlates (PlotterFixtureID, EngraverFixtureID, LeftOffset, TopOffset, Width, Height,
                                    VScale, VCount)
VALUES (200, 201, 11000, 15000, 200000, 266000, 10000, 26),
       (48, 50, 5000, 5000, 190000, 256000, 0, 0),
       (128, 129, 5000, 5000, 410000, 256000, 0, 0),
       (130, 131, 5000, 6000, 190000, 12000, 13000, 9),
       (132, 133, 5000, 6000, 190000, 28000, 30000, 4),
       (134, 135, 5000, 6000, 190000, 38000, 40000, 3);

INSERT INTO SupportPlates (FixtureID, SupportPlateName)
VALUES (48, 'Support plate 48, terminal tags'),
       (50, 'Support plate 50, terminal tags (engraver)'),
       (128, 'Support plate 128, marker strips'),
       (129, 'Support plate 129, marker strips (engraver)'),
       (130, 'Support plate 130, engraved plates'),
       (131, 'Support plate 131, engraved plates (engraver)'),
       (132, 'Support plate 132, alternating tags'),
       (133, 'Support plate 133, alternating tags (engraver)'),
       (134, 'Support plate 134, round tags'),
       (135, 'Support plate 135, round tags (engraver)'),
       (200, 'Universal support plate'),
       (201, 'Universal support plate (engraver)');
