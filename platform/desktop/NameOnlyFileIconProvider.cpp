#include "NameOnlyFileIconProvider.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMimeType>

namespace desktop {
namespace {

QString Translated(const char* text, const char* disambiguation = nullptr) {
    // Qt's own translations of its type names apply.
    return QGuiApplication::translate("QAbstractFileIconProvider", text, disambiguation);
}

}  // namespace

QIcon NameOnlyFileIconProvider::icon(const QFileInfo& info) const {
    if (info.isRoot()) return icon(Drive);
    if (info.isDir()) return icon(Folder);
    // The name alone; a pipe, device or socket gets its kind from a stat, never from a read.
    const QMimeType mime = mimes_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    QIcon themed = QIcon::fromTheme(mime.iconName());
    if (themed.isNull()) themed = QIcon::fromTheme(mime.genericIconName());
    return themed.isNull() ? icon(File) : themed;
}

QString NameOnlyFileIconProvider::type(const QFileInfo& info) const {
    if (info.isRoot()) return Translated("Drive");
    if (info.isFile()) {
        const QMimeType mime = mimes_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }
    if (info.isDir()) return Translated("Folder", "All other platforms");
    if (info.isSymLink()) return Translated("Shortcut", "All other platforms");
    return Translated("Unknown");
}

}  // namespace desktop
