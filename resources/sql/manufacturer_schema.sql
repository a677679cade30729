-- The manufacturer file Manufacturer.mdb: the manufacturers offered, by Priority from high to low,
-- then by name. A Null Priority leaves the manufacturer out of the list.
CREATE TABLE Manufacturer (
    ManufacturerName TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    Priority INTEGER
);
