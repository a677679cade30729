#pragma once
// The preview of the support-plate report: its pages as they will print, with a print button that
// prints them on the current printer.

#include "printing/SupportPlateReport.h"

#include <QDialog>

class frmSupportPlatesReport : public QDialog {
    Q_OBJECT

public:
    frmSupportPlatesReport(const SupportPlates::rptSupportPlates& report, QWidget* parent = nullptr);

private:
    const SupportPlates::rptSupportPlates& report_;
};
