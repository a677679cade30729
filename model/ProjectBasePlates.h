#pragma once
// Base plates of the current project: adding one from the catalogue's segment table, the
// new-base-plate command with fixture recognition on plotters and engravers, placing the elements of
// the reported fixtures, removing a base plate and inserting a continuation copy.

#include "data/LabelRows.h"
#include "data/ProjectRecords.h"

#include <cstdint>
#include <string>

namespace project {

// Appends the base plate with one free segment per catalogue row and makes it current. A name
// without segment rows adds nothing and says nothing.
void AddBasePlate(const std::string& basePlateName, bool addTreeNode);
// The same by the name alone, with its tree node: no fixture read and no first fixture id. False
// when nothing was added.
bool AddNamedBasePlate(const std::string& basePlateName);
// The new-base-plate command; true when a base plate was added.
bool NewBasePlate();
// Places the element of every reported fixture (of the first one into every segment with
// useFirstFixtureId).
void AddElementsFromFixtures();
bool GetBasePlateFromFixture();
bool GetUseFirstFixtureId();
// Removes the current base plate of a project that has at least two; base plate 0 becomes current.
void RemoveBasePlate();
// Inserts copy after the current base plate as its continuation number and makes it current.
void DuplicateBasePlate(const BasePlateRecord& copy, int32_t number);

// After a change of language: every base plate of every project still captioned with the old
// language's base plate word and its number (a continuation's "-k" included) takes the new word.
void RenameNumberedPlates(const std::string& oldWord);

// Chooses the output device whose fixtures are read, by the current device type.
bool SelectFixtureDevice(bool quiet);

} // namespace project

namespace Common {

// Gives the segment the area and visible area of its catalogue row; its other fields stay. Overflow
// throws.
void SetSegmentArea(SegmentRecord& segment, const LabelRows::PlateSegment& row);
// The one base plate all reported fixtures belong to. Otherwise shows msg014 (no fixture), msg015 (a
// fixture without a base plate on this device type) or msg016 (fixtures of different base plates).
bool SelectBasePlateOfFixture(std::string& basePlateName, bool& useFirstId);
// True when the fixture now reported at position belongs to the base plate; msg015 or msg016 when it
// has none or another one.
bool GetBasePlateOfFixture(const std::string& basePlateName, int32_t position);

} // namespace Common
