-- The devices file Devices.mdb: the device types offered, those with Use true in SortOrder order.
-- A device type's class is its first seven characters ("Plotter", "Engrave", "Printer").
CREATE TABLE DeviceTypes (
    DeviceType TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    Use BOOLEAN NOT NULL DEFAULT 0,
    SortOrder INTEGER NOT NULL
);
