/*
 * Builds a frameless yellow box that shows one text and an OK button. Sizes are given in twips and
 * converted at the screen's horizontal resolution, so the layout grows with the dpi; the size is
 * fixed and the positions are set once, in the constructor.
 */
#include "cataloguewidgets/frmElementInfo.h"

#include "catalogue/SplitterLayout.h"
#include "forms/WindowKeys.h"
#include "shell/ErrorBoundary.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "shellwidgets/FontsForms.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// Design values in twips.
constexpr int InnerWidth = 5715;
constexpr int InnerHeight = 2010;

} // namespace

frmElementInfo::frmElementInfo(const QString& text, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint) {
    setObjectName("frmElementInfo");
    const double dpi = logicalDpiX();
    const auto px = [dpi](int twips) { return Catalogue::TwipsToPixels(twips, dpi); };
    // At 96 dpi this is 381 by 134 pixels. It must come before the centring below, which reads
    // width().
    setFixedSize(px(InnerWidth), px(InnerHeight));
    // Colour value 0x0000FFFF is blue-green-red: red and green full, a pure yellow.
    setStyleSheet("QDialog, QFrame#fraElementInfo { background-color: #ffff00; }");
    auto* frame = new QFrame(this);
    frame->setObjectName("fraElementInfo");
    frame->setGeometry(px(75), 0, px(5565), px(1980) - px(25));
    auto* outline = new QFrame(frame);
    outline->setObjectName("shpElementInfo");
    outline->setFrameShape(QFrame::Box);
    // These positions are relative to the frame; the label and button belong to the dialog and use
    // its coordinates.
    outline->setGeometry(px(60), px(165), px(5460), px(1755));
    auto* label = new QLabel(text, this);
    label->setObjectName("lblElementInfo");
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const int labelWidth = px(5295);
    // Centred in pixels: at 96 dpi (381 - 353) / 2 puts the label 14 pixels from the left.
    label->setGeometry((width() - labelWidth) / 2, px(255), labelWidth, px(1050));
    std::string caption = "OK";
    Captions.Lookup("cmdOK", caption);
    auto* ok = new QPushButton(QString::fromStdString(caption), this);
    ok->setObjectName("cmdOK");
    WindowKeys::DeclareDefault(*this, ok);
    const int buttonWidth = px(1455);
    ok->setGeometry((width() - buttonWidth) / 2, px(1400), buttonWidth, px(375));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Fonts come last, when the child widgets exist; an error there does not keep the box from
    // opening.
    Messages::IgnoreErrors([this] { Fonts::InitFormFonts(*this); });
}
