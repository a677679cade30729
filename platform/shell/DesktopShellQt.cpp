/*
 * Hands both requests to Qt, with the strings taken as UTF-8, and returns Qt's own answer.
 */
#include "platform/shell/DesktopShellQt.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace Shell {

bool DesktopShellQt::OpenDocument(const std::string& path) {
    // fromLocalFile takes the text as a path, so a # or % in a file name stays part of the name.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

bool DesktopShellQt::StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
    QStringList list;
    for (const auto& argument : arguments) {
        list << QString::fromStdString(argument);
    }
    return QProcess::startDetached(QString::fromStdString(program), list);
}

} // namespace Shell
