/*
 * Keeps a table of pens, brushes and fonts by handle, with three slots for the ones in effect, and
 * turns drawing calls into log entries. Creating adds an object to the table, selecting points a
 * slot at it, and deleting removes it once no slot points there. Drawing calls go through Log,
 * which copies the selected objects, the text colour and the alignment into the entry, so later
 * changes leave the log as it was. LeftOver reads the same table, while Created and Deleted read
 * counters kept beside it.
 */
#include "platform/gdi/RecordingSurface.h"

#include <QImage>

#include <cmath>

#include <utility>

namespace Gdi {

namespace {
// The fill of the surface's own brush, in effect until another brush is selected.
constexpr Color kWhiteBrush = 0x00FFFFFF;

// Leaves hatched and font at their defaults; CreateHatchBrush and CreateFont set them before the
// state goes to Make.
RecordingSurface::ObjectState State(ObjectKind kind, int32_t width, Color color, bool own) {
    RecordingSurface::ObjectState state;
    state.kind = kind;
    state.width = width;
    state.color = color;
    state.own = own;
    return state;
}

const char* KindName(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Pen:
        return "pen";
    case ObjectKind::Brush:
        return "brush";
    case ObjectKind::Font:
        break;
    }
    return "font";
}
} // namespace

// The surface's own pen, brush and font take handles 1, 2 and 3, so the first object a caller
// creates is 4. They must exist before the first drawing call, because Log looks up all three
// slots.
RecordingSurface::RecordingSurface(int32_t width, int32_t height) : width_(width), height_(height) {
    ownPen_ = pen_ = Make(State(ObjectKind::Pen, 1, 0, true));
    brush_ = Make(State(ObjectKind::Brush, 0, kWhiteBrush, true));
    font_ = Make(State(ObjectKind::Font, 0, 0, true));
    // Make has counted the three own objects; clearing here lets Created count only those made by
    // callers.
    created_.clear();
}

// Handles only go up and are not reused, so the handle of a deleted object stays unknown instead
// of naming a newer one.
Handle RecordingSurface::Make(ObjectState state) {
    const Handle handle = nextHandle_++;
    ++created_[state.kind];
    objects_.emplace(handle, std::move(state));
    return handle;
}

void RecordingSurface::Log(std::string name, std::vector<int32_t> args, std::string text) {
    // The lookups with at() rely on each slot naming an object in the table: SelectObject ignores
    // unknown handles and DeleteObject refuses selected ones.
    calls_.push_back({std::move(name), std::move(args), std::move(text), objects_.at(pen_),
                      objects_.at(brush_), objects_.at(font_), textColor_, textAlign_});
}

std::vector<RecordingSurface::Call> RecordingSurface::CallsNamed(std::string_view name) const {
    std::vector<Call> found;
    for (const Call& call : calls_) {
        if (call.name == name) {
            found.push_back(call);
        }
    }
    return found;
}

// Goes through the table in handle order, which is the order of creation. A first pen left in
// effect gives the line "pen 4 not deleted, still selected".
std::string RecordingSurface::LeftOver() const {
    std::string report;
    for (const auto& [handle, state] : objects_) {
        if (state.own) {
            continue;
        }
        report += std::string(KindName(state.kind)) + " " + std::to_string(handle) + " not deleted";
        if (handle == pen_ || handle == brush_ || handle == font_) {
            report += ", still selected";
        }
        report += "\n";
    }
    return report;
}

int32_t RecordingSurface::Created(ObjectKind kind) const {
    const auto found = created_.find(kind);
    // A kind that was never created has no entry in the map and counts as 0.
    return found == created_.end() ? 0 : found->second;
}

int32_t RecordingSurface::Deleted(ObjectKind kind) const {
    const auto found = deleted_.find(kind);
    return found == deleted_.end() ? 0 : found->second;
}

// The style is not recorded; the width is kept as given, so 0 and 1 stay distinct in the log.
Handle RecordingSurface::CreatePen(int32_t style, int32_t width, Color color) {
    return Make(State(ObjectKind::Pen, width, color, false));
}

Handle RecordingSurface::CreateSolidBrush(Color color) {
    return Make(State(ObjectKind::Brush, 0, color, false));
}

Handle RecordingSurface::CreateHatchBrush(Color color) {
    ObjectState state = State(ObjectKind::Brush, 0, color, false);
    state.hatched = true;
    return Make(std::move(state));
}

Handle RecordingSurface::CreateFont(const LogFont& font) {
    ObjectState state = State(ObjectKind::Font, 0, 0, false);
    state.font = font;
    return Make(std::move(state));
}

Handle RecordingSurface::SelectObject(Handle object) {
    const auto found = objects_.find(object);
    if (found == objects_.end()) {
        return kNoObject;
    }
    // The object's kind picks the slot, so selecting a pen leaves brush and font alone. With own
    // pen 1 in effect, selecting pen 4 returns 1; selecting 1 again returns 4, which may then be
    // deleted.
    Handle* slot = found->second.kind == ObjectKind::Pen     ? &pen_
                   : found->second.kind == ObjectKind::Brush ? &brush_
                                                             : &font_;
    return std::exchange(*slot, object);
}

bool RecordingSurface::DeleteObject(Handle object) {
    const auto found = objects_.find(object);
    if (found == objects_.end() || found->second.own || object == pen_ || object == brush_ ||
        object == font_) {
        return false;
    }
    // Counted before the erase, which makes found invalid. Refused deletions are not counted.
    ++deleted_[found->second.kind];
    objects_.erase(found);
    return true;
}

void RecordingSurface::Clear() {
    Log("Clear", {});
}

void RecordingSurface::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Log("Rectangle", {left, top, right, bottom});
}

void RecordingSurface::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Log("Ellipse", {left, top, right, bottom});
}

void RecordingSurface::RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                 int32_t cornerWidth, int32_t cornerHeight) {
    Log("RoundRect", {left, top, right, bottom, cornerWidth, cornerHeight});
}

void RecordingSurface::Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
                           int32_t startY, int32_t endX, int32_t endY) {
    Log("Pie", {left, top, right, bottom, startX, startY, endX, endY});
}

void RecordingSurface::Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
                           int32_t startY, int32_t endX, int32_t endY) {
    Log("Arc", {left, top, right, bottom, startX, startY, endX, endY});
}

// The points are flattened into one list: (1, 2) and (3, 4) are logged as 1, 2, 3, 4.
void RecordingSurface::Polyline(std::span<const Point> points) {
    std::vector<int32_t> args;
    for (const Point& p : points) {
        args.push_back(p.X);
        args.push_back(p.Y);
    }
    Log("Polyline", std::move(args));
}

void RecordingSurface::FillRect(const Rect& rect, Handle brush) {
    Log("FillRect", {rect.Left, rect.Top, rect.Right, rect.Bottom});
    // Log has stored the selected brush, but this call paints with the one given, so the entry's
    // brush is replaced. An unknown handle leaves the selected brush in the entry.
    const auto found = objects_.find(brush);
    if (found != objects_.end()) {
        calls_.back().brush = found->second;
    }
}

void RecordingSurface::PatBltInvert(int32_t left, int32_t top, int32_t width, int32_t height) {
    // The logged name is "PatBlt", which is what CallsNamed has to be asked for; the last two
    // numbers are a size, not edges.
    Log("PatBlt", {left, top, width, height});
}

Color RecordingSurface::GetPixel(int32_t x, int32_t y) const {
    // The script is asked only about points inside: with a width of 1600, x runs from 0 to 1599.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return kInvalidColor;
    }
    return pixelScript ? pixelScript(x, y) : kWindowBackground;
}

// Not logged as a call of its own; the new value shows in the textAlign of later entries.
uint32_t RecordingSurface::SetTextAlign(uint32_t align) {
    return std::exchange(textAlign_, align);
}

Color RecordingSurface::SetTextColor(Color color) {
    return std::exchange(textColor_, color);
}

void RecordingSurface::TextOut(int32_t x, int32_t y, std::string_view text) {
    Log("TextOut", {x, y}, std::string(text));
}

std::shared_ptr<const PreparedText> RecordingSurface::PrepareText(std::string_view text) {
    ++prepared_;
    return std::make_shared<PreparedText>(std::string(text));
}

std::optional<FaceProportions> RecordingSurface::ProportionsOfFace(const std::string&) const {
    return std::nullopt;
}

void RecordingSurface::TextOut(int32_t x, int32_t y, const PreparedText& text) {
    // The string converts to a string_view but not to a PreparedText, whose constructor is
    // explicit, so this reaches the other overload and not itself. The entry's font is the one
    // selected now, not at preparation.
    TextOut(x, y, text.Text());
}

void RecordingSurface::SetForeColor(Color color) {
    foreColor_ = color;
    textColor_ = color;
    // Recolours the own pen even while another pen is selected, so the colour shows once the own
    // pen is back. The lookup holds because own objects cannot be deleted.
    objects_.at(ownPen_).color = color;
}

void RecordingSurface::StretchPicture(double left, double top, double width, double height,
                                      const QImage& picture) {
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3, so the sign that marks a
    // flipped picture survives unless the size rounds to 0.
    const auto whole = [](double v) { return static_cast<int32_t>(std::lround(v)); };
    Log("StretchPicture",
        {whole(left), whole(top), whole(width), whole(height), picture.width(), picture.height()});
}

} // namespace Gdi
