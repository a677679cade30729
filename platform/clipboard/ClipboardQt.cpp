/*
 * Passes the operations on to Qt's clipboard, which is looked up anew each time, so they start to
 * work once a QGuiApplication exists. Only HasText keeps something between calls: its last answer,
 * until the clipboard changes.
 */
#include "platform/clipboard/ClipboardQt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

namespace Clipboard {

namespace {

// The cast gives null both without an application and for a plain QCoreApplication, which has no
// clipboard.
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

bool ClipboardQt::HasText() {
    QClipboard* clipboard = SystemClipboard();
    if (clipboard == nullptr)
        return false;
    // Connected before the first answer is kept, so that a later change cannot go unnoticed. The
    // watcher is the connection's context: when it is destroyed with this object, the lambda that
    // holds this is disconnected.
    if (!watcher_) {
        watcher_ = std::make_unique<QObject>();
        QObject::connect(clipboard, &QClipboard::dataChanged, watcher_.get(), [this] { known_ = false; });
    }
    if (!known_) {
        const QMimeData* data = clipboard->mimeData();
        hasText_ = data != nullptr && data->hasText();
        known_ = true;
    }
    return hasText_;
}

} // namespace Clipboard
