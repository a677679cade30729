/*
 * Builds one fixed-width arrow button; direction 0 to 3 picks left, right, up or down, the order
 * of the jog names in MeasureCorner.
 */
#include "output/dialogs/MeasureCorners.h"

#include "shell/LanguageRules.h"

#include <QPushButton>

QPushButton* JogArrow(QWidget* parent, const char* name, int direction) {
    static constexpr const char* Arrows[] = {"\u2190", "\u2192", "\u2191", "\u2193"};
    auto* button = new QPushButton(Arrows[direction], parent);
    button->setObjectName(name);
    button->setProperty(Language::kDesignCaptionProperty, QString());
    button->setFixedWidth(32);
    return button;
}
