-- The plotter fonts: the stroke fonts the font builder makes from the Hershey fonts, and nothing else.
--
-- Block_Light, HP_2 and ISO_3098 take their upper half from the symbol font (Western characters);
-- the decorative fonts (Block_Medium to Times_Pen) draw theirs from their own files. ISO_3098_int and
-- Block_Light_int are font groups offered for selection only (negative code page); their members are
-- the code-page variants _we, _ee, _tr, _bal (and ISO_3098_gr), known to measuring and drawing but
-- not offered themselves. Plotter_Symbols is a symbol font without a character set.
--
-- Each plotter font stands on the screen as its own face, which the build draws from the font's
-- strokes (tools/fontbuilder): TtfName names it; its capitals stand 0.7 em high (CapitalHeight), and
-- FontWidth is the mean advance of the printable ASCII characters in per cent of the capital height,
-- the face's average character width. The fonts draw their capitals at the requested height, so the
-- height factor is 1. The font groups, which have no plotter font of their own, keep the DejaVu face
-- as a stand-in. Heights are tenths of a millimetre.
--
-- A font is known everywhere by its FontName: project files and the user's marking defaults store it,
-- the plotter library chooses its font file by it (Gothic_ is gothic.bin, Script_ is script.bin) and
-- CharCodes has a column of that name. Gothic_ and Script_ therefore keep the plotter library's names,
-- whose underscore also keeps them apart from TrueType faces called Gothic or Script in the font lists
-- of printer projects.

INSERT INTO Fonts (FontName, TtfName, FontWidth, CharDistance, CapitalHeight, FontHeightFactor, CodePage,
                   CharSet, SymbolFont, CheckTtf, OverSizeFactor, MaxPlottingHeight, MaxEngravingHeight,
                   ToolWidthIndex)
VALUES ('Block_Light', 'Norvane Block Light', 86, 0, 0.7, 1.0, 0, 0, 0, 0, 0, 500, 300, 0),
       ('HP_2', 'Norvane HP 2', 86, 0, 0.7, 1.0, 0, 0, 0, 0, 0, 500, 300, 0),
       ('ISO_3098', 'Norvane ISO 3098', 86, 0, 0.7, 1.0, 0, 0, 0, 0, 0, 500, 300, 0),
       ('Block_Medium', 'Norvane Block Medium', 88, 0, 0.7, 1.0, 0, 0, 0, 0, 0, 500, 300, 0),
       ('English_Handwriting', 'Norvane English Handwriting', 85, 0, 0.7, 1.0, 0, 0, 0, 0, 0, 500, 300, 0),
       ('English_Oldstyle', 'Norvane English Oldstyle', 92, 0, 0.7, 1.0, 0, 0, 0, 0, 0, 500, 300, 0),
       ('Gothic_', 'Norvane Gothic', 79, 0, 0.7, 1.0, 0, 0, 0, 0, 0, 500, 300, 0),
       ('Script_', 'Norvane Script', 87, 0, 0.7, 1.0, 0, 0, 0, 0, 0, 500, 300, 0),
       ('Times_Pen', 'Norvane Times Pen', 90, 0, 0.7, 1.0, 0, 0, 0, 0, 0, 500, 300, 0),
       ('ISO_3098_int', 'DejaVu Sans', 86, 0, 0.73, 1.0, -1, 0, 0, 0, 0, 500, 300, 0),
       ('ISO_3098_we', 'Norvane ISO 3098 we', 86, 0, 0.7, 1.0, 1252, 0, 0, 0, 0, 500, 300, 0),
       ('ISO_3098_ee', 'Norvane ISO 3098 ee', 86, 0, 0.7, 1.0, 1250, 238, 0, 0, 0, 500, 300, 0),
       ('ISO_3098_gr', 'Norvane ISO 3098 gr', 86, 0, 0.7, 1.0, 1253, 161, 0, 0, 0, 500, 300, 0),
       ('ISO_3098_tr', 'Norvane ISO 3098 tr', 86, 0, 0.7, 1.0, 1254, 162, 0, 0, 0, 500, 300, 0),
       ('ISO_3098_bal', 'Norvane ISO 3098 bal', 86, 0, 0.7, 1.0, 1257, 186, 0, 0, 0, 500, 300, 0),
       ('Block_Light_int', 'DejaVu Sans', 86, 0, 0.73, 1.0, -1, 0, 0, 0, 0, 500, 300, 0),
       ('Block_Light_we', 'Norvane Block Light we', 86, 0, 0.7, 1.0, 1252, 0, 0, 0, 0, 500, 300, 0),
       ('Block_Light_ee', 'Norvane Block Light ee', 86, 0, 0.7, 1.0, 1250, 238, 0, 0, 0, 500, 300, 0),
       ('Block_Light_tr', 'Norvane Block Light tr', 86, 0, 0.7, 1.0, 1254, 162, 0, 0, 0, 500, 300, 0),
       ('Block_Light_bal', 'Norvane Block Light bal', 86, 0, 0.7, 1.0, 1257, 186, 0, 0, 0, 500, 300, 0),
       ('Plotter_Symbols', 'Norvane Plotter Symbols', 81, 0, 0.7, 1.0, 0, NULL, -1, 0, 0, 500, 300, 0);

INSERT INTO FontGroups (FontName, FontGroup)
VALUES ('ISO_3098_we', 'ISO_3098_int'),
       ('ISO_3098_ee', 'ISO_3098_int'),
       ('ISO_3098_gr', 'ISO_3098_int'),
       ('ISO_3098_tr', 'ISO_3098_int'),
       ('ISO_3098_bal', 'ISO_3098_int'),
       ('Block_Light_we', 'Block_Light_int'),
       ('Block_Light_ee', 'Block_Light_int'),
       ('Block_Light_tr', 'Block_Light_int'),
       ('Block_Light_bal', 'Block_Light_int');

-- Ascenders and descenders: one row for every font the plotter-font list holds (code page 0 or
-- more), all flags false, then the characters whose strokes reach above the capital height or below
-- the base line in the built font files.
INSERT INTO AscendersAndDescenders (FontName) SELECT FontName FROM Fonts WHERE CodePage >= 0;

-- The Futura-light face of Block_Light, HP_2 and the code-page variants: # $ ( ) / Q [ \ ] ^ _ g i j
-- p q y { | }.
UPDATE AscendersAndDescenders
SET Char035 = -1, Char036 = -1, Char040 = -1, Char041 = -1, Char047 = -1, Char081 = -1, Char091 = -1,
    Char092 = -1, Char093 = -1, Char094 = -1, Char095 = -1, Char103 = -1, Char105 = -1, Char106 = -1,
    Char112 = -1, Char113 = -1, Char121 = -1, Char123 = -1, Char124 = -1, Char125 = -1
WHERE FontName IN ('Block_Light', 'HP_2', 'ISO_3098_we', 'ISO_3098_ee', 'ISO_3098_gr', 'ISO_3098_tr',
                   'ISO_3098_bal', 'Block_Light_we', 'Block_Light_ee', 'Block_Light_tr', 'Block_Light_bal');

-- ISO_3098 (Roman simplex): # $ ( ) , / ; Q [ \ ] _ g i j p q y { | }.
UPDATE AscendersAndDescenders
SET Char035 = -1, Char036 = -1, Char040 = -1, Char041 = -1, Char044 = -1, Char047 = -1, Char059 = -1,
    Char081 = -1, Char091 = -1, Char092 = -1, Char093 = -1, Char095 = -1, Char103 = -1, Char105 = -1,
    Char106 = -1, Char112 = -1, Char113 = -1, Char121 = -1, Char123 = -1, Char124 = -1, Char125 = -1
WHERE FontName = 'ISO_3098';

-- Block_Medium: # $ ( ) , / ; Q [ \ ] _ g j p q y { | }.
UPDATE AscendersAndDescenders
SET Char035 = -1, Char036 = -1, Char040 = -1, Char041 = -1, Char044 = -1, Char047 = -1, Char059 = -1,
    Char081 = -1, Char091 = -1, Char092 = -1, Char093 = -1, Char095 = -1, Char103 = -1, Char106 = -1,
    Char112 = -1, Char113 = -1, Char121 = -1, Char123 = -1, Char124 = -1, Char125 = -1
WHERE FontName = 'Block_Medium';

-- English_Oldstyle: # $ ( ) , / ; P Q Y [ \ ] _ g h j p q y { | }.
UPDATE AscendersAndDescenders
SET Char035 = -1, Char036 = -1, Char040 = -1, Char041 = -1, Char044 = -1, Char047 = -1, Char059 = -1,
    Char080 = -1, Char081 = -1, Char089 = -1, Char091 = -1, Char092 = -1, Char093 = -1, Char095 = -1,
    Char103 = -1, Char104 = -1, Char106 = -1, Char112 = -1, Char113 = -1, Char121 = -1, Char123 = -1,
    Char124 = -1, Char125 = -1
WHERE FontName = 'English_Oldstyle';

-- Gothic_: # $ ( ) / [ ] _ f g h j p q s x y z { | }.
UPDATE AscendersAndDescenders
SET Char035 = -1, Char036 = -1, Char040 = -1, Char041 = -1, Char047 = -1, Char091 = -1, Char093 = -1,
    Char095 = -1, Char102 = -1, Char103 = -1, Char104 = -1, Char106 = -1, Char112 = -1, Char113 = -1,
    Char115 = -1, Char120 = -1, Char121 = -1, Char122 = -1, Char123 = -1, Char124 = -1, Char125 = -1
WHERE FontName = 'Gothic_';

-- Times_Pen: # $ ( ) / Q [ \ ] _ g j p q y { | }.
UPDATE AscendersAndDescenders
SET Char035 = -1, Char036 = -1, Char040 = -1, Char041 = -1, Char047 = -1, Char081 = -1, Char091 = -1,
    Char092 = -1, Char093 = -1, Char095 = -1, Char103 = -1, Char106 = -1, Char112 = -1, Char113 = -1,
    Char121 = -1, Char123 = -1, Char124 = -1, Char125 = -1
WHERE FontName = 'Times_Pen';

-- Script_: # $ ( ) , / ; J Y Z [ \ ] _ f g j p q y z { | }.
UPDATE AscendersAndDescenders
SET Char035 = -1, Char036 = -1, Char040 = -1, Char041 = -1, Char044 = -1, Char047 = -1, Char059 = -1,
    Char074 = -1, Char089 = -1, Char090 = -1, Char091 = -1, Char092 = -1, Char093 = -1, Char095 = -1,
    Char102 = -1, Char103 = -1, Char106 = -1, Char112 = -1, Char113 = -1, Char121 = -1, Char122 = -1,
    Char123 = -1, Char124 = -1, Char125 = -1
WHERE FontName = 'Script_';

-- English_Handwriting: # $ ( ) / J Y Z [ \ ] ^ _ f g j p q y z { | }.
UPDATE AscendersAndDescenders
SET Char035 = -1, Char036 = -1, Char040 = -1, Char041 = -1, Char047 = -1, Char074 = -1, Char089 = -1,
    Char090 = -1, Char091 = -1, Char092 = -1, Char093 = -1, Char094 = -1, Char095 = -1, Char102 = -1,
    Char103 = -1, Char106 = -1, Char112 = -1, Char113 = -1, Char121 = -1, Char122 = -1, Char123 = -1,
    Char124 = -1, Char125 = -1
WHERE FontName = 'English_Handwriting';

-- Plotter_Symbols: the symbols it offers that stand above or below the letters of the text fonts.
UPDATE AscendersAndDescenders
SET Char034 = -1, Char035 = -1, Char036 = -1, Char039 = -1, Char040 = -1, Char041 = -1, Char048 = -1,
    Char049 = -1, Char052 = -1, Char053 = -1, Char059 = -1, Char063 = -1, Char064 = -1, Char069 = -1,
    Char070 = -1, Char071 = -1, Char075 = -1, Char087 = -1, Char092 = -1, Char093 = -1, Char097 = -1,
    Char098 = -1, Char099 = -1, Char100 = -1, Char101 = -1, Char104 = -1, Char105 = -1, Char106 = -1,
    Char107 = -1, Char109 = -1, Char110 = -1, Char111 = -1, Char112 = -1, Char113 = -1, Char114 = -1,
    Char115 = -1, Char116 = -1, Char117 = -1, Char118 = -1, Char119 = -1, Char120 = -1, Char121 = -1,
    Char122 = -1, Char123 = -1, Char124 = -1
WHERE FontName = 'Plotter_Symbols';

-- Western upper half (from the symbol font, or the Western variants' own): the accented capitals
-- and S, Y, Z with their accents above the capital height; C with cedilla, mu, o with stroke, the
-- small thorn and small y with accents below the base line; the signs that reach beyond either
-- (the florin, the daggers).
UPDATE AscendersAndDescenders
SET Char131 = -1, Char134 = -1, Char135 = -1, Char138 = -1, Char142 = -1, Char159 = -1, Char161 = -1,
    Char162 = -1, Char166 = -1, Char169 = -1, Char174 = -1, Char175 = -1, Char177 = -1, Char181 = -1,
    Char184 = -1, Char191 = -1, Char192 = -1, Char193 = -1, Char194 = -1, Char195 = -1, Char196 = -1,
    Char197 = -1, Char199 = -1, Char200 = -1, Char201 = -1, Char202 = -1, Char203 = -1, Char204 = -1,
    Char205 = -1, Char206 = -1, Char207 = -1, Char209 = -1, Char210 = -1, Char211 = -1, Char212 = -1,
    Char213 = -1, Char214 = -1, Char216 = -1, Char217 = -1, Char218 = -1, Char219 = -1, Char220 = -1,
    Char221 = -1, Char231 = -1, Char248 = -1, Char253 = -1, Char254 = -1, Char255 = -1
WHERE FontName IN ('Block_Light', 'HP_2', 'ISO_3098', 'ISO_3098_we', 'Block_Light_we');

-- The decorative fonts' own Western upper halves (code page 1252), font by font: the accented
-- capitals and the signs whose strokes reach above the capital height or below the base line.
UPDATE AscendersAndDescenders
SET Char130 = -1, Char131 = -1, Char132 = -1, Char134 = -1, Char135 = -1, Char138 = -1, Char142 = -1,
    Char159 = -1, Char161 = -1, Char162 = -1, Char166 = -1, Char169 = -1, Char174 = -1, Char175 = -1,
    Char181 = -1, Char184 = -1, Char191 = -1, Char192 = -1, Char193 = -1, Char194 = -1, Char195 = -1,
    Char196 = -1, Char197 = -1, Char199 = -1, Char200 = -1, Char201 = -1, Char202 = -1, Char203 = -1,
    Char204 = -1, Char205 = -1, Char206 = -1, Char207 = -1, Char209 = -1, Char210 = -1, Char211 = -1,
    Char212 = -1, Char213 = -1, Char214 = -1, Char216 = -1, Char217 = -1, Char218 = -1, Char219 = -1,
    Char220 = -1, Char221 = -1, Char222 = -1, Char231 = -1, Char248 = -1, Char253 = -1, Char254 = -1,
    Char255 = -1
WHERE FontName = 'Block_Medium';

UPDATE AscendersAndDescenders
SET Char130 = -1, Char131 = -1, Char132 = -1, Char134 = -1, Char135 = -1, Char138 = -1, Char142 = -1,
    Char159 = -1, Char161 = -1, Char162 = -1, Char165 = -1, Char166 = -1, Char169 = -1, Char174 = -1,
    Char175 = -1, Char181 = -1, Char184 = -1, Char191 = -1, Char192 = -1, Char193 = -1, Char194 = -1,
    Char195 = -1, Char196 = -1, Char197 = -1, Char199 = -1, Char200 = -1, Char201 = -1, Char202 = -1,
    Char203 = -1, Char204 = -1, Char205 = -1, Char206 = -1, Char207 = -1, Char209 = -1, Char210 = -1,
    Char211 = -1, Char212 = -1, Char213 = -1, Char214 = -1, Char216 = -1, Char217 = -1, Char218 = -1,
    Char219 = -1, Char220 = -1, Char221 = -1, Char222 = -1, Char231 = -1, Char248 = -1, Char253 = -1,
    Char254 = -1, Char255 = -1
WHERE FontName = 'English_Oldstyle';

UPDATE AscendersAndDescenders
SET Char131 = -1, Char134 = -1, Char135 = -1, Char138 = -1, Char142 = -1, Char154 = -1, Char158 = -1,
    Char159 = -1, Char161 = -1, Char166 = -1, Char167 = -1, Char169 = -1, Char174 = -1, Char175 = -1,
    Char181 = -1, Char184 = -1, Char191 = -1, Char192 = -1, Char193 = -1, Char194 = -1, Char195 = -1,
    Char196 = -1, Char197 = -1, Char199 = -1, Char200 = -1, Char201 = -1, Char202 = -1, Char203 = -1,
    Char204 = -1, Char205 = -1, Char206 = -1, Char207 = -1, Char209 = -1, Char210 = -1, Char211 = -1,
    Char212 = -1, Char213 = -1, Char214 = -1, Char216 = -1, Char217 = -1, Char218 = -1, Char219 = -1,
    Char220 = -1, Char221 = -1, Char222 = -1, Char231 = -1, Char236 = -1, Char237 = -1, Char238 = -1,
    Char239 = -1, Char253 = -1, Char254 = -1, Char255 = -1
WHERE FontName = 'Gothic_';

UPDATE AscendersAndDescenders
SET Char131 = -1, Char134 = -1, Char135 = -1, Char138 = -1, Char142 = -1, Char159 = -1, Char161 = -1,
    Char162 = -1, Char166 = -1, Char169 = -1, Char174 = -1, Char175 = -1, Char177 = -1, Char181 = -1,
    Char184 = -1, Char191 = -1, Char192 = -1, Char193 = -1, Char194 = -1, Char195 = -1, Char196 = -1,
    Char197 = -1, Char199 = -1, Char200 = -1, Char201 = -1, Char202 = -1, Char203 = -1, Char204 = -1,
    Char205 = -1, Char206 = -1, Char207 = -1, Char209 = -1, Char210 = -1, Char211 = -1, Char212 = -1,
    Char213 = -1, Char214 = -1, Char216 = -1, Char217 = -1, Char218 = -1, Char219 = -1, Char220 = -1,
    Char221 = -1, Char222 = -1, Char231 = -1, Char248 = -1, Char253 = -1, Char254 = -1, Char255 = -1
WHERE FontName = 'Times_Pen';

UPDATE AscendersAndDescenders
SET Char130 = -1, Char131 = -1, Char132 = -1, Char134 = -1, Char135 = -1, Char138 = -1, Char139 = -1,
    Char142 = -1, Char155 = -1, Char158 = -1, Char159 = -1, Char161 = -1, Char162 = -1, Char165 = -1,
    Char166 = -1, Char169 = -1, Char171 = -1, Char174 = -1, Char175 = -1, Char177 = -1, Char181 = -1,
    Char184 = -1, Char187 = -1, Char191 = -1, Char192 = -1, Char193 = -1, Char194 = -1, Char195 = -1,
    Char196 = -1, Char197 = -1, Char199 = -1, Char200 = -1, Char201 = -1, Char202 = -1, Char203 = -1,
    Char204 = -1, Char205 = -1, Char206 = -1, Char207 = -1, Char209 = -1, Char210 = -1, Char211 = -1,
    Char212 = -1, Char213 = -1, Char214 = -1, Char216 = -1, Char217 = -1, Char218 = -1, Char219 = -1,
    Char220 = -1, Char221 = -1, Char222 = -1, Char231 = -1, Char248 = -1, Char253 = -1, Char254 = -1,
    Char255 = -1
WHERE FontName = 'Script_';

UPDATE AscendersAndDescenders
SET Char131 = -1, Char134 = -1, Char135 = -1, Char138 = -1, Char139 = -1, Char142 = -1, Char155 = -1,
    Char158 = -1, Char159 = -1, Char161 = -1, Char162 = -1, Char165 = -1, Char166 = -1, Char169 = -1,
    Char171 = -1, Char174 = -1, Char175 = -1, Char177 = -1, Char181 = -1, Char184 = -1, Char187 = -1,
    Char191 = -1, Char192 = -1, Char193 = -1, Char194 = -1, Char195 = -1, Char196 = -1, Char197 = -1,
    Char199 = -1, Char200 = -1, Char201 = -1, Char202 = -1, Char203 = -1, Char204 = -1, Char205 = -1,
    Char206 = -1, Char207 = -1, Char209 = -1, Char210 = -1, Char211 = -1, Char212 = -1, Char213 = -1,
    Char214 = -1, Char216 = -1, Char217 = -1, Char218 = -1, Char219 = -1, Char220 = -1, Char221 = -1,
    Char222 = -1, Char231 = -1, Char248 = -1, Char253 = -1, Char254 = -1, Char255 = -1
WHERE FontName = 'English_Handwriting';

-- Eastern European upper half (code page 1250): accented capitals, and the letters with cedilla or
-- ogonek.
UPDATE AscendersAndDescenders
SET Char134 = -1, Char135 = -1, Char138 = -1, Char140 = -1, Char141 = -1, Char142 = -1, Char143 = -1,
    Char157 = -1, Char165 = -1, Char166 = -1, Char169 = -1, Char170 = -1, Char174 = -1, Char175 = -1,
    Char177 = -1, Char178 = -1, Char181 = -1, Char184 = -1, Char185 = -1, Char186 = -1, Char188 = -1,
    Char190 = -1, Char192 = -1, Char193 = -1, Char194 = -1, Char195 = -1, Char196 = -1, Char197 = -1,
    Char198 = -1, Char199 = -1, Char200 = -1, Char201 = -1, Char202 = -1, Char203 = -1, Char204 = -1,
    Char205 = -1, Char206 = -1, Char207 = -1, Char209 = -1, Char210 = -1, Char211 = -1, Char212 = -1,
    Char213 = -1, Char214 = -1, Char216 = -1, Char217 = -1, Char218 = -1, Char219 = -1, Char220 = -1,
    Char221 = -1, Char222 = -1, Char229 = -1, Char231 = -1, Char234 = -1, Char239 = -1, Char253 = -1,
    Char254 = -1
WHERE FontName IN ('ISO_3098_ee', 'Block_Light_ee');

-- Turkish upper half (code page 1254): accented capitals, dotted I, G with breve, S with cedilla.
UPDATE AscendersAndDescenders
SET Char131 = -1, Char134 = -1, Char135 = -1, Char138 = -1, Char159 = -1, Char161 = -1, Char162 = -1,
    Char166 = -1, Char169 = -1, Char174 = -1, Char175 = -1, Char177 = -1, Char181 = -1, Char184 = -1,
    Char191 = -1, Char192 = -1, Char193 = -1, Char194 = -1, Char195 = -1, Char196 = -1, Char197 = -1,
    Char199 = -1, Char200 = -1, Char201 = -1, Char202 = -1, Char203 = -1, Char204 = -1, Char205 = -1,
    Char206 = -1, Char207 = -1, Char208 = -1, Char209 = -1, Char210 = -1, Char211 = -1, Char212 = -1,
    Char213 = -1, Char214 = -1, Char216 = -1, Char217 = -1, Char218 = -1, Char219 = -1, Char220 = -1,
    Char221 = -1, Char222 = -1, Char231 = -1, Char240 = -1, Char248 = -1, Char254 = -1, Char255 = -1
WHERE FontName IN ('ISO_3098_tr', 'Block_Light_tr');

-- Baltic upper half (code page 1257): accented capitals, and the letters with cedilla or ogonek.
UPDATE AscendersAndDescenders
SET Char134 = -1, Char135 = -1, Char143 = -1, Char157 = -1, Char158 = -1, Char162 = -1, Char166 = -1,
    Char168 = -1, Char169 = -1, Char170 = -1, Char174 = -1, Char177 = -1, Char181 = -1, Char184 = -1,
    Char186 = -1, Char192 = -1, Char193 = -1, Char194 = -1, Char195 = -1, Char196 = -1, Char197 = -1,
    Char198 = -1, Char199 = -1, Char200 = -1, Char201 = -1, Char202 = -1, Char203 = -1, Char204 = -1,
    Char205 = -1, Char206 = -1, Char207 = -1, Char208 = -1, Char209 = -1, Char210 = -1, Char211 = -1,
    Char212 = -1, Char213 = -1, Char214 = -1, Char216 = -1, Char218 = -1, Char219 = -1, Char220 = -1,
    Char221 = -1, Char222 = -1, Char224 = -1, Char225 = -1, Char230 = -1, Char236 = -1, Char237 = -1,
    Char239 = -1, Char242 = -1, Char248 = -1
WHERE FontName IN ('ISO_3098_bal', 'Block_Light_bal');

-- Greek upper half (code page 1253): the accented capitals, and the small letters with a tail.
UPDATE AscendersAndDescenders
SET Char131 = -1, Char134 = -1, Char135 = -1, Char162 = -1, Char166 = -1, Char169 = -1, Char174 = -1,
    Char177 = -1, Char181 = -1, Char184 = -1, Char185 = -1, Char186 = -1, Char188 = -1, Char190 = -1,
    Char191 = -1, Char218 = -1, Char219 = -1, Char222 = -1, Char226 = -1, Char227 = -1, Char230 = -1,
    Char231 = -1, Char236 = -1, Char238 = -1, Char241 = -1, Char246 = -1, Char247 = -1, Char248 = -1
WHERE FontName = 'ISO_3098_gr';

-- The character codes each font offers: those its character maps lead to a glyph of a built font
-- file. Every text font offers printable ASCII and every code of the upper half its code page defines
-- but the no-break space, which is a blank: Block_Light, HP_2 and ISO_3098 from the symbol font, with
-- its diameter sign at 127 besides; the decorative fonts from their own files; each code-page variant
-- from its own high table. The two groups offer printable ASCII only.
WITH RECURSIVE Codes (Ascii) AS (SELECT 32 UNION ALL SELECT Ascii + 1 FROM Codes WHERE Ascii < 255),
Offered (Ascii, Basic, Standard, Western, Eastern, Greek, Turkish, Baltic) AS (
    SELECT Ascii,
           CASE WHEN Ascii BETWEEN 32 AND 126 THEN -1 ELSE 0 END,
           CASE WHEN Ascii BETWEEN 32 AND 127 OR Ascii >= 128 AND Ascii NOT IN (129, 141, 143, 144, 157, 160)
                THEN -1 ELSE 0 END,
           CASE WHEN Ascii BETWEEN 32 AND 126 OR Ascii >= 128 AND Ascii NOT IN (129, 141, 143, 144, 157, 160)
                THEN -1 ELSE 0 END,
           CASE WHEN Ascii BETWEEN 32 AND 126 OR Ascii >= 128 AND Ascii NOT IN (129, 131, 136, 144, 152, 160)
                THEN -1 ELSE 0 END,
           CASE WHEN Ascii BETWEEN 32 AND 126
                     OR Ascii >= 128 AND Ascii NOT IN (129, 136, 138, 140, 141, 142, 143, 144, 152, 154, 156,
                                                       157, 158, 159, 160, 170, 210, 255)
                THEN -1 ELSE 0 END,
           CASE WHEN Ascii BETWEEN 32 AND 126
                     OR Ascii >= 128 AND Ascii NOT IN (129, 141, 142, 143, 144, 157, 158, 160)
                THEN -1 ELSE 0 END,
           CASE WHEN Ascii BETWEEN 32 AND 126
                     OR Ascii >= 128 AND Ascii NOT IN (129, 131, 136, 138, 140, 144, 152, 154, 156, 159, 160,
                                                       161, 165)
                THEN -1 ELSE 0 END
    FROM Codes)
INSERT INTO CharCodes (Ascii, Block_Light, HP_2, ISO_3098, Block_Medium, English_Handwriting, English_Oldstyle,
                       Gothic_, Script_, Times_Pen, ISO_3098_int, Block_Light_int, ISO_3098_we, Block_Light_we,
                       ISO_3098_ee, Block_Light_ee, ISO_3098_gr, ISO_3098_tr, Block_Light_tr, ISO_3098_bal,
                       Block_Light_bal)
SELECT Ascii, Standard, Standard, Standard, Western, Western, Western, Western, Western, Western, Basic, Basic,
       Western, Western, Eastern, Eastern, Greek, Turkish, Turkish, Baltic, Baltic
FROM Offered;

-- The symbols of the symbolic face on 33 to 126, the per-mille sign at 127 and the diameter sign at
-- 137.
WITH RECURSIVE Codes (Ascii) AS (SELECT 32 UNION ALL SELECT Ascii + 1 FROM Codes WHERE Ascii < 255)
INSERT INTO SymbolCodes (Ascii, Plotter_Symbols)
SELECT Ascii, CASE WHEN Ascii BETWEEN 33 AND 127 OR Ascii = 137 THEN -1 ELSE 0 END FROM Codes;
