#include "platform/settings/UserSettingsFile.h"

#include "platform/files/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <system_error>

namespace Settings {

namespace {

namespace fs = std::filesystem;

// The key Qt's settings give a value of the section ("" for the values before any section).
std::string KeyOf(std::string_view section, std::string_view name) {
    return section.empty() ? std::string(name) : std::string(section) + '/' + std::string(name);
}

QString Utf16(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QVariantMap ValuesOf(const QSettings& settings) {
    QVariantMap values;
    for (const QString& key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

// A list, a size or a value of another kind holds no text the program reads.
std::map<std::string, std::string> TextsOf(const QVariantMap& values) {
    std::map<std::string, std::string> texts;
    for (auto value = values.begin(); value != values.end(); ++value)
        if (value->typeId() == QMetaType::QString || value->typeId() == QMetaType::QByteArray)
            texts.emplace(value.key().toStdString(), value->toString().toStdString());
    return texts;
}

// What Qt's settings make of a settings file's bytes with the values given set.
struct SettingsText {
    std::map<std::string, std::string> texts;
    std::string bytes; // the file that holds every value; only when values were set
};

// Qt's settings read and write in a folder of the program's own, never in the settings file: given
// a file, they open it as they find it (a FIFO holds them for good, a device is saved over), wait
// for good on a lock file beside it that they cannot read or remove, and a save the disk takes only
// part of replaces the file with what it took without a word. Here the bytes, read by the opener of
// outside files, are copied to that folder; what Qt's settings save there is read back by another
// Qt settings, which must find every value, before the caller writes it in the file's place.
bool Settle(const std::string& bytes, const std::map<std::string, std::string>& set, SettingsText& text,
            std::string& failure) {
    const std::string temporary = QDir::tempPath().toStdString();
    const QTemporaryDir work(QDir::tempPath() + "/norvane-settings-XXXXXX");
    if (!work.isValid()) {
        failure =
            "cannot create a temporary folder in " + temporary + ": " + work.errorString().toStdString();
        return false;
    }
    const auto WriteCopy = [&](const QString& name, const std::string& copied) {
        QFile copy(work.filePath(name));
        if (copy.open(QIODevice::WriteOnly) &&
            copy.write(copied.data(), static_cast<qint64>(copied.size())) ==
                static_cast<qint64>(copied.size()) &&
            copy.flush())
            return true;
        failure =
            "cannot write a copy of the settings in " + temporary + ": " + copy.errorString().toStdString();
        return false;
    };
    if (!WriteCopy("norvane.ini", bytes))
        return false;
    QVariantMap values;
    {
        QSettings settings(work.filePath("norvane.ini"), QSettings::IniFormat);
        for (const auto& [key, value] : set)
            settings.setValue(Utf16(key), Utf16(value));
        settings.sync();
        values = ValuesOf(settings);
    }
    text.texts = TextsOf(values);
    if (set.empty())
        return true;
    OutsideFile::FileBytes saved =
        OutsideFile::ReadRegularFile(work.filePath("norvane.ini").toStdString(), MaxUserSettingsBytes);
    if (!saved.outcome.Ok()) {
        failure = "the settings saved in " + temporary + ": " + saved.outcome.Reason();
        return false;
    }
    // Qt's settings keep in memory what they last read or saved under a file's name: the bytes are
    // read back under another name.
    if (!WriteCopy("saved.ini", saved.bytes))
        return false;
    if (ValuesOf(QSettings(work.filePath("saved.ini"), QSettings::IniFormat)) != values) {
        failure = "cannot write a copy of the settings in " + temporary + ": only a part of it was written";
        return false;
    }
    text.bytes = std::move(saved.bytes);
    return true;
}

} // namespace

std::string UserSettingsFile::DefaultPath() {
    return (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/norvane/norvane.ini")
        .toStdString();
}

UserSettingsFile::UserSettingsFile(fs::path path) : path_(std::move(path)) {
    OutsideFile::FileBytes read = OutsideFile::ReadRegularFile(path_, MaxUserSettingsBytes);
    if (read.outcome.Missing())
        return;
    if (!read.outcome.Ok()) {
        unusable_ = std::move(read.outcome);
        return;
    }
    // Values that cannot be read here (no temporary folder) are not lost: every write reads the
    // file again and keeps them.
    SettingsText text;
    std::string ignored;
    if (Settle(read.bytes, {}, text, ignored))
        texts_ = std::move(text.texts);
}

std::optional<std::string> UserSettingsFile::Read(std::string_view section, std::string_view name) const {
    const std::string key = KeyOf(section, name);
    if (const auto unstored = unstored_.find(key); unstored != unstored_.end())
        return unstored->second;
    if (const auto text = texts_.find(key); text != texts_.end())
        return text->second;
    return std::nullopt;
}

bool UserSettingsFile::Write(std::string_view section, std::string_view name, std::string_view value) {
    unstored_[KeyOf(section, name)] = std::string(value);
    if (unusable_)
        return true;
    const OutsideFile::FileBytes stored = OutsideFile::ReadRegularFile(path_, MaxUserSettingsBytes);
    if (!stored.outcome.Ok() && !stored.outcome.Missing()) {
        writeFailure_ = stored.outcome.Describe(path_);
        return false;
    }
    SettingsText text;
    if (!Settle(stored.bytes, unstored_, text, writeFailure_))
        return false;
    std::error_code ignored;
    fs::create_directories(path_.parent_path(), ignored);
    if (!SafeSave::WriteFile(path_, text.bytes, writeFailure_))
        return false;
    texts_ = std::move(text.texts);
    unstored_.clear();
    writeFailure_.clear();
    return true;
}

} // namespace Settings
