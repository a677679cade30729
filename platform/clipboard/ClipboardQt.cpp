#include "platform/clipboard/ClipboardQt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

namespace Clipboard {

namespace {

QClipboard* SystemClipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
               ? QGuiApplication::clipboard()
               : nullptr;
}

} // namespace

Status ClipboardQt::Clear() {
    QClipboard* clipboard = SystemClipboard();
    if (clipboard == nullptr)
        return Status::Failed;
    clipboard->clear();
    return Status::Ok;
}

Status ClipboardQt::SetText(const std::string& text) {
    QClipboard* clipboard = SystemClipboard();
    if (clipboard == nullptr)
        return Status::Failed;
    clipboard->setText(QString::fromStdString(text));
    return Status::Ok;
}

Status ClipboardQt::GetText(std::string& text) {
    QClipboard* clipboard = SystemClipboard();
    if (clipboard == nullptr)
        return Status::Failed;
    text = clipboard->text().toStdString();
    return Status::Ok;
}

} // namespace Clipboard
