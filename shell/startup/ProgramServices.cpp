#include "shell/startup/ProgramServices.h"

#include "platform/pump/Pump.h"
#include "projectfiles/FileAccessProjectCopies.h"
#include "projectfiles/FileAccessProjects.h"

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
