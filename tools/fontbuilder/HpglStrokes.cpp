/*
 * Scans HP-GL text once from left to right and collects the paths drawn with the pen down. Reader
 * holds the position; PenDownStrokes tracks the pen point, the pen state and the absolute or
 * relative mode, which stay in force from one statement to the next. Coordinates are gathered in
 * user units and turned into micrometres from the origin at the end.
 */
#include "tools/fontbuilder/HpglStrokes.h"

#include <charconv>
#include <stdexcept>

namespace FaceStrokes {

namespace {

class Reader {
public:
    explicit Reader(std::string_view hpgl) : hpgl_(hpgl) {}

    bool AtEnd() const { return at_ >= hpgl_.size(); }
    // Takes the mnemonic when the text goes on with it.
    bool Take(std::string_view mnemonic) {
        if (hpgl_.substr(at_, mnemonic.size()) != mnemonic) {
            return false;
        }
        at_ += mnemonic.size();
        return true;
    }
    void Skip() { ++at_; }
    bool AtNumber() const {
        return !AtEnd() && (hpgl_[at_] == '-' || (hpgl_[at_] >= '0' && hpgl_[at_] <= '9'));
    }
    // A number and the comma after it.
    int32_t Number() {
        int32_t value = 0;
        const auto [end, error] = std::from_chars(hpgl_.data() + at_, hpgl_.data() + hpgl_.size(), value);
        // A lone '-' or a missing second coordinate ends up here.
        if (error != std::errc()) {
            throw std::runtime_error("unreadable coordinate in the plotter library's HP-GL");
        }
        at_ = static_cast<size_t>(end - hpgl_.data());
        if (!AtEnd() && hpgl_[at_] == ',') {
            ++at_;
        }
        return value;
    }

private:
    std::string_view hpgl_;
    size_t at_ = 0;
};

} // namespace

std::vector<Stroke> PenDownStrokes(std::string_view hpgl, int32_t origin) {
    std::vector<Stroke> strokes;
    Point pen{0, 0};
    bool down = false;
    bool relative = false;
    const auto penDown = [&](bool now) {
        // A second PD while the pen is down goes on with the same stroke.
        if (now && !down) {
            strokes.push_back({pen});
        }
        down = now;
    };
    Reader reader(hpgl);
    while (!reader.AtEnd()) {
        if (reader.Take("PD")) {
            penDown(true);
        } else if (reader.Take("PU")) {
            penDown(false);
        } else if (reader.Take("PA")) {
            relative = false;
        } else if (reader.Take("PR")) {
            relative = true;
        } else {
            // Also passes over the numbers of other statements, as coordinates are read only after
            // one of the four mnemonics.
            reader.Skip();
            continue;
        }
        while (reader.AtNumber()) {
            const int32_t x = reader.Number();
            const int32_t y = reader.Number();
            pen = relative ? Point{pen.x + x, pen.y + y} : Point{x, y};
            if (down) {
                strokes.back().push_back(pen);
            }
        }
    }
    // With origin 5000 the offset is 500 units, so x = 750 becomes 250 * 10 = 2500 micrometres.
    const int32_t units = origin / kMicrometresPerUnit;
    for (Stroke& stroke : strokes) {
        for (Point& p : stroke) {
            p = {(p.x - units) * kMicrometresPerUnit, (p.y - units) * kMicrometresPerUnit};
        }
    }
    return strokes;
}

} // namespace FaceStrokes
