#pragma once
// The pictures and icons the program reads from files, its own of the program folder and the
// operator's, opened as every file from outside is (platform/files): only a regular file of at most
// MaxPictureFileBytes is read, and none is waited for (a FIFO, a device). A file that cannot be read
// gives a null picture or icon, which the caller leaves out and goes on.

#include <QIcon>
#include <QImage>

#include <filesystem>

namespace Pictures {

// The largest picture file read.
inline constexpr long MaxPictureFileBytes = 256L * 1024 * 1024;
// The most pictures an icon file gives, one a size.
inline constexpr int MaxIconPictures = 64;

// The file's first picture, in the format its bytes tell (a name's ending is not looked at), as it is
// stored (a turn it asks for is not made); a null image when the file is missing, no regular file,
// larger than MaxPictureFileBytes or holds no picture Qt reads.
QImage ReadPicture(const std::filesystem::path& path);
// Every picture of an icon file, one a size; a null icon where ReadPicture gives a null image. Needs
// a QGuiApplication.
QIcon ReadIcon(const std::filesystem::path& path);

} // namespace Pictures
