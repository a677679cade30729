#pragma once
// The pen depots dialog: the six depots of the plotter with their pens; the operator marks the four
// in use, and OK stores them (PenDepots). Cancel and closing store nothing.

#include "output/plot/PenDepots.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

class frmPenDepots : public QDialog {
    Q_OBJECT

public:
    explicit frmPenDepots(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowDepots();
    void ChangeDepot(int32_t index);
    void PressOk();

    PenDepots::Depots depotUsed_{};
    std::array<QLabel*, PenDepots::DepotCount> lblP_{};
    std::array<QLabel*, PenDepots::DepotCount> shpCircle_{};
    std::array<QLabel*, PenDepots::DepotCount> lblPen_{};
    QPushButton* cmdOK_;
};
