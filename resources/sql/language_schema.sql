-- The language file Language.mdb: one row of Languages per language, and one text table per
-- language named by its TableName. The text tables are built from resources/texts/<TableName>.txt:
--   Control TEXT (the key, unique without case), Caption, MessageText, Other, ToolTipText.
-- ID is the Windows language identifier; its low 10 bits are the primary language.
CREATE TABLE Languages (
    LanguageName TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    TableName TEXT NOT NULL COLLATE NOCASE UNIQUE,
    ID INTEGER NOT NULL UNIQUE
);
