#include "forms/SplashParts.h"

#include "shell/AppVersion.h"
#include "shell/Global.h"

#include <QPixmap>

namespace SplashParts {

QLabel* CaptionLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(QString::fromLatin1(name), parent);
    label->setObjectName(name);
    return label;
}

void AppendMajorMinor(QLabel& label) {
    label.setText(label.text() + " " +
                  QString::fromStdString(AppVersion::MajorMinorText(AppVersion::Running())));
}

QLabel* Picture(QWidget* parent, const char* name) {
    auto* picture = new QLabel(parent);
    picture->setObjectName(name);
    picture->setAlignment(Qt::AlignCenter);
    return picture;
}

void ShowPicture(QLabel& picture, const std::filesystem::path& file) {
    picture.setPixmap(QPixmap(QString::fromStdString(file.string())));
}

std::filesystem::path ProgramFolder() {
    return Global::ProgramFolder();
}

} // namespace SplashParts
