/*
 * Shows one warning as an arrow picture beside a text label. Show can be called again with the
 * same values at little cost, since the icon, the tool tip and the label are touched only when
 * their input differs from what the panel remembers.
 */
#include "markingeditor/StatusBarPanel.h"

#include "shell/PictureFiles.h"
#include "shellwidgets/StatusLine.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QStyle>

StatusBarPanel::StatusBarPanel(QWidget* parent, int lines) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    arrow_ = new QLabel(this);
    arrow_->setObjectName("picture");
    arrow_->hide();
    label_ = StatusLine::NewText(this, lines);
    label_->setObjectName("text");
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(arrow_);
    layout->addWidget(label_, 1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

// Width 0 together with the Ignored size policies keeps a long text from forcing the window wider;
// the height still follows the label.
QSize StatusBarPanel::minimumSizeHint() const {
    return {0, label_->minimumSizeHint().height()};
}

void StatusBarPanel::Show(const QString& text, bool arrow, const QString& iconFile) {
    if (arrow && (!iconLoaded_ || iconFile != iconFile_)) {
        const int size = style()->pixelMetric(QStyle::PM_SmallIconSize);
        arrow_->setPixmap(Pictures::ReadIcon(iconFile.toStdString()).pixmap(size, size));
        iconFile_ = iconFile;
        iconLoaded_ = true;
    }
    // An icon that gave no picture leaves the arrow hidden, so the text stands alone without a
    // gap.
    arrow_->setVisible(arrow && !arrow_->pixmap().isNull());
    if (text != text_) {
        text_ = text;
        setToolTip(text);
        label_->setText(text);
    }
}
