-- The languages of the user interface; each TableName has its text table, built from
-- resources/texts/<TableName>.txt.
INSERT INTO Languages (LanguageName, TableName, ID)
VALUES ('English', 'English', 1033),
       ('Deutsch', 'German', 1031);
