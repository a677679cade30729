#pragma once
// The component builders of a label whose tags are laid out: five repeat the label's catalogue rows
// on every tag (entry r * n + t is row r on tag t), two compute markings from the tags. Each returns
// whether it produced anything; the caller keeps that in the label's Has flag.

#include "data/ProjectRecords.h"
#include "platform/db/DbConnection.h"

#include <cstdint>

namespace project {

// The database builders read from the element's database and report their own errors (box under
// "Project.Add..."), then return false keeping the entries made so far.
bool AddMarkings(const Db::Connection& connection, int32_t segmentIndex, int32_t labelIndex);
bool AddRadialMarkings(const Db::Connection& connection, int32_t segmentIndex, int32_t labelIndex);
bool AddShapes(const Db::Connection& connection, int32_t segmentIndex, int32_t labelIndex);
bool AddSeparators(const Db::Connection& connection, int32_t segmentIndex, int32_t labelIndex);
bool AddDrillings(const Db::Connection& connection, int32_t segmentIndex, int32_t labelIndex);

// One marking per tag covering the tag less a margin by frame type and radius. Always true; errors
// pass to the caller.
bool AddStandardMarkings(int32_t segmentIndex, int32_t labelIndex, Flag userElement);
// One marking per field between a strip's separators that is wide enough. Errors pass to the caller.
bool AddStripMarkings(int32_t segmentIndex, int32_t labelIndex, Flag userElement);

struct RayPoint {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const RayPoint&) const = default;
};
// tan(angleDegrees) as the ray points below take it.
double Tangent(int32_t angleDegrees);
// Where the ray from (cx, cy) at angleDegrees (0 up, counterclockwise) leaves the square of half side
// outerRadius; tangent is tan(angle). An angle outside 0 to 360 gives (0, 0).
RayPoint RadialRayPoint(int32_t cx, int32_t cy, int32_t outerRadius, int32_t angleDegrees, double tangent);

// The circles' boxes and the rays' end points of a radial marking from its centre, its angles and
// the two radii (micrometres).
void PlaceRadialMarking(RadialMarkingRecord& marking, int32_t innerRadius, int32_t outerRadius);

} // namespace project
