#include "markingeditor/StatusBarPanel.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QStyle>

StatusBarPanel::StatusBarPanel(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    arrow_ = new QLabel(this);
    arrow_->setObjectName("picture");
    arrow_->hide();
    label_ = new QLabel(this);
    label_->setObjectName("text");
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(arrow_);
    layout->addWidget(label_, 1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize StatusBarPanel::minimumSizeHint() const {
    return {0, label_->sizeHint().height()};
}

void StatusBarPanel::Show(const QString& text, bool arrow, const QString& iconFile) {
    if (arrow && (!iconLoaded_ || iconFile != iconFile_)) {
        const int size = style()->pixelMetric(QStyle::PM_SmallIconSize);
        arrow_->setPixmap(QIcon(iconFile).pixmap(size, size));
        iconFile_ = iconFile;
        iconLoaded_ = true;
    }
    arrow_->setVisible(arrow && !arrow_->pixmap().isNull());
    if (text != text_) {
        text_ = text;
        setToolTip(text);
        Elide();
    }
}

void StatusBarPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Elide();
}

void StatusBarPanel::Elide() {
    label_->setText(label_->fontMetrics().elidedText(text_, Qt::ElideRight, std::max(label_->width(), 0)));
}
