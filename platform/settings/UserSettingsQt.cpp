/*
 * Reads and writes text settings through one QSettings object in INI format; both directions build
 * the same "section/name" key, so a value is found under the pair it was written with.
 */
#include "platform/settings/UserSettingsQt.h"

#include <QStandardPaths>

namespace Settings {

namespace {

QString KeyOf(std::string_view section, std::string_view name) {
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) + '/' +
           QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

std::string UserSettingsQt::DefaultPath() {
    return (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/norvane/norvane.ini")
        .toStdString();
}

UserSettingsQt::UserSettingsQt(const std::string& path)
    : settings_(QString::fromStdString(path), QSettings::IniFormat) {}

std::optional<std::string> UserSettingsQt::Read(std::string_view section, std::string_view name) const {
    // A missing key gives an invalid QVariant, which tells it from a stored empty text.
    const QVariant value = settings_.value(KeyOf(section, name));
    if (!value.isValid()) {
        return std::nullopt;
    }
    return value.toString().toStdString();
}

bool UserSettingsQt::Write(std::string_view section, std::string_view name, std::string_view value) {
    settings_.setValue(KeyOf(section, name),
                       QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
    // setValue alone may leave the change in memory; sync brings it to the file before the status
    // is asked, so that a failed save can show in the result.
    settings_.sync();
    return settings_.status() == QSettings::NoError;
}

} // namespace Settings
