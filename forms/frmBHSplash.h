#pragma once
// The own-brand start window: Logo_Norvane.jpg, the version ("<lblVersion> 5.2") and the company.

#include "forms/StartWindow.h"

#include <filesystem>

class frmBHSplash : public StartWindow {
    Q_OBJECT

public:
    explicit frmBHSplash(const std::filesystem::path& programFolder, QWidget* parent = nullptr);
};
