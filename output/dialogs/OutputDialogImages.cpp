/*
 * Supplies the icons of the device tree and the colours of the pens. Folder and device come from
 * the application's current style as standard icons, while the check boxes are painted by that
 * style into a small pixmap.
 */
#include "output/dialogs/OutputDialogImages.h"

#include "data/DataState.h"
#include "shell/Colors.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>

namespace OutputDialogImages {

namespace {

constexpr int ImageSize = 16;

QIcon CheckBox(bool ticked) {
    QPixmap pixmap(ImageSize, ImageSize);
    // A new pixmap has undefined content, which would otherwise show around the indicator.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOptionButton option;
    // One pixel stays free on each side, leaving 14 x 14 for the box.
    option.rect = QRect(1, 1, ImageSize - 2, ImageSize - 2);
    option.state = QStyle::State_Enabled | (ticked ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    return QIcon(pixmap);
}

} // namespace

QIcon DeviceTreeImage(int32_t image) {
    QStyle* style = QApplication::style();
    switch (image) {
    case 1:
        return style->standardIcon(QStyle::SP_DirOpenIcon);
    case 2:
        return style->standardIcon(QStyle::SP_ComputerIcon);
    case 3:
        return CheckBox(true);
    case 4:
        return CheckBox(false);
    default:
        return {};
    }
}

QColor PenColor(std::size_t index) {
    if (index >= PenColorList.size())
        return Qt::black;
    uint32_t colour = 0;
    // The number form is tried first, and only a text it does not fit is looked up as a colour
    // name.
    if (Colors::ParseColor(PenColorList[index], colour))
        return Colors::ToQColor(colour);
    const QColor named = QColor::fromString(QString::fromStdString(PenColorList[index]));
    return named.isValid() ? named : QColor(Qt::black);
}

} // namespace OutputDialogImages
