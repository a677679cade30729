#pragma once
// A command button that shows a picture of the style's own in place of a caption. Like every button
// of the catalogue's editors it is no default button: Enter in an entry box presses none of them.

#include <QPushButton>
#include <QStyle>

inline QPushButton* MakePictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap picture) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setIcon(parent->style()->standardIcon(picture));
    return button;
}
