/*
 * Renders the plate pictures from a table of widths, field counts and letters and shows them in a
 * clickable widget. PictureBox::Paint looks up the row, draws a pixmap and asks for a repaint;
 * paintEvent just copies that pixmap, so a new colour or lettering has to go through Paint.
 */
#include "designers/element/BasePlatePictures.h"

#include <QMouseEvent>
#include <QPainter>

namespace ElementDesigner {

namespace {

const QColor Grey(160, 160, 160);
const QColor Red(255, 0, 0);
constexpr int Border = 2;

struct Look {
    Picture picture;
    int width;
    int fields;
    const char* letters;
};

constexpr Look Looks[] = {
    {Picture::Segment1, 100, 1, ""},   {Picture::Segments2, 50, 1, ""},   {Picture::Segments4x1, 25, 1, ""},
    {Picture::Segments4x3, 25, 3, ""}, {Picture::Segments4x4, 25, 4, ""}, {Picture::Segments4x9, 25, 9, ""},
    {Picture::Kp500, 112, 1, "KP"},    {Picture::Kp250, 56, 1, "KP"},     {Picture::Kp100, 70, 1, ""},
    {Picture::Ke300, 120, 1, "KE"},    {Picture::Ke150, 64, 1, "KE"},
};

const Look& LookOf(Picture picture) {
    for (const Look& look : Looks)
        if (look.picture == picture)
            return look;
    // A picture without a row gets the look of the first one, 100 pixels wide with one field, so
    // the reference is valid for any value.
    return Looks[0];
}

} // namespace

int PictureWidth(Picture picture) {
    return LookOf(picture).width;
}

QPixmap DrawPicture(int width, int fields, const QString& letters, bool red) {
    QPixmap pixmap(width, PictureHeight);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    const int inner = PictureHeight - 2 * Border;
    for (int field = 0; field < fields; ++field) {
        // Multiplying before dividing spreads the remainder: 4 fields in 70 pixels start at 2, 19,
        // 37 and 54. Each field but the last gives up one pixel as the white dividing line, and
        // the last ends at 72.
        const int top = Border + inner * field / fields;
        const int bottom = Border + inner * (field + 1) / fields - (field + 1 < fields ? 1 : 0);
        painter.fillRect(QRect(Border, top, width - 2 * Border, bottom - top), red ? Red : Grey);
    }
    if (!letters.isEmpty()) {
        QFont font = painter.font();
        font.setPixelSize(14);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, width - 2 * Border - 2, PictureHeight - 2 * Border - 2),
                         Qt::AlignRight | Qt::AlignBottom, letters);
    }
    return pixmap;
}

PictureBox::PictureBox(QWidget* parent, const char* name, Picture picture)
    : QWidget(parent), picture_(picture) {
    setObjectName(name);
    setFixedSize(PictureWidth(picture), PictureHeight);
    Paint(false, false);
}

void PictureBox::Paint(bool red, bool withLetters) {
    red_ = red;
    const Look& look = LookOf(picture_);
    pixmap_ = DrawPicture(look.width, look.fields, withLetters ? QString(look.letters) : QString(), red);
    update();
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    // Calling an empty std::function would throw, so a box without a handler ignores the click.
    // The handler must leave the box alive, as the base class call follows.
    if (event->button() == Qt::LeftButton && clicked)
        clicked();
    QWidget::mousePressEvent(event);
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmap_);
}

} // namespace ElementDesigner
