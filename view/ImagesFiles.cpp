#include "view/ImagesFiles.h"

#include "data/ProjectRecords.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectOpenSave.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/error/AppError.h"
#include "projectfiles/FileAccessPaths.h"
#include "projectfiles/FileAccessProjectCopies.h"
#include "shell/FileAccessUserData.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "view/ImagesHolders.h"
#include "view/ImagesPictures.h"

#include <QImageReader>
#include <QTransform>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <vector>

namespace Images {

namespace {

namespace fs = std::filesystem;

// msg132 with Cancel as its default button.
constexpr int32_t kDefaultButton3 = 512;

class BusyCursor {
public:
    BusyCursor() { project::Neighbours().SetBusyCursor(true); }
    ~BusyCursor() { project::Neighbours().SetBusyCursor(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// "Pictures (*.bmp *.jpg ...);;All files (*)" from the text and the formats the reader knows.
std::string ImageFilter() {
    std::string patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        if (!patterns.empty())
            patterns += ' ';
        patterns += "*." + format.toStdString();
    }
    return Others.Text("cdgImageFiles") + " (" + patterns + ")";
}

std::string EntryName(const std::string& basePath) {
    return basePath + (CurrentProjectRecord().DeviceType == "Printer Endless" ? ".rot" : ".bmp");
}

// Pictures are kept as opaque 32-bit images: Qt writes them as 24-bit Windows bitmaps.
QImage Opaque(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// The bitmap turned a quarter counter-clockwise and written as "<basePath>.rot"; a null image when the
// file was not written.
QImage WriteTurnedCopy(const QImage& bitmap, const std::string& basePath) {
    // In Qt's y-down coordinates a rotation by 270 degrees turns counter-clockwise on screen: the
    // result's pixel (x, y) is the source's (W - 1 - y, x).
    QImage turned = Opaque(bitmap).transformed(QTransform().rotate(270));
    const std::string path = basePath + ".rot";
    turned.save(QString::fromStdString(path), "BMP");
    project::Neighbours().ProcessEvents();
    return PictureFileExists(path) ? turned : QImage();
}

// The two files of a picture, from the picked file: "<basePath>.bmp", then its turned copy. The image
// of the file the table names, or a null image when either file was not written. Throws when the
// picked file is no picture Qt reads.
QImage WritePictureFiles(const std::string& picked, const std::string& basePath) {
    const QImage loaded = LoadPictureFile(picked);
    if (loaded.isNull())
        throw AppError(ErrInvalidProcedureCall, "The file " + picked + " holds no picture that can be read");
    const QImage bitmap = Opaque(loaded);
    const std::string bitmapPath = basePath + ".bmp";
    bitmap.save(QString::fromStdString(bitmapPath), "BMP");
    project::Neighbours().ProcessEvents();
    if (!PictureFileExists(bitmapPath))
        return {};
    QImage turned = WriteTurnedCopy(bitmap, basePath);
    if (turned.isNull())
        return {};
    return CurrentProjectRecord().DeviceType == "Printer Endless" ? turned : bitmap;
}

int32_t RegisterImported(const std::string& basePath, QImage image) {
    const int32_t n = CurrentProjectRecord().LastPicture + 1;
    if (!Holders().Add(HolderName(n), std::move(image)))
        throw AppError(ErrInvalidProcedureCall, "The holder " + HolderName(n) + " exists already");
    return AppendPicture(EntryName(basePath));
}

// The entry of the table that names "<basePath>.bmp" or "<basePath>.rot", or nullopt.
std::optional<int32_t> EntryOf(const std::string& basePath) {
    const std::vector<std::string>& table = CurrentProjectRecord().Pictures;
    const auto found = std::find_if(table.begin(), table.end(), [&](const std::string& e) {
        return e == basePath + ".bmp" || e == basePath + ".rot";
    });
    if (found == table.end())
        return std::nullopt;
    return static_cast<int32_t>(found - table.begin());
}

bool AnyFileAt(const std::string& basePath) {
    std::error_code error;
    return fs::exists(fs::symlink_status(basePath + ".bmp", error)) ||
           fs::exists(fs::symlink_status(basePath + ".rot", error));
}

// The base path the import writes to: the picked file's base name, unless the folder holds a file of
// that name the table does not name (a file the user put there, never one to overwrite); then the
// first free "<base> (2)", "<base> (3)", ...
std::string FreeBasePath(const fs::path& folder, const std::string& baseName) {
    const std::string basePath = (folder / baseName).string();
    if (!AnyFileAt(basePath) || EntryOf(basePath))
        return basePath;
    for (int32_t n = 2;; ++n) {
        const std::string candidate = basePath + " (" + std::to_string(n) + ")";
        if (!AnyFileAt(candidate) || EntryOf(candidate))
            return candidate;
    }
}

int32_t ImportInto(const std::string& picked) {
    const fs::path folder = FileAccess::PictureFolder(CurrentProjectRecord().FileName);
    if (folder.empty())
        throw AppError(ErrPathNotFound, "The project file names no picture folder");
    fs::create_directories(folder);
    const std::string basePath = FreeBasePath(folder, FileAccess::GetFileName(picked, false));
    if (const std::optional<int32_t> entry = EntryOf(basePath);
        entry && PictureFileExists(basePath + ".bmp")) {
        const int32_t i = *entry;
        if (CurrentProjectRecord().Pictures.at(static_cast<size_t>(i)) == picked)
            return i;
        switch (Messages::ShowQuestionCancelWith("msg132", FileAccess::GetFileName(basePath, true),
                                                 kDefaultButton3)) {
        case Messages::IdYes: {
            QImage image = WritePictureFiles(picked, basePath);
            if (image.isNull())
                return -1;
            Holders().Replace(HolderName(i), std::move(image));
            return i;
        }
        case Messages::IdNo:
            return i;
        default:
            return -1;
        }
    }
    QImage image = WritePictureFiles(picked, basePath);
    if (image.isNull())
        return -1;
    return RegisterImported(basePath, std::move(image));
}

void RemoveIfExists(const std::string& path) {
    if (PictureFileExists(path))
        fs::remove(path);
}

} // namespace

int32_t ImportPicture() {
    Dialogs::FileDialogRequest request;
    request.kind = Dialogs::FileDialogRequest::Kind::Open;
    request.name = "cdgAppDialog";
    request.title = Others.Text("cdgLoadImage");
    request.filter = ImageFilter();
    request.folder = FileAccess::GetPersonalFolder();
    const std::optional<std::string> picked = Dialogs::FileDialog().Choose(request);
    if (!picked || picked->empty())
        return -1;
    if (project::NeverSaved(CurrentProjectRecord())) {
        if (!Messages::ShowQuestion("msg113"))
            return -1;
        if (!project::SaveProject(true))
            return -1;
    }
    try {
        BusyCursor busy;
        return ImportInto(*picked);
    } catch (const std::exception&) {
        Messages::ShowMessage("msg133");
        return -1;
    }
}

bool CreateRotatedPicture(const std::string& basePath) {
    const QImage bitmap = LoadPictureFile(basePath + ".bmp");
    return !bitmap.isNull() && !WriteTurnedCopy(bitmap, basePath).isNull();
}

void UpdatePictureFolder() {
    BusyCursor busy;
    ProjectRecord& project = CurrentProjectRecord();
    const fs::path folder = FileAccess::PictureFolder(project.FileName);
    std::vector<std::string> table = project.Pictures;
    table.resize(static_cast<size_t>(project.LastPicture + 1));
    project.Pictures = table;

    // Files no marking uses. Only the pairs the table names are the program's own: any other file of
    // the folder is the user's and stays.
    const fs::path ownFolder = folder.lexically_normal();
    for (int32_t i = 0; i <= project.LastPicture; ++i) {
        const std::string entry = project.Pictures.at(static_cast<size_t>(i));
        if (entry.size() <= 4 || fs::path(entry).parent_path().lexically_normal() != ownFolder)
            continue;
        const std::string basePath = entry.substr(0, entry.size() - 4);
        bool inUse = false;
        for (int32_t k = 0; k <= project.LastPicture; ++k) {
            std::string& other = project.Pictures.at(static_cast<size_t>(k));
            if (other.compare(0, basePath.size(), basePath) != 0)
                continue;
            if (LinkedPicture(k))
                inUse = true;
            else
                other.clear();
        }
        if (inUse)
            continue;
        RemoveIfExists(basePath + ".bmp");
        RemoveIfExists(basePath + ".rot");
    }

    // Missing files.
    int32_t count = project.LastPicture;
    for (std::string& entry : project.Pictures) {
        if (entry.empty()) {
            --count;
        } else if (!PictureFileExists(entry)) {
            --count;
            entry.clear();
        }
    }
    if (count >= project.LastPicture)
        return;

    if (count < 0) {
        for (int32_t i = 0; i <= project.LastPicture; ++i)
            ClearPictureIndex(i);
        project.Pictures.clear();
        project.LastPicture = -1;
        std::error_code error;
        if (!folder.empty() && fs::is_directory(folder, error) && fs::is_empty(folder, error))
            fs::remove(folder);
    } else {
        int32_t j = 0;
        for (int32_t i = 0; i <= project.LastPicture; ++i) {
            std::string& entry = project.Pictures.at(static_cast<size_t>(i));
            if (entry.empty()) {
                ClearPictureIndex(i);
                continue;
            }
            if (i > j) {
                project.Pictures.at(static_cast<size_t>(j)) = entry;
                ChangePictureIndex(i, j);
            }
            ++j;
        }
        project.Pictures.resize(static_cast<size_t>(count + 1));
        project.LastPicture = count;
    }
    RemovePictures();
    LoadPictures();
    UndoRedo::InitUndo();
}

} // namespace Images
