/*
 * Builds the glyphs of a code page's upper half out of the strokes of an ASCII face.
 * ComposeUpperHalf decodes each byte from 0x80 up with iconv, then tries a plain Greek letter, a
 * letter with an accent, a Greek letter with two marks, and finally a ready sign from Signs; a
 * later hit replaces an earlier one, and a code without a hit stays out of the map. The helpers
 * work on copies, so the face is never changed. Heights come from the face itself, the cap height
 * and baseline from H and the small-letter height from x, with y growing downward.
 */
#include "tools/fontbuilder/UpperHalfComposer.h"

#include "tools/fontbuilder/AccentedLetters.h"

#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

// In Hershey units, and not scaled with the face: an accent's foot stands 2 above the top of its
// letter.
constexpr double kAccentGap = 2.0;
constexpr double kDotRadius = 0.8;

// The face starts at the blank, so 'H' is index 40; at() throws for a code past the end, and also
// for one below 32, where the cast wraps to a huge index. The result refers into the face and
// lives only as long as it.
const Outline& Base(const std::vector<Outline>& face, char c) {
    return face.at(static_cast<size_t>(c - 32));
}

Stroke Dot(double x, double y) {
    return {{x, y - kDotRadius},
            {x + kDotRadius, y},
            {x, y + kDotRadius},
            {x - kDotRadius, y},
            {x, y - kDotRadius}};
}

// A full circle despite the name. The loop runs to segments inclusive, so 12 segments give 13
// points and the last closes the ring; segments must not be 0, as the angle is divided by it.
Stroke Arc(double cx, double cy, double r, int segments) {
    Stroke stroke;
    for (int i = 0; i <= segments; ++i) {
        const double a = 2 * std::numbers::pi * i / segments;
        stroke.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return stroke;
}

// Strokes of an accent whose foot stands at (0, 0); up is negative y.
std::vector<Stroke> AccentStrokes(Accent accent) {
    switch (accent) {
    case Accent::Macron:
        return {{{-3, -1}, {3, -1}}};
    case Accent::Breve: {
        // The curve runs from (3, -2.5) through (0, 0) to (-3, -2.5), so the bottom of the cup
        // touches the foot.
        Stroke cup;
        for (int i = 0; i <= 8; ++i) {
            const double t = std::numbers::pi * i / 8;
            cup.push_back({3 * std::cos(t), -2.5 + 2.5 * std::sin(t)});
        }
        return {cup};
    }
    case Accent::DotAbove:
        return {Dot(0, -1)};
    case Accent::DoubleAcute:
        return {{{-2.5, 0}, {-0.5, -4}}, {{0.5, 0}, {2.5, -4}}};
    case Accent::Ogonek:
        return {{{0, 0}, {-1.2, 1.5}, {-0.8, 3}, {0.8, 3.5}}};
    case Accent::Grave:
        return {{{1.5, 0}, {-1.5, -4}}};
    case Accent::Acute:
        return {{{-1.5, 0}, {1.5, -4}}};
    case Accent::Circumflex:
        return {{{-3, 0}, {0, -3}, {3, 0}}};
    case Accent::Caron:
        return {{{-3, -3}, {0, 0}, {3, -3}}};
    case Accent::Tilde: {
        // One full sine period over 7 units; y stays between -2.5 and 0 and so never dips below
        // the foot.
        Stroke wave;
        for (int i = 0; i <= 8; ++i) {
            const double x = -3.5 + 7.0 * i / 8;
            wave.push_back({x, -1.25 - 1.25 * std::sin(std::numbers::pi * x / 3.5)});
        }
        return {wave};
    }
    case Accent::Diaeresis:
        return {Dot(-2.5, -1), Dot(2.5, -1)};
    case Accent::Ring:
        return {Arc(0, -1.75, 1.75, 12)};
    case Accent::Cedilla:
        return {{{0, 0}, {-0.7, 1.8}, {0.8, 1.8}, {1.6, 2.6}, {1.2, 3.6}, {-1.4, 3.8}}};
    }
    return {};
}

// Moves the ink only. left and right stay, so the advance is unchanged, and a caller that needs
// another one sets it, as Joined does.
Outline Translated(Outline outline, double dx, double dy) {
    for (Stroke& stroke : outline.strokes) {
        for (Point& p : stroke) {
            p = {p.x + dx, p.y + dy};
        }
    }
    return outline;
}

// Appends shifted copies and leaves the bearings alone, so a mark wider than its letter does not
// widen the advance.
void AddStrokes(Outline& outline, const std::vector<Stroke>& strokes, double dx, double dy) {
    for (Stroke stroke : strokes) {
        for (Point& p : stroke) {
            p = {p.x + dx, p.y + dy};
        }
        outline.strokes.push_back(std::move(stroke));
    }
}

// The letter without strokes that lie wholly above its stem (the dot of i and j).
Outline Dotless(const Outline& letter) {
    // Only two-point strokes count as stems. The search starts at the bottom and keeps the highest
    // end: a stem from -5 to 9 gives -5, and a five-point dot between -12 and -10 lies wholly
    // above -5.5 and goes. The half unit of slack keeps strokes that merely start at the stem's
    // top.
    double stemTop = letter.MaxY();
    for (const Stroke& stroke : letter.strokes) {
        if (stroke.size() == 2) {
            stemTop = std::min(stemTop, std::min(stroke[0].y, stroke[1].y));
        }
    }
    Outline result = letter;
    result.strokes.clear();
    for (const Stroke& stroke : letter.strokes) {
        const bool above =
            std::all_of(stroke.begin(), stroke.end(), [&](const Point& p) { return p.y < stemTop - 0.5; });
        if (!above) {
            result.strokes.push_back(stroke);
        }
    }
    return result;
}

Outline WithAccent(const std::vector<Outline>& face, Outline base, Accent accent) {
    const double cx = (base.MinX() + base.MaxX()) / 2;
    // Marks below hang from the baseline of the face, not from the letter's lowest point; an
    // ogonek sits one unit inside the right edge. Other marks go over the letter's own top: with
    // MinY at -12 the foot is at -14.
    const double baseline = Base(face, 'H').MaxY();
    if (accent == Accent::Cedilla) {
        AddStrokes(base, AccentStrokes(accent), cx, baseline);
    } else if (accent == Accent::Ogonek) {
        AddStrokes(base, AccentStrokes(accent), base.MaxX() - 1, baseline);
    } else {
        AddStrokes(base, AccentStrokes(accent), cx, base.MinY() - kAccentGap);
    }
    return base;
}

// Greek letters of a Hershey Greek face, which holds them at the Latin letters' codes.
constexpr char kGreekLayout[] = "ABGDEZHQIKLMNXOPRSSTUFCYW"; // U+0391..U+03A9 (U+03A2 unused)

// The base letter of a composition: ASCII from the face, Greek from the Greek face; i without its dot.
std::optional<Outline> Letter(const std::vector<Outline>& face, const std::vector<Outline>* greek,
                              char32_t u) {
    // Must precede the ASCII range below, which would return the i with its dot still under the
    // accent.
    if (u == 'i') {
        return Dotless(Base(face, 'i'));
    }
    if (u > 32 && u < 127) {
        return Base(face, static_cast<char>(u));
    }
    if (greek == nullptr) {
        return std::nullopt;
    }
    if (u >= 0x391 && u <= 0x3A9 && u != 0x3A2) {
        // One S of the pair fills the unused slot U+03A2, so the letters after it keep their
        // index: U+03A9 gives 24, which is 'W'.
        return Base(*greek, kGreekLayout[u - 0x391]);
    }
    if (u >= 0x3B1 && u <= 0x3C9) {
        // The same table in lower case; here slot 17 is in use, so U+03C2 and U+03C3 both get 's'.
        return Base(*greek, static_cast<char>(kGreekLayout[u - 0x3B1] - 'A' + 'a'));
    }
    return std::nullopt;
}

// A copy of a glyph scaled about the point (0, baseline).
Outline Scaled(const Outline& glyph, double factor, double baseline) {
    Outline result = glyph;
    for (Stroke& stroke : result.strokes) {
        for (Point& p : stroke) {
            // x scales from 0 along with the bearings, which changes the advance too; y scales
            // from the baseline, so the glyph stays standing on it. Factor 0.6 on baseline 9 takes
            // -12 to 9 - 21 * 0.6 = -3.6.
            p = {p.x * factor, baseline + (p.y - baseline) * factor};
        }
    }
    result.left = glyph.left * factor;
    result.right = glyph.right * factor;
    return result;
}

Outline CentredAt(const Outline& glyph, double y) {
    return Translated(glyph, 0, y - (glyph.MinY() + glyph.MaxY()) / 2);
}

Outline Rotated180(const Outline& glyph, double centreY) {
    Outline result = glyph;
    // Turning about the ink's own centre keeps its horizontal extent, so the old bearings still
    // fit.
    const double cx = (glyph.MinX() + glyph.MaxX()) / 2;
    for (Stroke& stroke : result.strokes) {
        for (Point& p : stroke) {
            p = {2 * cx - p.x, 2 * centreY - p.y};
        }
    }
    return result;
}

// Two glyphs side by side, the second starting where the first ends.
Outline Joined(const Outline& first, const Outline& second, double overlap = 0) {
    Outline result = first;
    // Puts second.left on first.right less the overlap. Two glyphs from -5 to 5 with overlap 2:
    // the shift is 8, the new right 13 and the advance 18 = 10 + 10 - 2.
    const double shift = first.right - second.left - overlap;
    AddStrokes(result, Translated(second, shift, 0).strokes, 0, 0);
    result.right = second.right + shift;
    return result;
}

Outline WithStroke(Outline glyph, Stroke stroke) {
    glyph.strokes.push_back(std::move(stroke));
    return glyph;
}

// The blank lends its bearings to signs drawn from scratch, so they take the width of a space
// unless right is changed.
Outline Blank(const std::vector<Outline>& face) {
    return Base(face, ' ');
}

// Signs and letters without a canonical decomposition, by Unicode code point.
std::map<char32_t, Outline> Signs(const std::vector<Outline>& face) {
    std::map<char32_t, Outline> glyphs;

    const Outline& H = Base(face, 'H');
    const double capTop = H.MinY();
    const double baseline = H.MaxY();
    const double xTop = Base(face, 'x').MinY();
    const double mid = (xTop + baseline) / 2;
    const auto slashed = [&](char letter) {
        const Outline& o = Base(face, letter);
        return WithStroke(o, {{o.MinX() - 1, o.MaxY() + 1}, {o.MaxX() + 1, o.MinY() - 1}});
    };
    const auto accentAlone = [&](Accent accent) {
        Outline o = Blank(face);
        // Marks below go to the baseline, the rest where they would stand over an x.
        const bool below = accent == Accent::Cedilla || accent == Accent::Ogonek;
        AddStrokes(o, AccentStrokes(accent), (o.left + o.right) / 2, below ? baseline : xTop - kAccentGap);
        return o;
    };
    const auto superscript = [&](char digit) {
        // Scaling leaves the foot on the baseline, so the second step lifts the top to the cap
        // height.
        const Outline small = Scaled(Base(face, digit), 0.6, baseline);
        return Translated(small, 0, capTop - small.MinY());
    };

    // Vulgar fractions: a raised numerator, a slash and a small denominator on the base line.
    const auto fraction = [&](char top, char bottom) {
        const Outline numerator = superscript(top);
        const Outline denominator = Scaled(Base(face, bottom), 0.6, baseline);
        // The overlap of 1 in Joined starts the denominator exactly here, so the slash of width 5
        // is centred on the seam.
        const double meet = numerator.right - 1;
        return WithStroke(Joined(numerator, denominator, 1), {{meet - 2.5, baseline}, {meet + 2.5, capTop}});
    };
    // Ordinal indicators: a raised small letter over a line.
    const auto ordinal = [&](char letter) {
        const Outline small = superscript(letter);
        return WithStroke(small, {{small.MinX(), small.MaxY() + 1.5}, {small.MaxX(), small.MaxY() + 1.5}});
    };
    // Daggers: a stem from the cap height to below the base line with one or two cross bars.
    const auto dagger = [&](std::initializer_list<double> bars) {
        Outline o = Blank(face);
        const double cx = (o.left + o.right) / 2;
        const double height = baseline - capTop;
        o = WithStroke(o, {{cx, capTop}, {cx, baseline + 0.25 * height}});
        // Bars are given as fractions of the cap height from the top: 0.3 with caps from -12 to 9
        // lies at -5.7.
        for (const double at : bars) {
            o = WithStroke(o, {{cx - 3, capTop + at * height}, {cx + 3, capTop + at * height}});
        }
        return o;
    };
    glyphs[0x00BC] = fraction('1', '4');
    glyphs[0x00BD] = fraction('1', '2');
    glyphs[0x00BE] = fraction('3', '4');
    glyphs[0x00AA] = ordinal('a');
    glyphs[0x00BA] = ordinal('o');
    glyphs[0x2020] = dagger({0.3});
    glyphs[0x2021] = dagger({0.25, 0.8});
    glyphs[0x00D8] = slashed('O');
    glyphs[0x00F8] = slashed('o');
    glyphs[0x00D0] = WithStroke(Base(face, 'D'), {{Base(face, 'D').MinX() - 2, (capTop + baseline) / 2},
                                                  {Base(face, 'D').MinX() + 4, (capTop + baseline) / 2}});
    glyphs[0x00A0] = Blank(face);
    glyphs[0x00AD] = Base(face, '-');
    glyphs[0x2013] = Base(face, '-');
    // The dash spans twice the blank's advance from its left edge: for a blank from -8 to 8 it
    // runs to 24. With the right bearing moved to the same point, dashes in a row join without a
    // gap.
    glyphs[0x2014] =
        WithStroke(Blank(face), {{Blank(face).left, mid}, {Blank(face).right * 2 - Blank(face).left, mid}});
    glyphs[0x2014].right = Blank(face).right * 2 - Blank(face).left;
    glyphs[0x2018] = Rotated180(Base(face, '\''), (Base(face, '\'').MinY() + Base(face, '\'').MaxY()) / 2);
    glyphs[0x2019] = Base(face, '\'');
    glyphs[0x201C] = Rotated180(Base(face, '"'), (Base(face, '"').MinY() + Base(face, '"').MaxY()) / 2);
    glyphs[0x201D] = Base(face, '"');
    glyphs[0x201A] = Base(face, ',');
    glyphs[0x201E] = Joined(Base(face, ','), Base(face, ','));
    glyphs[0x2026] = Joined(Joined(Base(face, '.'), Base(face, '.')), Base(face, '.'));
    glyphs[0x2039] = CentredAt(Scaled(Base(face, '<'), 0.6, baseline), mid);
    glyphs[0x203A] = CentredAt(Scaled(Base(face, '>'), 0.6, baseline), mid);
    // Reads entries stored just above; operator[] would create an empty outline if the order were
    // changed.
    glyphs[0x00AB] = Joined(glyphs[0x2039], glyphs[0x2039], 2);
    glyphs[0x00BB] = Joined(glyphs[0x203A], glyphs[0x203A], 2);
    glyphs[0x00A1] = Rotated180(Base(face, '!'), (capTop + baseline) / 2 + (baseline - xTop) / 2);
    glyphs[0x00BF] = Rotated180(Base(face, '?'), (capTop + baseline) / 2 + (baseline - xTop) / 2);
    glyphs[0x02C6] = accentAlone(Accent::Circumflex);
    glyphs[0x02DC] = accentAlone(Accent::Tilde);
    glyphs[0x00A8] = accentAlone(Accent::Diaeresis);
    glyphs[0x00B4] = accentAlone(Accent::Acute);
    glyphs[0x00B8] = accentAlone(Accent::Cedilla);
    glyphs[0x00AF] =
        WithStroke(Blank(face), {{Blank(face).left + 1, capTop - 2}, {Blank(face).right - 1, capTop - 2}});
    glyphs[0x00B7] = WithStroke(Blank(face), Dot((Blank(face).left + Blank(face).right) / 2, mid));
    glyphs[0x2022] = WithStroke(Blank(face), Arc((Blank(face).left + Blank(face).right) / 2, mid, 1.5, 12));
    glyphs[0x00B0] =
        WithStroke(Blank(face), Arc((Blank(face).left + Blank(face).right) / 2, capTop + 2.5, 2.5, 16));
    glyphs[0x00B9] = superscript('1');
    glyphs[0x00B2] = superscript('2');
    glyphs[0x00B3] = superscript('3');
    const Outline& plus = Base(face, '+');
    // The plus moves up 2 and the line lies 1 below its old bottom, which leaves 3 between them.
    glyphs[0x00B1] =
        WithStroke(Translated(plus, 0, -2), {{plus.MinX(), plus.MaxY() + 1}, {plus.MaxX(), plus.MaxY() + 1}});
    const Outline& x = Base(face, 'x');
    glyphs[0x00D7] = CentredAt(Scaled(x, 0.8, baseline), mid);
    const Outline& minus = Base(face, '-');
    Outline divide = minus;
    AddStrokes(divide,
               {Dot((minus.MinX() + minus.MaxX()) / 2, minus.MinY() - 3.5),
                Dot((minus.MinX() + minus.MaxX()) / 2, minus.MaxY() + 3.5)},
               0, 0);
    glyphs[0x00F7] = divide;
    const Outline& C = Base(face, 'C');
    glyphs[0x20AC] = WithStroke(WithStroke(C, {{C.MinX() - 2, mid - 2.5}, {C.MinX() + 8, mid - 2.5}}),
                                {{C.MinX() - 2, mid + 1}, {C.MinX() + 7, mid + 1}});
    const Outline& c = Base(face, 'c');
    glyphs[0x00A2] =
        WithStroke(c, {{(c.MinX() + c.MaxX()) / 2, c.MinY() - 2}, {(c.MinX() + c.MaxX()) / 2, c.MaxY() + 2}});
    const Outline& Y = Base(face, 'Y');
    glyphs[0x00A5] = WithStroke(WithStroke(Y, {{Y.MinX() + 2, mid}, {Y.MaxX() - 2, mid}}),
                                {{Y.MinX() + 2, mid + 3}, {Y.MaxX() - 2, mid + 3}});
    const Outline& bar = Base(face, '|');
    Outline broken = bar;
    broken.strokes.clear();
    // Splits each stroke by its two ends with a gap of 2 about the middle. The first half takes
    // front() as the upper end, so strokes must run from top to bottom; points between the ends
    // are dropped.
    for (const Stroke& s : bar.strokes) {
        const double cut = (bar.MinY() + bar.MaxY()) / 2;
        broken.strokes.push_back({{s.front().x, s.front().y}, {s.front().x, cut - 1}});
        broken.strokes.push_back({{s.back().x, cut + 1}, {s.back().x, s.back().y}});
    }
    glyphs[0x00A6] = broken;

    // The sharp s, drawn in units of a face whose capitals are 21 high on the baseline 9.
    const double f = (baseline - capTop) / 21;
    Outline sharp;
    sharp.left = -9 * f;
    sharp.right = 8 * f;
    sharp.strokes = {{{-6, 9},
                      {-6, -7},
                      {-5, -10},
                      {-3, -12},
                      {-1, -12},
                      {1, -11},
                      {2, -9},
                      {2, -7},
                      {1, -5},
                      {-2, -4},
                      {1, -4},
                      {3, -3},
                      {4, -1},
                      {4, 4},
                      {3, 7},
                      {1, 9},
                      {-1, 9}}};
    // Scales from the drawing's own baseline 9 to that of the face. Caps from -7 to 7 give f =
    // 2/3, and the top at -12 lands on 7 - 21 * 2/3 = -7, the cap height.
    for (Point& p : sharp.strokes.front()) {
        p = {p.x * f, baseline + (p.y - 9) * f};
    }
    glyphs[0x00DF] = sharp;

    const Outline& u = Base(face, 'u');
    glyphs[0x00B5] = WithStroke(u, {{u.MinX(), xTop}, {u.MinX(), baseline + (baseline - xTop) * 0.5}});
    glyphs[0x00AC] = WithStroke(minus, {{minus.MaxX(), minus.MaxY()}, {minus.MaxX(), minus.MaxY() + 3}});
    const auto circled = [&](char letter) {
        // Caps from -12 to 9 give r = 11.5. New bearings 2 outside the ring replace those of the
        // letter, for an advance of 27.
        const double r = (baseline - capTop) / 2 + 1;
        const double cy = (baseline + capTop) / 2;
        const Outline inner = CentredAt(Scaled(Base(face, letter), 0.55, baseline), cy);
        const double cx = (inner.MinX() + inner.MaxX()) / 2;
        Outline o = inner;
        o.strokes.push_back(Arc(cx, cy, r, 32));
        o.left = cx - r - 2;
        o.right = cx + r + 2;
        return o;
    };
    glyphs[0x00A9] = circled('C');
    glyphs[0x00AE] = circled('R');
    glyphs[0x00C6] = Joined(Base(face, 'A'), Base(face, 'E'), 4);
    glyphs[0x00E6] = Joined(Base(face, 'a'), Base(face, 'e'), 3);
    glyphs[0x0152] = Joined(Base(face, 'O'), Base(face, 'E'), 4);
    glyphs[0x0153] = Joined(Base(face, 'o'), Base(face, 'e'), 3);
    const Outline trade =
        Joined(Scaled(Base(face, 'T'), 0.5, baseline), Scaled(Base(face, 'M'), 0.5, baseline));
    glyphs[0x2122] = Translated(trade, 0, capTop - trade.MinY());

    const double capMiddle = (capTop + baseline) / 2;
    glyphs[0x0110] = glyphs[0x00D0];
    const Outline& d = Base(face, 'd');
    glyphs[0x0111] = WithStroke(d, {{d.MaxX() - 4, capTop + 3}, {d.MaxX() + 1, capTop + 3}});
    const Outline& L = Base(face, 'L');
    glyphs[0x0141] = WithStroke(L, {{L.MinX() - 2, capMiddle + 2}, {L.MinX() + 3, capMiddle - 2}});
    const Outline& l = Base(face, 'l');
    const double stem = (l.MinX() + l.MaxX()) / 2;
    glyphs[0x0142] = WithStroke(l, {{stem - 2, capMiddle + 2}, {stem + 2, capMiddle - 2}});
    glyphs[0x0131] = Dotless(Base(face, 'i'));
    glyphs[0x02C7] = accentAlone(Accent::Caron);
    glyphs[0x02D8] = accentAlone(Accent::Breve);
    glyphs[0x02D9] = accentAlone(Accent::DotAbove);
    glyphs[0x02DB] = accentAlone(Accent::Ogonek);
    glyphs[0x02DD] = accentAlone(Accent::DoubleAcute);

    // The pound sign: a stem with a hook over it, standing on a foot, a bar across its middle.
    const double poundX = L.MinX() + 1;
    const double poundWidth = 0.5 * (baseline - capTop);
    Outline pound = L;
    // Replaces the strokes of the L but keeps its bearings. Horizontal places are fractions of
    // half the cap height, so foot, hook and bar keep their proportions in faces of other sizes.
    pound.strokes = {{{poundX + 0.8 * poundWidth, capTop + 2},
                      {poundX + 0.6 * poundWidth, capTop},
                      {poundX + 0.3 * poundWidth, capTop},
                      {poundX + 0.1 * poundWidth, capTop + 2},
                      {poundX + 0.1 * poundWidth, baseline - 2},
                      {poundX - 0.1 * poundWidth, baseline}},
                     {{poundX - 0.1 * poundWidth, baseline}, {poundX + poundWidth, baseline}},
                     {{poundX - 0.3 * poundWidth, capMiddle}, {poundX + 0.6 * poundWidth, capMiddle}}};
    glyphs[0x00A3] = pound;
    // The currency sign: a ring with four short rays on its diagonals.
    Outline currency = Blank(face);
    const double currencyX = (currency.left + currency.right) / 2;
    currency.strokes.push_back(Arc(currencyX, mid, 2.5, 16));
    // Multiples of pi, which puts the rays at the odd 45 degree steps; each runs from the ring at
    // 2.5 out to 4.
    for (const double angle : {0.25, 0.75, 1.25, 1.75}) {
        const double dx = std::cos(angle * std::numbers::pi);
        const double dy = std::sin(angle * std::numbers::pi);
        currency.strokes.push_back(
            {{currencyX + 2.5 * dx, mid + 2.5 * dy}, {currencyX + 4 * dx, mid + 4 * dy}});
    }
    glyphs[0x00A4] = currency;
    // The section sign: two small s one above the other.
    const double height = baseline - capTop;
    const Outline smallS = Scaled(Base(face, 's'), 0.6, baseline);
    Outline section = CentredAt(smallS, capTop + 0.3 * height);
    AddStrokes(section, CentredAt(smallS, capTop + 0.7 * height).strokes, 0, 0);
    glyphs[0x00A7] = section;
    // The pilcrow: two stems from the cap height down, a half disc left of the first at the top.
    const Outline& P = Base(face, 'P');
    const double pilcrowX = (P.MinX() + P.MaxX()) / 2;
    Outline pilcrow = P;
    pilcrow.strokes = {{{pilcrowX, capTop}, {pilcrowX, baseline}},
                       {{pilcrowX + 3, capTop}, {pilcrowX + 3, baseline}},
                       {{pilcrowX + 3, capTop}, {pilcrowX, capTop}}};
    Stroke bowl;
    for (int i = 0; i <= 8; ++i) {
        // t runs from half pi to one and a half, where the cosine is not positive, so the bowl
        // bulges to the left. Its ends lie at the cap height and half the cap height below it.
        const double t = std::numbers::pi / 2 + std::numbers::pi * i / 8;
        bowl.push_back(
            {pilcrowX + 0.25 * height * std::cos(t), capTop + 0.25 * height - 0.25 * height * std::sin(t)});
    }
    pilcrow.strokes.push_back(bowl);
    glyphs[0x00B6] = pilcrow;
    // The thorn: the P with its bowl moved down the stem.
    Outline thorn = P;
    for (Stroke& stroke : thorn.strokes) {
        // The stem is a near-vertical two-point stroke longer than 0.8 of the cap height and stays
        // put. The other strokes drop by 0.2 of it, which is 4.2 units for caps 21 high.
        const bool stem = stroke.size() == 2 && std::abs(stroke[0].x - stroke[1].x) < 0.5 &&
                          std::abs(stroke[0].y - stroke[1].y) > 0.8 * height;
        if (!stem) {
            for (Point& point : stroke) {
                point.y += 0.2 * height;
            }
        }
    }
    glyphs[0x00DE] = thorn;
    // The small thorn: the p with its stem raised to the cap height.
    const Outline& p = Base(face, 'p');
    // The left edge serves when no upright two-point stroke is found; with several, the last one
    // counts.
    double pStem = p.MinX();
    for (const Stroke& stroke : p.strokes) {
        if (stroke.size() == 2 && std::abs(stroke[0].x - stroke[1].x) < 0.5) {
            pStem = stroke[0].x;
        }
    }
    glyphs[0x00FE] = WithStroke(p, {{pStem, xTop}, {pStem, capTop}});
    // The eth: an o with a curved stem above it crossed by a bar.
    const Outline& o = Base(face, 'o');
    glyphs[0x00F0] = WithStroke(
        WithStroke(o, {{o.MaxX() - 1, o.MinY() + 1}, {o.MaxX() - 2, capTop + 3}, {o.MaxX() - 4, capTop}}),
        {{o.MinX() + 2, capTop + 3}, {o.MaxX() + 1, capTop + 1}});
    // The florin: the f with a hook below its lowest point.
    const Outline& florin = Base(face, 'f');
    Point lowest{0, -1e9};
    for (const Stroke& stroke : florin.strokes) {
        for (const Point& point : stroke) {
            if (point.y > lowest.y) {
                lowest = point;
            }
        }
    }
    glyphs[0x0192] = WithStroke(florin, {lowest,
                                         {lowest.x, lowest.y + 0.25 * height},
                                         {lowest.x - 1, lowest.y + 0.33 * height},
                                         {lowest.x - 3, lowest.y + 0.33 * height}});
    glyphs[0x2030] = ComposePerMille(face);
    glyphs[0x2015] = glyphs[0x2014];
    glyphs[0x0384] = accentAlone(Accent::Acute);
    Outline dialytikaTonos = accentAlone(Accent::Diaeresis);
    AddStrokes(dialytikaTonos, AccentStrokes(Accent::Acute), (dialytikaTonos.left + dialytikaTonos.right) / 2,
               xTop - kAccentGap);
    glyphs[0x0385] = dialytikaTonos;
    return glyphs;
}

// Greek small letters with the diaeresis and the accent between its dots (dialytika and tonos).
constexpr std::pair<char32_t, char32_t> kDialytikaTonos[] = {{0x0390, 0x03B9}, {0x03B0, 0x03C5}};

// The Unicode code point of a byte of a code page; nothing for a byte the code page leaves undefined.
std::optional<char32_t> Decode(iconv_t converter, uint8_t byte) {
    char in = static_cast<char>(byte);
    unsigned char out[4] = {};
    char* inPointer = &in;
    char* outPointer = reinterpret_cast<char*>(out);
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    // Puts the converter back to its initial state, so a byte that failed before cannot affect
    // this one.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    // A byte counts only if it gave exactly four bytes, one UTF-32 unit; an undefined one makes
    // iconv return -1.
    if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<size_t>(-1) ||
        outLeft != 0) {
        return std::nullopt;
    }
    // Joins the bytes low first whatever the host's order: 0x80 of CP1252 arrives as AC 20 00 00
    // and gives 0x20AC.
    return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

} // namespace

std::map<int, Outline> ComposeUpperHalf(const std::vector<Outline>& face, const char* codePage,
                                        const std::vector<Outline>* greek) {
    const iconv_t converter = iconv_open("UTF-32LE", codePage);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("no conversion from ") + codePage);
    }
    const std::map<char32_t, Outline> signs = Signs(face);
    std::map<int, Outline> glyphs;
    for (int code = 0x80; code < 0x100; ++code) {
        const std::optional<char32_t> unicode = Decode(converter, static_cast<uint8_t>(code));
        if (!unicode) {
            continue;
        }
        // Letter also knows ASCII, which the test for values above 127 keeps out; what passes are
        // Greek letters.
        if (const std::optional<Outline> letter = Letter(face, greek, *unicode); letter && *unicode > 127) {
            glyphs[code] = *letter;
        }
        for (const AccentedLetter& letter : AccentedLetters()) {
            if (letter.unicode != *unicode) {
                continue;
            }
            if (const std::optional<Outline> base = Letter(face, greek, letter.base)) {
                glyphs[code] = WithAccent(face, *base, letter.accent);
            }
        }
        for (const auto& [doubly, base] : kDialytikaTonos) {
            if (doubly != *unicode) {
                continue;
            }
            if (std::optional<Outline> letter = Letter(face, greek, base)) {
                // Foot and centre are taken before the first mark is added; afterwards MinY would
                // include the dots and the acute would climb above them. The acute spans -1.5 to
                // 1.5 and the dots begin 1.7 from the centre on either side, so the three do not
                // touch.
                const double foot = letter->MinY() - kAccentGap;
                const double cx = (letter->MinX() + letter->MaxX()) / 2;
                AddStrokes(*letter, AccentStrokes(Accent::Diaeresis), cx, foot);
                AddStrokes(*letter, AccentStrokes(Accent::Acute), cx, foot);
                glyphs[code] = *letter;
            }
        }
        if (const auto sign = signs.find(*unicode); sign != signs.end()) {
            glyphs[code] = sign->second;
        }
    }
    iconv_close(converter);
    return glyphs;
}

Outline ComposePerMille(const std::vector<Outline>& face) {
    const Outline& percent = Base(face, '%');
    Outline o = percent;
    Stroke lowerRing;
    for (const Stroke& s : percent.strokes) {
        // A ring is a stroke of more than two points that starts below the middle, with one unit
        // of tolerance; the last match is taken.
        if (s.size() > 2 && s.front().y > (percent.MinY() + percent.MaxY()) / 2 - 1) {
            lowerRing = s;
        }
    }
    // Half the sign's width plus 1: ink 16 wide moves the copy by 9. The advance grows by the same
    // shift even when no ring was found.
    const double shift = percent.MaxX() - percent.MinX() > 0 ? (percent.MaxX() - percent.MinX()) / 2 + 1 : 4;
    for (Point& p : lowerRing) {
        p.x += shift;
    }
    if (!lowerRing.empty()) {
        o.strokes.push_back(lowerRing);
    }
    o.right += shift;
    return o;
}

Outline ComposeDiameter(const std::vector<Outline>& face) {
    const Outline& O = Base(face, 'O');
    const double cy = (O.MinY() + O.MaxY()) / 2;
    // For an O 21 high the radius is 7.35; the slash passes through the centre and ends 1.5 beyond
    // the ring's extent in both axes. The bearings remain those of the O.
    const double r = (O.MaxY() - O.MinY()) * 0.35;
    const double cx = (O.MinX() + O.MaxX()) / 2;
    Outline o = O;
    o.strokes = {Arc(cx, cy, r, 24), {{cx - r - 1.5, cy + r + 1.5}, {cx + r + 1.5, cy - r - 1.5}}};
    return o;
}
