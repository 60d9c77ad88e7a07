#include "QtDesktopServices.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImageReader>
#include <QMessageBox>
#include <QMimeData>

#include "FileDialog.h"
#include "Latin1.h"
#include "TextFiles.h"

namespace desktop {
namespace {

// The encoded picture format of the clipboard's contents that the picture reader knows, PNG
// before the others; empty when there is none.
QString EncodedPictureFormat(const QMimeData& data) {
    const QStringList offered = data.formats();
    if (offered.contains("image/png")) return "image/png";
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    for (const QString& format : offered)
        if (readable.contains(format.toLatin1())) return format;
    return QString();
}

}  // namespace

void QtDesktopServices::MessageBox(const std::string& text, const std::string& caption,
                                   int kind, const std::vector<std::string>& fileNames) {
    const QMessageBox::Icon icon = kind == MB_ICONERROR     ? QMessageBox::Critical
                                   : kind == MB_ICONWARNING ? QMessageBox::Warning
                                                            : QMessageBox::NoIcon;
    QMessageBox box(icon, controls::ToQtWithFileNames(caption, fileNames),
                    controls::ToQtWithFileNames(text, fileNames), QMessageBox::Ok, window_);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::optional<std::string> QtDesktopServices::OpenDialog(const FileDialogOptions& options) {
    return FileDialog(window_, options, false).Run();
}

std::optional<std::string> QtDesktopServices::SaveDialog(const FileDialogOptions& options) {
    return FileDialog(window_, options, true).Run();
}

bool QtDesktopServices::SetClipboardText(const std::string& text,
                                         const std::vector<std::string>& fileNames) {
    // Qt reports no failure of its own; a clipboard that did not take the text reads back
    // something else (another owner, or nothing).
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString wanted = controls::ToQtWithFileNames(text, fileNames);
    clipboard->setText(wanted);
    return clipboard->text() == wanted;
}

std::string QtDesktopServices::ClipboardText() {
    return controls::FromQt(QGuiApplication::clipboard()->text());
}

bool QtDesktopServices::ClipboardHasBitmap() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && (data->hasImage() || !EncodedPictureFormat(*data).isEmpty());
}

std::optional<picture::Picture> QtDesktopServices::ClipboardBitmap() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return std::nullopt;
    // Another program's picture arrives encoded. Its bytes go through the picture reader, under
    // the program's own ceilings, rather than being decoded by the clipboard under Qt's
    // allocation limit of the moment, which refuses a scanned page.
    const QString format = EncodedPictureFormat(*data);
    if (!format.isEmpty()) return picture::Picture::FromEncoded(data->data(format));
    if (!data->hasImage()) return std::nullopt;
    const QImage image = QGuiApplication::clipboard()->image();  // decoded already
    if (image.isNull()) return std::nullopt;
    return picture::Picture::FromImage(image);
}

std::optional<std::string> QtDesktopServices::ReadTextFile(const std::string& fileName) {
    return ReadWholeTextFile(fileName);
}

bool QtDesktopServices::WriteTextFile(const std::string& fileName, const std::string& text) {
    return WriteWholeTextFile(fileName, text);
}

bool QtDesktopServices::FileExists(const std::string& fileName) {
    return LocalFileExists(fileName);
}

std::string QtDesktopServices::DecimalSymbol() { return LocaleDecimalSymbol(); }

void QtDesktopServices::HideCursor() {
    // Windows keeps a display count: the pointer hides when it drops below 0.
    if (--displayCount_ == -1) QGuiApplication::setOverrideCursor(Qt::BlankCursor);
}

void QtDesktopServices::ShowCursor() {
    if (++displayCount_ == 0) QGuiApplication::restoreOverrideCursor();
}

void QtDesktopServices::Terminate() {
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace desktop
