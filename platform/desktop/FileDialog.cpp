#include "FileDialog.h"

#include <QFile>

#include "Latin1.h"
#include "TextFiles.h"

namespace desktop {

FileDialog::FileDialog(QWidget* parent, const FileDialogOptions& o, bool save)
    : dialog_(parent, controls::ToQt(o.Title)) {
    // The model asks the provider about every entry it takes in. Construction looked up
    // folders alone; the listing of the first one arrives at the next event-loop turn.
    dialog_.setIconProvider(&icons_);
    // A desktop's native dialog would describe files in its own way, reading them as it likes.
    dialog_.setOption(QFileDialog::DontUseNativeDialog);
    dialog_.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog_.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const std::string filter = QtFilter(o.Filter);
    if (!filter.empty()) dialog_.setNameFilters(controls::ToQt(filter).split(";;"));
    const std::string ext = BareExtension(o.DefaultExt);
    if (!ext.empty()) dialog_.setDefaultSuffix(controls::ToQt(ext));
    dialog_.setOption(QFileDialog::DontConfirmOverwrite, !(save && o.OverwritePrompt));
    if (!o.FileName.empty())
        dialog_.selectFile(QFile::decodeName(QByteArray::fromStdString(o.FileName)));
}

std::optional<std::string> FileDialog::Run() {
    if (dialog_.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog_.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return QFile::encodeName(files.first()).toStdString();
}

}  // namespace desktop
