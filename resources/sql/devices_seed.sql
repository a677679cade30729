-- The device types, in the order the device lists show them.
INSERT INTO DeviceTypes (DeviceType, Use, SortOrder)
VALUES ('Plotter Basic', -1, 1),
       ('Plotter A3', -1, 2),
       ('Plotter A4', -1, 3),
       ('Engraver Basic', -1, 4),
       ('Engraver A3', -1, 5),
       ('Engraver A4', -1, 6),
       ('Engraver E2', -1, 7),
       ('Rizavura D3', -1, 8),
       ('Engraver E4', -1, 9),
       ('Printer A3', -1, 10),
       ('Printer A4', -1, 11),
       ('Printer Endless', -1, 12),
       ('Printer Slate Wren', -1, 13);
