/*
 * Fills the labels of the start and about windows with version text and pictures got from the
 * shell.
 */
#include "forms/SplashParts.h"

#include "forms/NamedControl.h"

#include "shell/AppVersion.h"
#include "shell/Global.h"
#include "shell/PictureFiles.h"

#include <QPixmap>

namespace SplashParts {

// Adds to the text already there, so the caption must be set first and each further call appends
// the version again.
void AppendMajorMinor(QLabel& label) {
    label.setText(label.text() + " " +
                  QString::fromStdString(AppVersion::MajorMinorText(AppVersion::Running())));
}

QLabel* Picture(QWidget* parent, const char* name) {
    auto* picture = Forms::Named(new QLabel(parent), name);
    picture->setAlignment(Qt::AlignCenter);
    return picture;
}

void ShowPicture(QLabel& picture, const std::filesystem::path& file) {
    picture.setPixmap(QPixmap::fromImage(Pictures::ReadPicture(file)));
}

std::filesystem::path ProgramFolder() {
    return Global::ProgramFolder();
}

} // namespace SplashParts
