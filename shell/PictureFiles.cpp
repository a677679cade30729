/*
 * Decodes image files from memory: both public readers pass a callback to one shared loop, which
 * hands over each decoded picture, so their result stays null when nothing could be read.
 */
#include "shell/PictureFiles.h"

#include "platform/files/RegularFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPixmap>

#include <functional>

namespace Pictures {

namespace {

// Reads the file's pictures in turn, at most limit, and passes each one that is whole.
void ReadPictures(const std::filesystem::path& path, int limit,
                  const std::function<void(const QImage&)>& take) {
    const OutsideFile::FileBytes read = OutsideFile::ReadRegularFile(path, MaxPictureFileBytes);
    if (!read.outcome.Ok())
        return;
    // fromRawData copies nothing: the array points into read.bytes, so read must outlive the
    // buffer and the reader.
    QByteArray bytes = QByteArray::fromRawData(read.bytes.data(), static_cast<qsizetype>(read.bytes.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    for (int n = 0; n < limit; ++n) {
        const QImage image = reader.read();
        // A picture that fails to decode is passed over without ending the loop; only the limit or
        // a failed jump does that.
        if (!image.isNull() && image.width() > 0 && image.height() > 0)
            take(image);
        if (!reader.jumpToNextImage())
            break;
    }
}

} // namespace

QImage ReadPicture(const std::filesystem::path& path) {
    QImage first;
    ReadPictures(path, 1, [&](const QImage& image) { first = image; });
    return first;
}

QIcon ReadIcon(const std::filesystem::path& path) {
    QIcon icon;
    ReadPictures(path, MaxIconPictures,
                 [&](const QImage& image) { icon.addPixmap(QPixmap::fromImage(image)); });
    return icon;
}

} // namespace Pictures
