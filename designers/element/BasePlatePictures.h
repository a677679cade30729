#pragma once
// The pictures of the element designer's support-plate frame, drawn in code: a carrier 74 pixels
// high with a white border, grey when not chosen and red when chosen, divided into stacked fields or
// carrying a model's letters in white in its lower right corner. A picture box reports its clicks.

#include "designers/element/ElementDesignerTables.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace ElementDesigner {

inline constexpr int PictureHeight = 74;
// The width of a picture in pixels.
int PictureWidth(Picture picture);
// fields: stacked fields (1, 3, 4 or 9); letters: "KP", "KE" or empty.
QPixmap DrawPicture(int width, int fields, const QString& letters, bool red);

// Drawn as it is also while its frame is disabled (a stored element's plate stays red).
class PictureBox : public QWidget {
public:
    PictureBox(QWidget* parent, const char* name, Picture picture);
    Picture Shows() const { return picture_; }
    // Draws the box in its look (withLetters: the model letters where it has them).
    void Paint(bool red, bool withLetters);
    bool IsRed() const { return red_; }
    std::function<void()> clicked;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Picture picture_;
    QPixmap pixmap_;
    bool red_ = false;
};

} // namespace ElementDesigner
