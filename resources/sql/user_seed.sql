-- The rows a new user file starts with.

INSERT INTO DBUpdate (Version) VALUES ('5.2.0000');

-- Plot message on, project explorer shown, import separated by tabs, the first four pen depots.
INSERT INTO Options (Option01, Option02, Option04, Option05, Option06, Option11, Option12, Option13)
VALUES (0, -1, 0, 0, -1, 1, 0, 15);

-- Speeds of the dialog that sends HP-GL files.
INSERT INTO MarkingDefaults (LabelName, PlotterSpeed, EngravingSpeed, RotationSpeed, ImmersionSpeed)
VALUES ('HPGLFiles', 20, 14, 35000, 6);

-- The marking defaults of the catalogue's labels: one line, centred, at a height and width that set a
-- typical marking of eight characters ("Motor M1", "X1.1-24") inside each marking in the standard
-- plotter font; printers draw it with the face that stands for that font on the screen. A pen, speed
-- or tool of 0 takes the standard of the height. The round labels have none: each ring takes the
-- reading direction of its arc from the standard format.
INSERT INTO MarkingDefaults (LabelName, Lines, LineDistance, Alignment, Margin, Rotation, FontName, FontHeight,
                             FontWidth, Bold, Italic, Underline, PlotterPen, PlotterSpeed, EngravingTool,
                             EngravingSpeed, RotationSpeed, ImmersionSpeed)
WITH Fitting (LabelName, Rotation, FontHeight, FontWidth) AS (
    VALUES ('KT 10x5', 0, 16, 80),
           ('KT strip 61\KT strip 6', 0, 32, 100),
           ('KT strip 62\KT strip 6', 0, 32, 100),
           ('KT endless 9x5\KT endless 9x5', 0, 15, 70),
           ('KT cable 20\KT endless cable 20', 0, 16, 70),
           ('OM plate 60x30', 0, 50, 100),
           ('OM endless 12x9\OM endless 12x9', 0, 18, 80),
           ('OM cable 25\OM endless cable 25', 0, 18, 80),
           ('TW alt 8 start', 0, 15, 60),
           ('TW alt 8 next', 0, 15, 60),
           ('BL 70x36', 0, 60, 100),
           ('BL 52x30', 0, 50, 100),
           ('BL strip 8\BL strip sheet 8', 900, 40, 100),
           ('BL plate 80x40', 0, 60, 100),
           ('BL alt 20 start', 0, 25, 100),
           ('BL alt 20 next', 0, 25, 100))
SELECT LabelName, 1, 0, 6, 0, Rotation, 'Block_Light', FontHeight, FontWidth, 0, 0, 0, 0, 0, 0, 0, 0, 0
FROM Fitting;
