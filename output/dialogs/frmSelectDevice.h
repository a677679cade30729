#pragma once
// The device selection dialog: the operator picks one of several matching devices. The caller fills
// lstDevices with the devices' printer names in its own order and reads listPtr after it closes.

#include <QDialog>

#include <cstdint>

class QTreeWidget;

class frmSelectDevice : public QDialog {
    Q_OBJECT

public:
    explicit frmSelectDevice(QWidget* parent = nullptr);

    // The 1-based position confirmed with OK; 0 after Cancel or closing, and at every load.
    int32_t listPtr() const { return listPtr_; }
    QTreeWidget* lstDevices() const { return lstDevices_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PressOk();

    QTreeWidget* lstDevices_;
    int32_t listPtr_ = 0;
};
