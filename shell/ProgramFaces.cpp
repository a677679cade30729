/*
 * Registers the font files of one folder with Qt: it collects and sorts the paths, skips those met
 * in earlier calls, reads each file and hands its bytes over, gathering family names as it goes.
 */
#include "shell/ProgramFaces.h"

#include "platform/files/RegularFile.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <set>
#include <system_error>

namespace Fonts {

std::vector<std::string> AddProgramFaces(const std::filesystem::path& programFolder) {
    std::vector<std::string> families;
    if (QGuiApplication::instance() == nullptr)
        return families;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With an error code, a missing folder gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(programFolder / kFacesFolder, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".ttf")
            files.push_back(entry.path());
    }
    // Directory iteration has no fixed order.
    std::sort(files.begin(), files.end());
    static std::set<std::filesystem::path> added;
    for (const std::filesystem::path& file : files) {
        // The path is recorded before the file is read, so one that fails is not tried again by a
        // later call.
        if (!added.insert(std::filesystem::weakly_canonical(file, error)).second)
            continue;
        const OutsideFile::FileBytes read = OutsideFile::ReadRegularFile(file, MaxFaceFileBytes);
        if (!read.outcome.Ok())
            continue;
        const int id = QFontDatabase::addApplicationFontFromData(
            QByteArray(read.bytes.data(), static_cast<qsizetype>(read.bytes.size())));
        if (id < 0)
            continue;
        for (const QString& family : QFontDatabase::applicationFontFamilies(id))
            families.push_back(family.toStdString());
    }
    return families;
}

} // namespace Fonts
