/*
 * Builds the about window once in the constructor, with every control it may need, and then lets
 * Load decide what stays visible. Load dresses the window, asks AboutInfo for the content and
 * fills the controls, which it finds again by their object names rather than through fields. Those
 * names therefore tie the constructor, Load and ShowVersion together: a name changed in one place
 * must change in the others. Closing passes through done, which releases the AboutInfo state
 * first.
 */
#include "forms/frmAbout.h"

#include "forms/NamedControl.h"
#include "forms/SplashParts.h"
#include "forms/WindowKeys.h"
#include "forms/WindowLook.h"
#include "runtime/AboutInfo.h"
#include "shell/QtText.h"
#include "shell/Win32Api.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

namespace {

// The width the description and the notice wrap at: that of the logo the installation ships.
constexpr int DescriptionWidth = 320;

// Shows the pair of version and release labels the window keeps hidden until their texts are known.
void ShowVersion(QWidget& parent, const char* versionLabel, const std::string& version,
                 const char* releaseLabel, const std::string& release) {
    // Both labels must already exist below parent under these names, as the results of findChild
    // are used untested.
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
    // Every text sits in a layout, so that the window takes the room its translated texts need.
    auto* logos = new QHBoxLayout;
    logos->addWidget(SplashParts::Picture(this, "imgLogo"));
    logos->addWidget(SplashParts::Picture(this, "picLogo"));
    logos->addStretch();

    auto* versions = new QGridLayout;
    versions->addWidget(Forms::Keyed<QLabel>(this, "lblSoftware"), 0, 0);
    versions->addWidget(Forms::Keyed<QLabel>(this, "lblVersion"), 0, 1);
    versions->addWidget(Forms::Keyed<QLabel>(this, "lblDatabase"), 1, 0);
    versions->addWidget(Forms::Keyed<QLabel>(this, "lblRelease"), 1, 1);
    versions->setColumnStretch(1, 1);
    auto* lblDescription = Forms::Keyed<QLabel>(this, "lblDescription");
    lblDescription->setWordWrap(true);
    lblDescription->setMinimumWidth(DescriptionWidth);
    // These two stay hidden until ShowVersion has texts for them; the pair in the update notice
    // below is treated the same way.
    findChild<QLabel*>("lblVersion")->hide();
    findChild<QLabel*>("lblRelease")->hide();

    auto* fraUpdate = new QGroupBox(this);
    fraUpdate->setObjectName("fraUpdate");
    auto* notice = new QGridLayout(fraUpdate);
    auto* lblGetNewVersion = Forms::Keyed<QLabel>(fraUpdate, "lblGetNewVersion");
    lblGetNewVersion->setWordWrap(true);
    // Row 0, column 0, one row high and two columns wide: the wrapped sentence runs over both the
    // name and the value column.
    notice->addWidget(lblGetNewVersion, 0, 0, 1, 2);
    notice->addWidget(Forms::Keyed<QLabel>(fraUpdate, "lblNewVersion"), 1, 0, 1, 2);
    notice->addWidget(Forms::Keyed<QLabel>(fraUpdate, "lblSoftwareUpdate"), 2, 0);
    notice->addWidget(Forms::Keyed<QLabel>(fraUpdate, "lblVersionUpdate"), 2, 1);
    notice->addWidget(Forms::Keyed<QLabel>(fraUpdate, "lblDatabaseUpdate"), 3, 0);
    notice->addWidget(Forms::Keyed<QLabel>(fraUpdate, "lblReleaseUpdate"), 3, 1);
    notice->setColumnStretch(1, 1);
    fraUpdate->findChild<QLabel*>("lblVersionUpdate")->hide();
    fraUpdate->findChild<QLabel*>("lblReleaseUpdate")->hide();

    // The notice, when shown, takes the room of the system information button beside OK.
    auto* cmdOK = Forms::Keyed<QPushButton>(this, "cmdOK", "cmdOK");
    auto* cmdSysInfo = Forms::Keyed<QPushButton>(this, "cmdSysInfo", "cmdSysInfo");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSysInfo);
    buttons->addWidget(cmdOK);
    WindowKeys::DeclareDefault(*this, cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, [] { Win32Api::StartSysInfo(); });

    auto* window = new QVBoxLayout(this);
    // The window keeps to the size its layout asks for, so it shrinks or grows by itself when Load
    // hides the notice or a logo or sets longer texts, and the user cannot resize it.
    window->setSizeConstraint(QLayout::SetFixedSize);
    window->addLayout(logos);
    window->addLayout(versions);
    window->addWidget(lblDescription);
    window->addWidget(fraUpdate);
    window->addLayout(buttons);

    // Comes last because Load looks up the controls made above.
    Load(programFolder);
}

void frmAbout::Load(const std::filesystem::path& programFolder) {
    // Goes first: Describe is given the window title as the captions have left it, and the version
    // texts are set afterwards so that loading captions cannot overwrite them.
    Forms::LoadWindowLook(*this);
    const AboutInfo::Content content = AboutInfo::Describe(windowTitle().toStdString(), programFolder);
    setWindowTitle(ToQt(content.caption));
    ShowVersion(*this, "lblVersion", content.version, "lblRelease", content.release);

    auto* imgLogo = findChild<QLabel*>("imgLogo");
    auto* picLogo = findChild<QLabel*>("picLogo");
    // Just one of the two logo labels is used. For LogoControl::Image picLogo is hidden and
    // imgLogo gets the file; for another value it is the other way round.
    const bool inImage = content.logo.control == AboutInfo::LogoControl::Image;
    (inImage ? picLogo : imgLogo)->hide();
    SplashParts::ShowPicture(*(inImage ? imgLogo : picLogo), content.logo.file);

    auto* fraUpdate = findChild<QGroupBox*>("fraUpdate");
    // Without an update the system information button stays visible, since the return skips the
    // line that hides it.
    if (!content.showUpdate) {
        fraUpdate->hide();
        return;
    }
    fraUpdate->show();
    ShowVersion(*fraUpdate, "lblVersionUpdate", content.versionUpdate, "lblReleaseUpdate",
                content.releaseUpdate);
    findChild<QPushButton*>("cmdSysInfo")->hide();
}

// OK arrives here through accept, and Escape or the close box through reject, so the unloading is
// needed in this one place only.
void frmAbout::done(int result) {
    AboutInfo::Unload();
    QDialog::done(result);
}
