#pragma once
// The video start window: Video.avi of the program folder played once in anmVideo inside the frame
// fraSplash. A missing or unplayable file leaves the picture still.

#include "forms/StartWindow.h"

#include <filesystem>

class QMediaPlayer;

class frmSplashVideo : public StartWindow {
    Q_OBJECT

public:
    explicit frmSplashVideo(const std::filesystem::path& programFolder, QWidget* parent = nullptr);

    // The player of anmVideo; nullptr when there was no file to play.
    QMediaPlayer* Player() const { return player_; }

private:
    QMediaPlayer* player_ = nullptr;
};
