/*
 * Shows the file, colour and printer dialogs with Qt widgets and hands the operator's choice back
 * as plain values. Each Choose fills its dialog from the request, blocks in a modal loop, and
 * returns nullopt when the operator cancels. The dialogs live only for the duration of the call,
 * so results are copied out before it returns.
 */
#include "platform/dialogs/CommonDialogsQt.h"

#include "platform/dialogs/DefaultButton.h"
#include "platform/dialogs/OwnerWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace Dialogs {

std::optional<std::string> FileDialogQt::Choose(const FileDialogRequest& request) {
    QFileDialog dialog(OwnerWindow(), QString::fromStdString(request.title));
    dialog.setObjectName(QString::fromStdString(request.name));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setNameFilter(QString::fromStdString(request.filter));
    // An empty folder means the working directory of the process.
    dialog.setDirectory(request.folder.empty() ? QDir::currentPath()
                                               : QString::fromStdString(request.folder));
    dialog.selectFile(QString::fromStdString(request.fileName));
    if (request.kind == FileDialogRequest::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Qt's option is the negative one, hence the inversion: confirmOverwrite true leaves Qt's
        // question on.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // The details list shows size, type and date whole: those columns take the width of their
    // texts, the name the rest of a window wide enough for all four.
    // The platform's widgets exist once the dialog shows.
    QTimer::singleShot(0, &dialog, [&dialog] {
        auto* details = dialog.findChild<QTreeView*>("treeView");
        // A dialog drawn by the platform itself has no such Qt view, and its layout is left alone.
        if (details == nullptr)
            return;
        QHeaderView* header = details->header();
        // Otherwise the last column would take spare width that is meant for the name.
        header->setStretchLastSection(false);
        // This call sets all the columns, so the exception for column 0 has to come after it.
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        // Widens but never narrows: at 7 pixels a character, a width of 640 becomes 700 and one of
        // 900 stays.
        dialog.resize(std::max(dialog.width(), 100 * dialog.fontMetrics().averageCharWidth()),
                      dialog.height());
    });
    // The test for an empty selection guards front() below.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front().toStdString();
}

std::optional<uint32_t> ColorDialogQt::Choose(const ColorDialogRequest& request) {
    // Red is the low byte: 0x00FF8000 gives red 0, green 128, blue 255. The top byte is ignored.
    const QColor initial(static_cast<int>(request.initial & 0xFF),
                         static_cast<int>((request.initial >> 8) & 0xFF),
                         static_cast<int>((request.initial >> 16) & 0xFF));
    const QColor chosen =
        QColorDialog::getColor(initial, OwnerWindow(), QString::fromStdString(request.title));
    // getColor reports a cancelled dialog as an invalid colour.
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(chosen.red()) | static_cast<uint32_t>(chosen.green()) << 8 |
           static_cast<uint32_t>(chosen.blue()) << 16;
}

std::optional<PrinterSetup> PrinterDialogQt::Choose(const PrinterSetup& initial) {
    QDialog dialog(OwnerWindow());
    dialog.setObjectName("dlgPrinterSetup");
    dialog.setWindowTitle(QString::fromStdString(initial.captions.title));
    dialog.setWindowModality(Qt::ApplicationModal);
    // The widgets made with new have the dialog as parent, which deletes them when it goes out of
    // scope.
    auto* printers = new QComboBox(&dialog);
    printers->setObjectName("cmbPrinter");
    for (const std::string& name : initial.printers)
        printers->addItem(QString::fromStdString(name));
    // findText gives -1 for a printer that is no longer listed, and the first entry is chosen
    // instead.
    printers->setCurrentIndex(std::max(0, printers->findText(QString::fromStdString(initial.printerName))));
    auto* copies = new QSpinBox(&dialog);
    copies->setObjectName("txtCopies");
    // The range must come before the value: the spin box starts with a maximum of 99 and would cut
    // 250 copies to 99. A value above 999 is cut to 999.
    copies->setRange(1, 999);
    copies->setValue(std::max(1, initial.copies));
    auto* landscape = new QCheckBox(QString::fromStdString(initial.captions.landscape), &dialog);
    landscape->setObjectName("chkLandscape");
    landscape->setChecked(initial.landscape);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // With no printer to choose, the dialog can only be cancelled.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(printers->count() > 0);
    // Enter confirms the set-up.
    MarkDefaultButton(*buttons->button(QDialogButtonBox::Ok));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QString::fromStdString(initial.captions.printer), printers);
    form->addRow(QString::fromStdString(initial.captions.copies), copies);
    form->addRow(landscape);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // Only the three choices are carried back; the last two members are left empty, so the caller
    // keeps its own copy of what it passed in.
    return PrinterSetup{
        printers->currentText().toStdString(), landscape->isChecked(), copies->value(), {}, {}};
}

} // namespace Dialogs
