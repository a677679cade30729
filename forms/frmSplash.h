#pragma once
// The neutral start window: the installation's Logo.jpg in the frame fraSplash, with product,
// version and company.

#include "forms/StartWindow.h"

#include <filesystem>

class frmSplash : public StartWindow {
    Q_OBJECT

public:
    explicit frmSplash(const std::filesystem::path& programFolder, QWidget* parent = nullptr);
};
