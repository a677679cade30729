#pragma once
// A command button that shows a picture of the style's own in place of a caption.

#include <QPushButton>
#include <QStyle>

inline QPushButton* MakePictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap picture) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(picture));
    return button;
}
