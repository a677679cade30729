/*
 * Lays out a logo above two labels, fills them and starts the timing it inherits from StartWindow.
 */
#include "forms/frmBHSplash.h"

#include "forms/NamedControl.h"
#include "forms/SplashParts.h"
#include "forms/WindowLook.h"
#include "shell/ErrorBoundary.h"

#include <QVBoxLayout>

frmBHSplash::frmBHSplash(const std::filesystem::path& programFolder, QWidget* parent)
    : StartWindow("frmBHSplash", parent) {
    auto* imgLogo = SplashParts::Picture(this, "imgLogo");
    auto* lblVersion = Forms::Keyed<QLabel>(this, "lblVersion");
    auto* lblCompany = Forms::Keyed<QLabel>(this, "lblCompany");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(imgLogo);
    layout->addWidget(lblVersion);
    layout->addWidget(lblCompany);

    Forms::LoadWindowLook(*this);
    // Must follow LoadWindowLook, as the version is appended to the caption loaded there. With
    // separate guards, a picture that fails to load still leaves the version shown and the timing
    // started.
    Messages::IgnoreErrors([&] { SplashParts::ShowPicture(*imgLogo, programFolder / "Logo_Norvane.jpg"); });
    Messages::IgnoreErrors([&] { SplashParts::AppendMajorMinor(*lblVersion); });
    StartTiming();
}
