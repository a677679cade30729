#pragma once
// A command button that shows a picture of the style's own in place of a caption.

#include "forms/NamedControl.h"

#include <QPushButton>
#include <QStyle>

inline QPushButton* MakePictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap picture) {
    auto* button = Forms::Named(new QPushButton(parent), name);
    button->setIcon(parent->style()->standardIcon(picture));
    return button;
}
