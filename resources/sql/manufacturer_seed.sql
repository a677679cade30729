-- The manufacturers offered. Quelta Legacy has no priority and is not listed.
INSERT INTO Manufacturer (ManufacturerName, Priority)
VALUES ('Kestrel Terminals', 10),
       ('Orvalo Marking', 5),
       ('Tamsin Wire', 0),
       ('Brindle Labels', -2),
       ('Quelta Legacy', NULL);
