#pragma once
// The about window: title and version, the catalogue's release, the installation's logo, the update
// notice after an update check found a newer setup, and the system information button. Closing it
// ends the update notice.

#include <QDialog>

#include <filesystem>

class QLabel;
class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(const std::filesystem::path& programFolder, QWidget* parent = nullptr);

    void done(int result) override;

private:
    void Load(const std::filesystem::path& programFolder);
};
