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
#include "shell/Texts.h"
#include "view/ImagesHolders.h"
#include "view/ImagesPictures.h"

#include <QImageReader>
#include <QTransform>

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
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

bool FileExists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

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
    return FileExists(path) ? turned : QImage();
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
    if (!FileExists(bitmapPath))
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

int32_t ImportInto(const std::string& picked) {
    const fs::path folder = FileAccess::PictureFolder(CurrentProjectRecord().FileName);
    if (folder.empty())
        throw AppError(ErrPathNotFound, "The project file names no picture folder");
    fs::create_directories(folder);
    const std::string basePath = (folder / FileAccess::GetFileName(picked, false)).string();
    const std::string bitmap = basePath + ".bmp";
    const std::string turned = basePath + ".rot";
    if (FileExists(bitmap)) {
        const std::vector<std::string>& table = CurrentProjectRecord().Pictures;
        const auto found = std::find_if(table.begin(), table.end(),
                                        [&](const std::string& e) { return e == bitmap || e == turned; });
        if (found != table.end()) {
            const auto i = static_cast<int32_t>(found - table.begin());
            if (*found == picked)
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
    }
    QImage image = WritePictureFiles(picked, basePath);
    if (image.isNull())
        return -1;
    return RegisterImported(basePath, std::move(image));
}

bool HasBitmapExtension(const fs::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".bmp";
}

void RemoveIfExists(const std::string& path) {
    if (FileExists(path))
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

    // Files no marking uses.
    std::error_code error;
    if (!folder.empty() && fs::is_directory(folder, error)) {
        std::vector<fs::path> bitmaps;
        for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
            if (file.is_regular_file() && HasBitmapExtension(file.path()))
                bitmaps.push_back(file.path());
        }
        for (const fs::path& bitmap : bitmaps) {
            const std::string name = bitmap.filename().string();
            const std::string basePath = (folder / name.substr(0, name.size() - 4)).string();
            bool inUse = false;
            for (int32_t i = 0; i <= project.LastPicture; ++i) {
                std::string& entry = project.Pictures.at(static_cast<size_t>(i));
                if (entry.compare(0, basePath.size(), basePath) != 0)
                    continue;
                if (LinkedPicture(i))
                    inUse = true;
                else
                    entry.clear();
            }
            if (!inUse) {
                RemoveIfExists(basePath + ".bmp");
                RemoveIfExists(basePath + ".rot");
            }
        }
    }

    // Missing files.
    int32_t count = project.LastPicture;
    for (std::string& entry : project.Pictures) {
        if (entry.empty()) {
            --count;
        } else if (!FileExists(entry)) {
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
        if (!folder.empty() && fs::is_directory(folder, error) && fs::is_empty(folder))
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
