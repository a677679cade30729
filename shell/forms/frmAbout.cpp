/*
 * Builds the about dialog at fixed pixel positions and fills it from AboutInfo. The constructor
 * creates the controls under object names and then calls Load, which finds them again by those
 * names, so a renamed control must be renamed in both places. Load sets captions and fonts first,
 * then takes title, versions, logo and update box from one Describe result. Ending the dialog
 * through done unloads AboutInfo.
 */
#include "shell/forms/frmAbout.h"

#include "shell/ErrorBoundary.h"
#include "shell/FontsForms.h"
#include "shell/LanguageWindow.h"
#include "shell/Win32Api.h"
#include "shell/forms/SplashParts.h"
#include "shell/runtime/AboutInfo.h"

#include <QGroupBox>
#include <QPushButton>

namespace {

QPushButton* Button(QWidget* parent, const char* name) {
    // The object name is also the first text, so a button that gets no caption later shows its
    // name.
    auto* button = new QPushButton(QString::fromLatin1(name), parent);
    button->setObjectName(name);
    return button;
}

QString ToQt(const std::string& text) {
    return QString::fromStdString(text);
}

// Shows the pair of version and release labels the window keeps hidden until their texts are known.
void ShowVersion(QWidget& parent, const char* versionLabel, const std::string& version,
                 const char* releaseLabel, const std::string& release) {
    // Both names must belong to labels below parent, since the pointers are used without a check.
    auto* lblVersion = parent.findChild<QLabel*>(versionLabel);
    auto* lblRelease = parent.findChild<QLabel*>(releaseLabel);
    lblVersion->show();
    lblRelease->show();
    lblVersion->setText(ToQt(version));
    lblRelease->setText(ToQt(release));
}

} // namespace

frmAbout::frmAbout(const std::filesystem::path& programFolder, QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    setWindowTitle("frmAbout");
    setFixedSize(480, 330);
    auto place = [](QWidget* control, int x, int y, int width, int height) {
        control->setGeometry(x, y, width, height);
    };
    place(SplashParts::Picture(this, "imgLogo"), 12, 12, 120, 120);
    // Shares its rectangle with imgLogo; Load hides one of the two.
    place(SplashParts::Picture(this, "picLogo"), 12, 12, 120, 120);
    place(SplashParts::CaptionLabel(this, "lblSoftware"), 150, 12, 150, 20);
    place(SplashParts::CaptionLabel(this, "lblVersion"), 310, 12, 160, 20);
    place(SplashParts::CaptionLabel(this, "lblDatabase"), 150, 36, 150, 20);
    place(SplashParts::CaptionLabel(this, "lblRelease"), 310, 36, 160, 20);
    place(SplashParts::CaptionLabel(this, "lblDescription"), 150, 64, 320, 60);
    findChild<QLabel*>("lblVersion")->hide();
    findChild<QLabel*>("lblRelease")->hide();

    auto* fraUpdate = new QGroupBox(this);
    fraUpdate->setObjectName("fraUpdate");
    place(fraUpdate, 12, 140, 330, 180);
    place(SplashParts::CaptionLabel(fraUpdate, "lblGetNewVersion"), 10, 20, 310, 40);
    place(SplashParts::CaptionLabel(fraUpdate, "lblNewVersion"), 10, 64, 310, 20);
    place(SplashParts::CaptionLabel(fraUpdate, "lblSoftwareUpdate"), 10, 92, 150, 20);
    place(SplashParts::CaptionLabel(fraUpdate, "lblVersionUpdate"), 170, 92, 150, 20);
    place(SplashParts::CaptionLabel(fraUpdate, "lblDatabaseUpdate"), 10, 120, 150, 20);
    place(SplashParts::CaptionLabel(fraUpdate, "lblReleaseUpdate"), 170, 120, 150, 20);
    fraUpdate->findChild<QLabel*>("lblVersionUpdate")->hide();
    fraUpdate->findChild<QLabel*>("lblReleaseUpdate")->hide();

    auto* cmdOK = Button(this, "cmdOK");
    auto* cmdSysInfo = Button(this, "cmdSysInfo");
    place(cmdOK, 360, 250, 108, 28);
    place(cmdSysInfo, 360, 290, 108, 28);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, [] { Win32Api::StartSysInfo(); });

    // Stands last because Load looks the controls up by name, and they must all exist by then.
    Load(programFolder);
}

void frmAbout::Load(const std::filesystem::path& programFolder) {
    Messages::IgnoreErrors([this] {
        Language::SetCaptions(*this);
        Fonts::InitFormFonts(*this);
    });
    // Reads the title after SetCaptions has had its turn and before the next line replaces it, so
    // the order decides which text Describe gets.
    const AboutInfo::Content content = AboutInfo::Describe(windowTitle().toStdString(), programFolder);
    setWindowTitle(ToQt(content.caption));
    ShowVersion(*this, "lblVersion", content.version, "lblRelease", content.release);

    auto* imgLogo = findChild<QLabel*>("imgLogo");
    auto* picLogo = findChild<QLabel*>("picLogo");
    // For LogoControl::Image picLogo is hidden and imgLogo gets the file; for any other value it
    // is the reverse.
    const bool inImage = content.logo.control == AboutInfo::LogoControl::Image;
    (inImage ? picLogo : imgLogo)->hide();
    SplashParts::ShowPicture(*(inImage ? imgLogo : picLogo), content.logo.file);

    auto* fraUpdate = findChild<QGroupBox*>("fraUpdate");
    if (!content.showUpdate) {
        fraUpdate->hide();
        // Without an update box both buttons keep the places the constructor gave them.
        return;
    }
    fraUpdate->show();
    ShowVersion(*fraUpdate, "lblVersionUpdate", content.versionUpdate, "lblReleaseUpdate",
                content.releaseUpdate);
    auto* cmdOK = findChild<QPushButton*>("cmdOK");
    auto* cmdSysInfo = findChild<QPushButton*>("cmdSysInfo");
    // cmdOK takes the place of cmdSysInfo, which is hidden next: its y goes from 250 to 290 while
    // x stays 360.
    cmdOK->move(cmdOK->x(), cmdSysInfo->y());
    cmdSysInfo->hide();
}

// QDialog's accept and reject both end in done, so the OK button and the Escape key pass through
// here alike.
void frmAbout::done(int result) {
    AboutInfo::Unload();
    QDialog::done(result);
}
