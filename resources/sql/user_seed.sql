-- The rows a new user file starts with.

INSERT INTO DBUpdate (Version) VALUES ('5.2.0000');

-- Plot message on, project explorer shown, import separated by tabs, the first four pen depots.
INSERT INTO Options (Option01, Option02, Option04, Option05, Option06, Option11, Option12, Option13)
VALUES (0, -1, 0, 0, -1, 1, 0, 15);

-- Speeds of the dialog that sends HP-GL files.
INSERT INTO MarkingDefaults (LabelName, PlotterSpeed, EngravingSpeed, RotationSpeed, ImmersionSpeed)
VALUES ('HPGLFiles', 20, 14, 35000, 6);
