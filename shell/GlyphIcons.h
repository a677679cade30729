#pragma once
// The images of toolbar buttons that show a sign ("B", "90", an arrow) instead of a picture. The
// buttons of one group share one face, so that "0" and "270" read as one family: the largest size,
// up to the one asked for, at which the group's widest sign still fits its image.

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QStringList>

#include <vector>

namespace GlyphIcons {

// The base face at the largest pixel size of at most pixels at which every sign fits room pixels
// across (1 pixel at least).
QFont GroupFace(const QFont& base, const QStringList& signs, int pixels, int room);
struct Sign {
    QString text;
    bool grouped = false; // one of a group of buttons: a run of grouped signs shares one face
};
// The face of each sign: GroupFace over its group's signs, or over its own for a button of no group;
// "B", "I" and "U" bold, italic and underlined.
std::vector<QFont> SignFaces(const QFont& base, const std::vector<Sign>& signs, int pixels, int room);
// The sign centred on a transparent square image of that size, in that face and colour.
QPixmap SignImage(const QString& sign, const QFont& face, int size, const QColor& colour);

} // namespace GlyphIcons
