/*
 * Shows a laid-out report on screen and prints it on request. The constructor asks the report for
 * its pages at A4 height, draws each into an image and stacks the images in a scroll area.
 * Printing does not use these images: it goes back to the report, which is held by reference and
 * must outlive the dialog.
 */
#include "printing/frmSupportPlatesReport.h"

#include "platform/printer/Printers.h"
#include "shell/ErrorBoundary.h"
#include "shell/ProgramGlobals.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Screen pixels per twip of the preview.
constexpr double kPreviewScale = 0.06;

// Draws one page using the report's own twip coordinates; the painter's scale turns them into
// screen pixels.
QImage PageImage(const SupportPlates::ReportPage& page, double width, double height) {
    QImage image(static_cast<int>(width * kPreviewScale), static_cast<int>(height * kPreviewScale),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(kPreviewScale, kPreviewScale);
    painter.setPen(Qt::black);
    for (const SupportPlates::ReportItem& item : page) {
        if (item.rule) {
            painter.drawLine(QPointF(item.x, item.y), QPointF(item.x2, item.y));
            continue;
        }
        QFont font = item.font;
        // A point is 20 twips, so in the scaled painter a 9 point font becomes 180 units, or 10.8
        // pixels on screen. A font sized in pixels reports a point size of -1 and is drawn as 9
        // point.
        font.setPixelSize(static_cast<int>((font.pointSizeF() > 0 ? font.pointSizeF() : 9) * 20));
        painter.setFont(font);
        // An item's y is the top of its text, while drawText expects the baseline, hence the added
        // ascent.
        painter.drawText(QPointF(item.x, item.y + QFontMetricsF(font).ascent()),
                         QString::fromStdString(item.text));
    }
    return image;
}

// The caption of the key in the program's language; the designed text where it has none.
QString CaptionOr(std::string_view key, const char* designed) {
    std::string text;
    return QString::fromStdString(Captions.Lookup(key, text) ? text : designed);
}

} // namespace

frmSupportPlatesReport::frmSupportPlatesReport(const SupportPlates::rptSupportPlates& report, QWidget* parent)
    : QDialog(parent), report_(report) {
    setObjectName("rptSupportPlates");
    setWindowTitle(QString::fromStdString(report.Caption()));
    setModal(true);
    auto* pages = new QWidget;
    auto* pageLayout = new QVBoxLayout(pages);
    const double width = Printer::kA4Width;
    const double height = Printer::kA4Height;
    for (const SupportPlates::ReportPage& page : report.Layout(height)) {
        auto* label = new QLabel(pages);
        label->setPixmap(QPixmap::fromImage(PageImage(page, width, height)));
        label->setFrameShape(QFrame::Box);
        pageLayout->addWidget(label);
    }
    auto* scroll = new QScrollArea(this);
    // Takes ownership of pages. The labels are added first because the scroll area sizes the
    // widget here by its layout and does not resize it later.
    scroll->setWidget(pages);
    scroll->setAlignment(Qt::AlignHCenter);
    auto* cmdPrint = new QPushButton(CaptionOr("btnPrint", "Print"), this);
    cmdPrint->setObjectName("cmdPrint");
    auto* cmdClose = new QPushButton(CaptionOr("cmdClose", "&Close"), this);
    cmdClose->setObjectName("cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(scroll);
    resize(static_cast<int>(width * kPreviewScale) + 60, 700);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        Messages::Guard("SupportPlates.PrintSupportPlates",
                        [this] { report_.Print(Printer::CurrentPrinter()); });
    });
}
