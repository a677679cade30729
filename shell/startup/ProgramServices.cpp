#include "shell/startup/ProgramServices.h"

#include "catalogue/widgets/frmElementInfo.h"
#include "catalogue/widgets/frmElements.h"
#include "platform/pump/Pump.h"
#include "projectfiles/FileAccessProjectCopies.h"
#include "projectfiles/FileAccessProjects.h"

#include <QApplication>

void ProgramServices::ProcessEvents() {
    Pump::DoEvents();
}

// Project files

bool ProgramServices::OpenProjectFromFile(const std::string& path) {
    return FileAccess::OpenProjectFromFile(path);
}

bool ProgramServices::CheckProjectFonts() {
    return FileAccess::CheckProjectFonts();
}

bool ProgramServices::SaveProjectToFile() {
    return FileAccess::SaveProjectToFile();
}

bool ProgramServices::CopyProjectPictures(const std::string& oldPath, const std::string& newPath) {
    return FileAccess::CopyProjectPictures(oldPath, newPath);
}

// Element catalogue

ModelNeighbours::ElementChoice ProgramServices::ChooseElement(bool isNewBasePlate) {
    frmElements dialog(isNewBasePlate, QApplication::activeWindow());
    dialog.exec();
    const Catalogue::ElementCatalogue& choice = dialog.Rules();
    if (choice.elementName.empty())
        return {};
    return {choice.elementName, choice.fixtureId, choice.manufacturerName, choice.isUserdefined,
            choice.useAllSegments};
}

void ProgramServices::ShowElementInfo(const std::string& text) {
    frmElementInfo window(QString::fromStdString(text), QApplication::activeWindow());
    window.exec();
}
