/*
 * Builds a start window whose logo and labels sit inside one group box, then dresses it, adds
 * picture and version, and starts the inherited timing.
 */
#include "forms/frmSplash.h"

#include "forms/NamedControl.h"
#include "forms/SplashParts.h"
#include "forms/WindowLook.h"
#include "shell/ErrorBoundary.h"

#include <QGroupBox>
#include <QVBoxLayout>

frmSplash::frmSplash(const std::filesystem::path& programFolder, QWidget* parent)
    : StartWindow("frmSplash", parent) {
    auto* fraSplash = new QGroupBox(this);
    fraSplash->setObjectName("fraSplash");
    auto* imgLogo = SplashParts::Picture(fraSplash, "imgLogo");
    auto* lblProduct = Forms::Keyed<QLabel>(fraSplash, "lblProduct");
    auto* lblVersion = Forms::Keyed<QLabel>(fraSplash, "lblVersion");
    auto* lblCompany = Forms::Keyed<QLabel>(fraSplash, "lblCompany");
    auto* inner = new QVBoxLayout(fraSplash);
    inner->addWidget(imgLogo);
    inner->addWidget(lblProduct);
    inner->addWidget(lblVersion);
    inner->addWidget(lblCompany);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraSplash);

    // Asks for the back colours besides captions and fonts. The captions must be in place before
    // the version is appended to lblVersion.
    Forms::LoadWindowLook(*this, {.backColors = true});
    Messages::IgnoreErrors([&] { SplashParts::ShowPicture(*imgLogo, programFolder / "Logo.jpg"); });
    Messages::IgnoreErrors([&] { SplashParts::AppendMajorMinor(*lblVersion); });
    // Reached even when the picture or the version failed, because both errors are swallowed
    // above.
    StartTiming();
}
