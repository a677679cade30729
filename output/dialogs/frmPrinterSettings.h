#pragma once
// The printer settings dialog: per printer device type the printer, and the margins, scale factor or
// print offset it prints with; Apply stores a tab, the test-page buttons print on the highlighted
// printer. Its rules are PrinterSettingsRules'; this class wires the controls. There is no close
// box: cmdClose is the way out, and Esc or a window-manager close act as it.

#include "forms/LoadedOnShow.h"
#include "output/device/PrinterSettingsRules.h"

#include <QDialog>

#include <array>
#include <optional>

class NumberBox;
class QListWidget;
class QTabWidget;

class frmPrinterSettings : public Forms::LoadedOnShow<QDialog> {
    Q_OBJECT

public:
    explicit frmPrinterSettings(QWidget* parent = nullptr);

    QTabWidget* sstDevices() const { return sstDevices_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Load() override;
    PrinterSettings::TabState StateOf(int32_t tab) const;
    void PressApply(int32_t tab);
    void PressTestPage(int32_t tab);

    QTabWidget* sstDevices_;
    std::array<QListWidget*, 4> lists_{};
    // The first and second number box of each tab; the endless tab has only a first.
    std::array<std::array<NumberBox*, 2>, 4> boxes_{};
};

// The dialog, modal, with the tab given in front (the A4 tab when none is given).
void ShowPrinterSettings(std::optional<int32_t> tab, QWidget* owner = nullptr);
