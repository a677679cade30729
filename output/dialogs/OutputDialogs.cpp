/*
 * Opens the output dialogs, each as a local object whose exec blocks until the operator closes it.
 * Results are read from the dialog after exec and before it is destroyed on return.
 */
#include "output/dialogs/OutputDialogs.h"

#include "output/dialogs/frmDevices.h"
#include "output/dialogs/frmEngraveProject.h"
#include "output/dialogs/frmPenDepots.h"
#include "output/dialogs/frmPlotProject.h"
#include "output/dialogs/frmSelectDevice.h"

#include <QTreeWidget>

namespace OutputDialogs {

bool ShowDeviceTypes(bool isNewProject, QWidget* owner) {
    frmDevices dialog(owner);
    dialog.isNewProject = isNewProject;
    dialog.exec();
    return !dialog.cancelled();
}

void ShowEngraveProject(QWidget* owner) {
    frmEngraveProject dialog(owner);
    dialog.Load();
    dialog.exec();
}

int32_t ChooseDevice(const std::vector<std::string>& printerNames, std::size_t proposed, QWidget* owner) {
    frmSelectDevice dialog(owner);
    dialog.lstDevices()->clear();
    // Constructing an item with the tree as its parent appends it and makes the tree its owner, so
    // nothing is deleted here.
    for (const std::string& name : printerNames)
        new QTreeWidgetItem(dialog.lstDevices(), {QString::fromStdString(name)});
    // A proposal beyond the list is ignored. It counts from 0, whereas the position returned
    // counts from 1.
    if (proposed < printerNames.size())
        dialog.lstDevices()->setCurrentItem(dialog.lstDevices()->topLevelItem(static_cast<int>(proposed)));
    dialog.exec();
    return dialog.listPtr();
}

void ShowPlotProject(QWidget* owner) {
    frmPlotProject dialog(owner);
    dialog.exec();
}

void ShowPenDepots(QWidget* owner) {
    frmPenDepots dialog(owner);
    dialog.exec();
}

} // namespace OutputDialogs
