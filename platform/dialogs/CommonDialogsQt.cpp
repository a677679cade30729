#include "platform/dialogs/CommonDialogsQt.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace Dialogs {

std::optional<std::string> FileDialogQt::Choose(const FileDialogRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title));
    dialog.setObjectName(QString::fromStdString(request.name));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setNameFilter(QString::fromStdString(request.filter));
    dialog.setDirectory(request.folder.empty() ? QDir::currentPath()
                                               : QString::fromStdString(request.folder));
    dialog.selectFile(QString::fromStdString(request.fileName));
    if (request.kind == FileDialogRequest::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front().toStdString();
}

std::optional<uint32_t> ColorDialogQt::Choose(const ColorDialogRequest& request) {
    const QColor initial(static_cast<int>(request.initial & 0xFF),
                         static_cast<int>((request.initial >> 8) & 0xFF),
                         static_cast<int>((request.initial >> 16) & 0xFF));
    const QColor chosen =
        QColorDialog::getColor(initial, QApplication::activeWindow(), QString::fromStdString(request.title));
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(chosen.red()) | static_cast<uint32_t>(chosen.green()) << 8 |
           static_cast<uint32_t>(chosen.blue()) << 16;
}

std::optional<PrinterSetup> PrinterDialogQt::Choose(const PrinterSetup& initial) {
    QPrinter printer;
    if (!initial.printerName.empty()) {
        printer.setPrinterName(QString::fromStdString(initial.printerName));
    }
    printer.setPageOrientation(initial.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setCopyCount(initial.copies);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return PrinterSetup{printer.printerName().toStdString(),
                        printer.pageLayout().orientation() == QPageLayout::Landscape, printer.copyCount()};
}

} // namespace Dialogs
