/*
 * Builds the start window around a framed video area, starts the base class's timing and then
 * tries to play the clip. Colouring and playback each have their own error guard, so an error in
 * one doesn't keep the other, or the timing between them, from running.
 */
#include "forms/frmSplashVideo.h"

#include "shell/ErrorBoundary.h"
#include "shellwidgets/ColorsWindows.h"

#include <QGroupBox>
#include <QMediaPlayer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

frmSplashVideo::frmSplashVideo(const std::filesystem::path& programFolder, QWidget* parent)
    : StartWindow("frmSplashVideo", parent) {
    auto* fraSplash = new QGroupBox(this);
    fraSplash->setObjectName("fraSplash");
    auto* anmVideo = new QVideoWidget(fraSplash);
    anmVideo->setObjectName("anmVideo");
    anmVideo->setMinimumSize(320, 240);
    auto* inner = new QVBoxLayout(fraSplash);
    inner->addWidget(anmVideo);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraSplash);

    Messages::IgnoreErrors([&] { Colors::ApplyBackColors(this); });
    StartTiming();
    Messages::IgnoreErrors([&] {
        const auto video = programFolder / "Video.avi";
        // With the error_code a failed check doesn't throw but counts as no file, and player_
        // stays nullptr.
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(video, ignored)) {
            return;
        }
        player_ = new QMediaPlayer(this);
        player_->setVideoOutput(anmVideo);
        player_->setLoops(1);
        player_->setSource(QUrl::fromLocalFile(QString::fromStdString(video.string())));
        player_->play();
    });
}
