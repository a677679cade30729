/*
 * Lets the operator mark depots by clicking their captions or pen names. The constructor builds a
 * column of labels for each depot and reads the stored mask into depotUsed_; a click reaches
 * ChangeDepot through the event filter, where Toggle changes that array, ShowDepots redraws it and
 * the result decides whether OK can be pressed. The array becomes a stored mask again only in
 * PressOk.
 */
#include "output/dialogs/frmPenDepots.h"

#include "output/dialogs/OutputDialogImages.h"

#include "data/DataState.h"
#include "forms/WindowKeys.h"
#include "forms/WindowLook.h"
#include "shell/Colors.h"
#include "shell/Texts.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int CircleSize = 28;

} // namespace

frmPenDepots::frmPenDepots(QWidget* parent) : QDialog(parent), cmdOK_(new QPushButton("cmdOK", this)) {
    setObjectName("frmPenDepots");
    setWindowTitle("frmPenDepots");
    setModal(true);
    auto* fraDepot = new QGroupBox(this);
    fraDepot->setObjectName("fraDepot");
    auto* depots = new QGridLayout(fraDepot);
    for (int32_t i = 0; i < PenDepots::DepotCount; ++i) {
        const auto d = static_cast<std::size_t>(i);
        lblP_[d] = new QLabel("lblP", fraDepot);
        lblP_[d]->setObjectName(QStringLiteral("lblP_%1").arg(i));
        shpCircle_[d] = new QLabel(fraDepot);
        shpCircle_[d]->setObjectName(QStringLiteral("shpCircle_%1").arg(i));
        shpCircle_[d]->setFixedSize(CircleSize, CircleSize);
        // A pen list shorter than the depots leaves the rest without a name: with four pens, d = 4
        // and above stay blank.
        lblPen_[d] =
            new QLabel(d < PenList.size() ? QString::fromStdString(PenList[d]) : QString(), fraDepot);
        lblPen_[d]->setObjectName(QStringLiteral("lblPen_%1").arg(i));
        for (QLabel* label : {lblP_[d], shpCircle_[d], lblPen_[d]}) {
            label->setAlignment(Qt::AlignCenter);
            label->installEventFilter(this);
        }
        // Takes back what the loop above installed: a click on the circle changes nothing.
        shpCircle_[d]->removeEventFilter(this);
        depots->addWidget(lblP_[d], 0, i, Qt::AlignCenter);
        depots->addWidget(shpCircle_[d], 1, i, Qt::AlignCenter);
        depots->addWidget(lblPen_[d], 2, i, Qt::AlignCenter);
    }
    auto* fraPenInfo = new QGroupBox(this);
    fraPenInfo->setObjectName("fraPenInfo");
    auto* lblPenInfo = new QLabel("lblPenInfo", fraPenInfo);
    lblPenInfo->setObjectName("lblPenInfo");
    lblPenInfo->setWordWrap(true);
    (new QVBoxLayout(fraPenInfo))->addWidget(lblPenInfo);
    cmdOK_->setObjectName("cmdOK");
    WindowKeys::DeclareDefault(*this, cmdOK_);
    auto* cmdCancel = new QPushButton("cmdCancel", this);
    cmdCancel->setObjectName("cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraDepot);
    layout->addWidget(fraPenInfo);
    layout->addLayout(buttons);
    // A fixed dialog: the window manager draws no resize border under it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOK_, &QPushButton::clicked, this, &frmPenDepots::PressOk);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Has to come before the numbers are added, since the captions it loads would replace them.
    Forms::LoadWindowLook(*this);
    // The depot captions: the translation of "lblP" followed by the depot number.
    for (int32_t i = 0; i < PenDepots::DepotCount; ++i) {
        QLabel* label = lblP_[static_cast<std::size_t>(i)];
        label->setText(label->text() + QString::number(i + 1));
    }
    depotUsed_ = PenDepots::FromMask(PenDepots::StoredMask());
    ShowDepots();
}

// Only the event type is tested, so each mouse button toggles. The press is consumed with true;
// everything else goes on to QDialog.
bool frmPenDepots::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
        for (int32_t i = 0; i < PenDepots::DepotCount; ++i)
            if (watched == lblP_[static_cast<std::size_t>(i)] ||
                watched == lblPen_[static_cast<std::size_t>(i)]) {
                ChangeDepot(i);
                return true;
            }
    return QDialog::eventFilter(watched, event);
}

void frmPenDepots::ShowDepots() {
    const QColor grey(160, 160, 160);
    const QColor buttonFace = Colors::ToQColor(Colors::kButtonFace);
    for (std::size_t i = 0; i < depotUsed_.size(); ++i) {
        // An unused depot shows its pen name in grey and its circle in the colour of the dialog,
        // which makes it look empty.
        const QColor pen = depotUsed_[i] ? OutputDialogImages::PenColor(i) : grey;
        const QColor fill = depotUsed_[i] ? OutputDialogImages::PenColor(i) : buttonFace;
        // A radius of 28 / 2 = 14 rounds the 28 pixel square to a full circle.
        shpCircle_[i]->setStyleSheet(
            QStringLiteral("background-color: %1; border: 1px solid black; border-radius: %2px;")
                .arg(fill.name())
                .arg(CircleSize / 2));
        lblPen_[i]->setStyleSheet(QStringLiteral("color: %1;").arg(pen.name()));
    }
}

void frmPenDepots::ChangeDepot(int32_t index) {
    const bool four = PenDepots::Toggle(depotUsed_, index);
    ShowDepots();
    // Marks pass through counts other than the one Toggle accepts while the operator swaps depots,
    // so OK is shut meanwhile and gets the focus when the choice is valid again.
    cmdOK_->setEnabled(four);
    if (four)
        cmdOK_->setFocus();
}

void frmPenDepots::PressOk() {
    PenDepots::StoreMask(PenDepots::ToMask(depotUsed_));
    accept();
}
