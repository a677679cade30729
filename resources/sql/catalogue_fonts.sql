-- The plotter fonts: a short list of stroke fonts the font builder makes from the Hershey fonts.
--
-- ISO_3098_int is a font group offered for selection only (negative code page); its members are
-- the code-page variants ISO_3098_we, _ee, _cyr and _gr, known to measuring and drawing but not
-- offered themselves. Plotter_Symbols is a symbol font without a character set.
-- Heights are tenths of a millimetre; FontWidth is per cent of the height.

INSERT INTO Fonts (FontName, TtfName, FontWidth, CharDistance, CapitalHeight, FontHeightFactor, CodePage,
                   CharSet, SymbolFont, CheckTtf, OverSizeFactor, MaxPlottingHeight, MaxEngravingHeight,
                   ToolWidthIndex)
VALUES ('Block_Light', 'DejaVu Sans', 75, 0, 0.7, 1.0, 0, 0, 0, 0, 0, 500, 300, 1),
       ('HP_2', 'DejaVu Sans Mono', 67, 0, 0.7, 1.0, 0, 0, 0, 0, 0, 500, 300, 0),
       ('ISO_3098', 'DejaVu Sans', 70, 0, 0.7, 1.0, 0, 0, 0, 0, 0, 500, 300, 0),
       ('Times_Pen', 'DejaVu Serif', 70, 0, 0.7, 1.0, 0, 0, 0, 0, 0, 500, 300, 1),
       ('ISO_3098_int', 'DejaVu Sans', 70, 0, 0.7, 1.0, -1, 0, 0, 0, 0, 500, 300, 0),
       ('ISO_3098_we', 'DejaVu Sans', 70, 0, 0.7, 1.0, 1252, 0, 0, 0, 0, 500, 300, 0),
       ('ISO_3098_ee', 'DejaVu Sans', 70, 0, 0.7, 1.0, 1250, 238, 0, 0, 0, 500, 300, 0),
       ('ISO_3098_cyr', 'DejaVu Sans', 70, 0, 0.7, 1.0, 1251, 204, 0, 0, 0, 500, 300, 0),
       ('ISO_3098_gr', 'DejaVu Sans', 70, 0, 0.7, 1.0, 1253, 161, 0, 0, 0, 500, 300, 0),
       ('Plotter_Symbols', 'DejaVu Sans', 100, 0, 0.9, 1.0, 0, NULL, -1, 0, 0, 500, 300, 1);

INSERT INTO FontGroups (FontName, FontGroup)
VALUES ('ISO_3098_we', 'ISO_3098_int'),
       ('ISO_3098_ee', 'ISO_3098_int'),
       ('ISO_3098_cyr', 'ISO_3098_int'),
       ('ISO_3098_gr', 'ISO_3098_int');

-- One row for every font the plotter-font list holds (code page 0 or more), all flags false, then
-- the characters that reach below the base line or above the capital height.
INSERT INTO AscendersAndDescenders (FontName) SELECT FontName FROM Fonts WHERE CodePage >= 0;

-- ( ) , ; [ ] _ g j p q y { | } in every letter font.
UPDATE AscendersAndDescenders
SET Char040 = -1, Char041 = -1, Char044 = -1, Char059 = -1, Char091 = -1, Char093 = -1, Char095 = -1,
    Char103 = -1, Char106 = -1, Char112 = -1, Char113 = -1, Char121 = -1, Char123 = -1, Char124 = -1,
    Char125 = -1
WHERE FontName IN (SELECT FontName FROM Fonts WHERE SymbolFont = 0);

-- Western code page: S and Z with caron, Y with diaeresis, the accented capitals above the capital
-- height; C with cedilla, mu, thorn and the small y with accents below the base line.
UPDATE AscendersAndDescenders
SET Char138 = -1, Char142 = -1, Char159 = -1,
    Char192 = -1, Char193 = -1, Char194 = -1, Char195 = -1, Char196 = -1, Char197 = -1,
    Char199 = -1, Char200 = -1, Char201 = -1, Char202 = -1, Char203 = -1, Char204 = -1, Char205 = -1,
    Char206 = -1, Char207 = -1, Char209 = -1, Char210 = -1, Char211 = -1, Char212 = -1, Char213 = -1,
    Char214 = -1, Char217 = -1, Char218 = -1, Char219 = -1, Char220 = -1, Char221 = -1,
    Char181 = -1, Char231 = -1, Char253 = -1, Char254 = -1, Char255 = -1
WHERE FontName IN (SELECT FontName FROM Fonts WHERE SymbolFont = 0 AND CodePage IN (0, 1252));

-- The character codes each font offers: printable ASCII and the upper half from 160 for every
-- letter font, the Western extras from 128 to 159 for the Western ones; 33 to 126 for the symbols.
WITH RECURSIVE Codes (Ascii) AS (SELECT 32 UNION ALL SELECT Ascii + 1 FROM Codes WHERE Ascii < 255),
Offered (Ascii, Basic, Western) AS (
    SELECT Ascii,
           CASE WHEN Ascii BETWEEN 32 AND 126 OR Ascii >= 160 THEN -1 ELSE 0 END,
           CASE WHEN Ascii BETWEEN 32 AND 126 OR Ascii >= 160
                     OR Ascii IN (128, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 142, 145,
                                  146, 147, 148, 149, 150, 151, 152, 153, 154, 155, 156, 158, 159)
                THEN -1 ELSE 0 END
    FROM Codes)
INSERT INTO CharCodes (Ascii, Block_Light, HP_2, ISO_3098, ISO_3098_cyr, ISO_3098_ee, ISO_3098_gr, ISO_3098_int,
                       ISO_3098_we, Times_Pen)
SELECT Ascii, Western, Western, Western, Basic, Basic, Basic, Western, Western, Western FROM Offered;

WITH RECURSIVE Codes (Ascii) AS (SELECT 32 UNION ALL SELECT Ascii + 1 FROM Codes WHERE Ascii < 255)
INSERT INTO SymbolCodes (Ascii, Plotter_Symbols)
SELECT Ascii, CASE WHEN Ascii BETWEEN 33 AND 126 THEN -1 ELSE 0 END FROM Codes;
