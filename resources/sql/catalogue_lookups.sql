-- Lookup tables read at start-up and by the output dialogs: text heights, pens, engraving tools and
-- materials, value ranges, the code page of each primary language, and the data releases.
--
-- Tool types ("ttCutter30" ...) are keys of the translated Others texts.

INSERT INTO Pens (Pen, Color)
VALUES ('1', 'Black'), ('2', 'Red'), ('3', 'Blue'), ('4', 'Green'), ('5', 'Brown'), ('6', 'Violet');

INSERT INTO EngravingTools (EngravingTool)
VALUES ('0.2 mm'), ('0.3 mm'), ('0.5 mm'), ('0.8 mm'), ('1.0 mm'),
       ('1.5 mm'), ('2.0 mm');

-- Text heights in tenths of a millimetre.
INSERT INTO FontHeights (FontHeight, Pen, EngravingTool, ToolType, AlternativeToolType, AlternativeToolTypeMetal)
VALUES (15, '1', '0.2 mm', 'ttCutter15', 'ttCutter30', 'ttCarbide15'),
       (20, '1', '0.2 mm', 'ttCutter15', 'ttCutter30', 'ttCarbide15'),
       (25, '1', '0.3 mm', 'ttCutter30', 'ttCutter15', 'ttCarbide30'),
       (30, '1', '0.3 mm', 'ttCutter30', 'ttCutter15', 'ttCarbide30'),
       (35, '1', '0.5 mm', 'ttCutter30', 'ttCutter60', 'ttCarbide30'),
       (40, '1', '0.5 mm', 'ttCutter30', 'ttCutter60', 'ttCarbide30'),
       (50, '3', '0.5 mm', 'ttCutter60', 'ttCutter30', 'ttCarbide60'),
       (60, '3', '0.8 mm', 'ttCutter60', 'ttCutter30', 'ttCarbide60'),
       (80, '3', '1.0 mm', 'ttCutter60', 'ttCutter90', 'ttCarbide60'),
       (100, '3', '1.0 mm', 'ttCutter90', 'ttCutter60', 'ttCarbide60'),
       (150, '5', '1.5 mm', 'ttCutter90', 'ttCutter60', 'ttCarbide60'),
       (200, '5', '2.0 mm', 'ttCutter90', 'ttCutter60', 'ttCarbide60');

-- The standard height of a marking is snapped to a multiple of 0.2 mm below 4 mm, of 0.5 mm below
-- 10 mm and of 2 mm below 50 mm; each such height has its row, so that a standard marking finds its
-- pen and engraving tool.
INSERT INTO FontHeights (FontHeight, Pen, EngravingTool, ToolType, AlternativeToolType, AlternativeToolTypeMetal)
VALUES (16, '1', '0.2 mm', 'ttCutter15', 'ttCutter30', 'ttCarbide15'),
       (18, '1', '0.2 mm', 'ttCutter15', 'ttCutter30', 'ttCarbide15'),
       (22, '1', '0.3 mm', 'ttCutter30', 'ttCutter15', 'ttCarbide30'),
       (24, '1', '0.3 mm', 'ttCutter30', 'ttCutter15', 'ttCarbide30'),
       (26, '1', '0.3 mm', 'ttCutter30', 'ttCutter15', 'ttCarbide30'),
       (28, '1', '0.3 mm', 'ttCutter30', 'ttCutter15', 'ttCarbide30'),
       (32, '1', '0.5 mm', 'ttCutter30', 'ttCutter60', 'ttCarbide30'),
       (34, '1', '0.5 mm', 'ttCutter30', 'ttCutter60', 'ttCarbide30'),
       (36, '1', '0.5 mm', 'ttCutter30', 'ttCutter60', 'ttCarbide30'),
       (38, '1', '0.5 mm', 'ttCutter30', 'ttCutter60', 'ttCarbide30'),
       (45, '1', '0.5 mm', 'ttCutter30', 'ttCutter60', 'ttCarbide30'),
       (55, '3', '0.8 mm', 'ttCutter60', 'ttCutter30', 'ttCarbide60'),
       (65, '3', '1.0 mm', 'ttCutter60', 'ttCutter30', 'ttCarbide60'),
       (70, '3', '1.0 mm', 'ttCutter60', 'ttCutter30', 'ttCarbide60'),
       (75, '3', '1.0 mm', 'ttCutter60', 'ttCutter30', 'ttCarbide60'),
       (85, '3', '1.0 mm', 'ttCutter60', 'ttCutter90', 'ttCarbide60'),
       (90, '3', '1.0 mm', 'ttCutter90', 'ttCutter60', 'ttCarbide60'),
       (95, '3', '1.0 mm', 'ttCutter90', 'ttCutter60', 'ttCarbide60'),
       (120, '5', '1.5 mm', 'ttCutter90', 'ttCutter60', 'ttCarbide60'),
       (140, '5', '1.5 mm', 'ttCutter90', 'ttCutter60', 'ttCarbide60'),
       (160, '5', '2.0 mm', 'ttCutter90', 'ttCutter60', 'ttCarbide60'),
       (180, '5', '2.0 mm', 'ttCutter90', 'ttCutter60', 'ttCarbide60'),
       (220, '5', '2.0 mm', 'ttCutter90', 'ttCutter60', 'ttCarbide60'),
       (240, '5', '2.0 mm', 'ttCutter90', 'ttCutter60', 'ttCarbide60'),
       (260, '5', '2.0 mm', 'ttCutter90', 'ttCutter60', 'ttCarbide60'),
       (280, '5', '2.0 mm', 'ttCutter90', 'ttCutter60', 'ttCarbide60'),
       (300, '5', '2.0 mm', 'ttCutter90', 'ttCutter60', 'ttCarbide60'),
       (320, '5', '2.0 mm', 'ttCutter90', 'ttCutter60', 'ttCarbide60'),
       (340, '5', '2.0 mm', 'ttCutter90', 'ttCutter60', 'ttCarbide60'),
       (360, '5', '2.0 mm', 'ttCutter90', 'ttCutter60', 'ttCarbide60'),
       (380, '5', '2.0 mm', 'ttCutter90', 'ttCutter60', 'ttCarbide60'),
       (400, '5', '2.0 mm', 'ttCutter90', 'ttCutter60', 'ttCarbide60'),
       (420, '5', '2.0 mm', 'ttCutter90', 'ttCutter60', 'ttCarbide60'),
       (440, '5', '2.0 mm', 'ttCutter90', 'ttCutter60', 'ttCarbide60'),
       (460, '5', '2.0 mm', 'ttCutter90', 'ttCutter60', 'ttCarbide60'),
       (480, '5', '2.0 mm', 'ttCutter90', 'ttCutter60', 'ttCarbide60');

-- Speeds: engraving mm/s, rotation 1/min, immersion mm/s; ImmersionDepth in millimetres,
-- shown as stored in the engrave run's tool prompt.
-- HPGLFiles holds the standard speeds for sent HP-GL files.
INSERT INTO EngravingMaterials (EngravingMaterial, EngravingSpeed, RotationSpeed, ImmersionSpeed, ToolType,
                                AlternativeToolType, AlternativeToolTypeMetal, AlternativeToolTypeFrame,
                                ImmersionDepth)
VALUES ('material00', 16, 30000, 6, 'ttCutter30', 'ttCutter60', NULL, 'ttCutter90', 0.3),
       ('material01', 8, 40000, 3, 'ttCarbide30', 'ttCarbide60', 'ttCarbide15', 'ttCarbide60', 0.15),
       ('material02', 6, 35000, 2, 'ttCarbide30', 'ttCarbide60', 'ttCarbide15', 'ttCarbide60', 0.1),
       ('material03', 10, 38000, 4, 'ttCutter30', 'ttCutter60', 'ttCarbide15', 'ttCutter90', 0.2),
       ('HPGLFiles', 14, 35000, 6, 'ttCutter30', NULL, NULL, NULL, 0.2);

-- The line gaps the marking editor offers are multiples of the LineDistance step, in tenths of a
-- millimetre like the heights.
INSERT INTO Ranges (Topic, Min, Max, Step)
VALUES ('FontWidth', 50, 200, 10),
       ('PenSpeed', 5, 40, 5),
       ('EngravingSpeed', 2, 20, 2),
       ('RotationSpeed', 5000, 50000, 5000),
       ('ImmersionSpeed', 1, 10, 1),
       ('Radius', 1000, 5000, 500),
       ('LineDistance', 0, 200, 5);

INSERT INTO [Values] (AscDescFactor) VALUES (1.6);

-- Windows primary language identifiers 1 to 39 and their ANSI code pages.
INSERT INTO PrimarylanguageIDs (PrimarylanguageID, CodePage)
VALUES (1, 1256),   -- Arabic
       (2, 1251),   -- Bulgarian
       (3, 1252),   -- Catalan
       (4, 936),    -- Chinese
       (5, 1250),   -- Czech
       (6, 1252),   -- Danish
       (7, 1252),   -- German
       (8, 1253),   -- Greek
       (9, 1252),   -- English
       (10, 1252),  -- Spanish
       (11, 1252),  -- Finnish
       (12, 1252),  -- French
       (13, 1255),  -- Hebrew
       (14, 1250),  -- Hungarian
       (15, 1252),  -- Icelandic
       (16, 1252),  -- Italian
       (17, 932),   -- Japanese
       (18, 949),   -- Korean
       (19, 1252),  -- Dutch
       (20, 1252),  -- Norwegian
       (21, 1250),  -- Polish
       (22, 1252),  -- Portuguese
       (23, 1252),  -- Romansh
       (24, 1250),  -- Romanian
       (25, 1251),  -- Russian
       (26, 1250),  -- Croatian
       (27, 1250),  -- Slovak
       (28, 1250),  -- Albanian
       (29, 1252),  -- Swedish
       (30, 874),   -- Thai
       (31, 1254),  -- Turkish
       (32, 1256),  -- Urdu
       (33, 1252),  -- Indonesian
       (34, 1251),  -- Ukrainian
       (35, 1251),  -- Belarusian
       (36, 1250),  -- Slovenian
       (37, 1257),  -- Estonian
       (38, 1257),  -- Latvian
       (39, 1257);  -- Lithuanian

INSERT INTO Release (Release) VALUES ('2026-06-01'), ('2026-11-20');

INSERT INTO UpdateInfo (ExeName, DirectoryName) VALUES ('norvane', '/updates/norvane');
