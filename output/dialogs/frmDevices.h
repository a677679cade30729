#pragma once
// The device type dialog: the operator chooses the device type of a new project (isNewProject) or
// the preset device type, and marks the standard device type with "use always" in the context menu
// of a device node. Its rules are DeviceTypeChoice's; this class wires the tree and the buttons.
// There is no close box: Esc and a window-manager close act as Cancel.

#include "forms/LoadedOnShow.h"
#include "output/device/DeviceTypeChoice.h"

#include <QDialog>

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

class frmDevices : public Forms::LoadedOnShow<QDialog> {
    Q_OBJECT

public:
    explicit frmDevices(QWidget* parent = nullptr);

    bool isNewProject = false;
    // True when the dialog was last left with Cancel.
    bool cancelled() const { return cancelled_; }

    QTreeWidget* trvDevices() const { return trvDevices_; }
    QMenu* mnuPopup() const { return mnuPopup_; }
    const DeviceTypeChoice::DeviceTypeTree& tree() const { return tree_; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Load() override;
    void FillDeviceTree();
    void ShowNode(std::size_t node);
    std::size_t SelectedNode() const;
    std::size_t NodeOf(const QTreeWidgetItem* item) const;
    void PressOk();
    void UseAlways();

    QTreeWidget* trvDevices_;
    QMenu* mnuPopup_;
    DeviceTypeChoice::DeviceTypeTree tree_;
    std::vector<QTreeWidgetItem*> items_;
    QTreeWidgetItem* keptItem_ = nullptr;
    bool cancelled_ = false;
};
