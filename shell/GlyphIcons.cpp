/*
 * Finds faces in which button signs fit their images and draws the signs. SignFaces splits the
 * signs into runs, GroupFace finds one size for each run, and SignImage paints a single sign in
 * the face it is given.
 */
#include "shell/GlyphIcons.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace GlyphIcons {

QFont GroupFace(const QFont& base, const QStringList& signs, int pixels, int room) {
    QFont face = base;
    // Goes down from the largest size and stops at the first that fits. If none does, the face
    // keeps size 1, and an empty list takes the first size tried.
    for (int size = std::max(1, pixels); size >= 1; --size) {
        face.setPixelSize(size);
        const QFontMetrics metrics(face);
        if (std::all_of(signs.begin(), signs.end(),
                        [&](const QString& sign) { return metrics.horizontalAdvance(sign) <= room; }))
            break;
    }
    return face;
}

std::vector<QFont> SignFaces(const QFont& base, const std::vector<Sign>& signs, int pixels, int room) {
    std::vector<QFont> faces(signs.size());
    for (std::size_t i = 0; i < signs.size();) {
        std::size_t end = i + 1;
        // Extends the run only from a grouped sign. With one ungrouped sign followed by three
        // grouped ones, the runs are 0 to 1 and 1 to 4, end excluded.
        while (signs[i].grouped && end < signs.size() && signs[end].grouped)
            ++end;
        QStringList group;
        for (std::size_t j = i; j < end; ++j)
            group << signs[j].text;
        const QFont face = GroupFace(base, group, pixels, room);
        for (std::size_t j = i; j < end; ++j) {
            faces[j] = face;
            // Set on each face separately, so the styles do not spread to the rest of the run.
            faces[j].setBold(signs[j].text == "B");
            faces[j].setItalic(signs[j].text == "I");
            faces[j].setUnderline(signs[j].text == "U");
        }
        i = end;
    }
    return faces;
}

QPixmap SignImage(const QString& sign, const QFont& face, int size, const QColor& colour) {
    QPixmap pixmap(size, size);
    // A new pixmap has undefined content, so it is cleared before the sign is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(face);
    painter.setPen(colour);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, sign);
    return pixmap;
}

} // namespace GlyphIcons
