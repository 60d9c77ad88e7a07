// Icons and type names for the file dialogs from a file's name and kind alone. Qt's own
// providers guess a type from a file's first bytes when its name gives no unique answer, and
// reading a special file (a pipe, /proc/kmsg) can block the window for good; a folder shows
// by names, sizes and dates only.
#pragma once

#include <QFileIconProvider>
#include <QMimeDatabase>

namespace desktop {

class NameOnlyFileIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    // The icon theme's icon for the type the name gives; the style's drive, folder or file
    // icon when the theme has none.
    QIcon icon(const QFileInfo& info) const override;
    // "Drive", "Folder", the description of the type the name gives, "Shortcut" or "Unknown".
    QString type(const QFileInfo& info) const override;

private:
    QMimeDatabase mimes_;
};

}  // namespace desktop
