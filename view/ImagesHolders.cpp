/*
 * Keeps the decoded images in one map from holder name to image, which Holders() creates on first
 * use and its callers share. HolderImage goes from number to name to lookup, so a picture without
 * holder gives a null pointer.
 */
#include "view/ImagesHolders.h"

#include "shell/PictureFiles.h"

#include <QPainter>

namespace Images {

namespace {

constexpr int kPlaceholderSize = 100;

} // namespace

bool PictureHolders::Add(const std::string& name, QImage image) {
    return images_.emplace(name, std::move(image)).second;
}

bool PictureHolders::Replace(const std::string& name, QImage image) {
    auto found = images_.find(name);
    if (found == images_.end())
        return false;
    found->second = std::move(image);
    return true;
}

const QImage* PictureHolders::Find(const std::string& name) const {
    // The pointer refers into the map: it stays valid while other holders come and go, but not
    // once this one is removed.
    auto found = images_.find(name);
    return found == images_.end() ? nullptr : &found->second;
}

bool PictureHolders::Remove(const std::string& name) {
    return images_.erase(name) > 0;
}

std::vector<std::string> PictureHolders::Names() const {
    std::vector<std::string> names;
    // The map sorts names as text, so "Image10" comes before "Image2".
    for (const auto& [name, image] : images_)
        names.push_back(name);
    return names;
}

PictureHolders& Holders() {
    static PictureHolders holders;
    return holders;
}

std::string HolderName(int32_t n) {
    return "Image" + std::to_string(n);
}

const QImage* HolderImage(int32_t n) {
    return Holders().Find(HolderName(n));
}

QImage PlaceholderImage() {
    // A white square with a grey frame and diagonals: a picture that is missing.
    QImage image(kPlaceholderSize, kPlaceholderSize, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QColor(128, 128, 128));
    // The outline drawn with this pen spans one pixel more than the given width, so 99 covers
    // pixels 0 to 99.
    painter.drawRect(0, 0, kPlaceholderSize - 1, kPlaceholderSize - 1);
    painter.drawLine(0, 0, kPlaceholderSize - 1, kPlaceholderSize - 1);
    painter.drawLine(0, kPlaceholderSize - 1, kPlaceholderSize - 1, 0);
    return image;
}

QImage LoadPictureFile(const std::string& path) {
    return Pictures::ReadPicture(path);
}

} // namespace Images
