#pragma once
// Images, picture holders: the decoded pictures of the current project, one holder per picture
// number, named "Image" followed by the number ("Image0", "Image7"). A holder only holds its image;
// the layout reads the image's natural size and the layouts and the printed pages paint it. Only the
// current project has holders. Plain code: no widgets.

#include <QImage>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Images {

class PictureHolders {
public:
    // False, and nothing changed, when a holder of the name exists.
    bool Add(const std::string& name, QImage image);
    // Replaces the image of an existing holder; false when there is none.
    bool Replace(const std::string& name, QImage image);
    // The holder's image, or nullptr.
    const QImage* Find(const std::string& name) const;
    bool Remove(const std::string& name);
    std::vector<std::string> Names() const;
    bool Empty() const { return images_.empty(); }

private:
    std::map<std::string, QImage> images_;
};

// The holders of the current project.
PictureHolders& Holders();

// "Image" followed by n in decimal.
std::string HolderName(int32_t n);

// The image of picture n of the current project, or nullptr when it has no holder.
const QImage* HolderImage(int32_t n);

// The picture a holder gets when its file cannot be loaded: 100 x 100 pixels, 24 bits.
QImage PlaceholderImage();

// Loads a picture file as every picture is read (shell/PictureFiles.h): a null image when the file is
// missing, no regular file (a FIFO or a device is not waited for), larger than
// Pictures::MaxPictureFileBytes or no picture Qt reads. WMF and EMF files are not read.
QImage LoadPictureFile(const std::string& path);

} // namespace Images
