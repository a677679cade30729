#pragma once
// Small pieces the start and about windows build their controls from.

#include <QLabel>
#include <QString>

#include <filesystem>

namespace SplashParts {

// The label's caption, a blank and the program's major and minor version ("Version 5.2").
void AppendMajorMinor(QLabel& label);
// A picture control; it shows the file, or stays empty when the file is missing or unreadable.
QLabel* Picture(QWidget* parent, const char* name);
void ShowPicture(QLabel& picture, const std::filesystem::path& file);
// The program folder the windows read their pictures from.
std::filesystem::path ProgramFolder();

} // namespace SplashParts
