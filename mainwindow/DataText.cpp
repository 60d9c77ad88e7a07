// The data text: the points of the last scan as delimited lines, optionally headed by the
// parameter block and a line of column labels; and the two commands that send it out, Copy
// Data to the clipboard and Save Data to a text file.
#include <new>
#include <string>
#include <vector>

#include "Dispatch.h"
#include "NumberText.h"
#include "uTracimond2.h"

namespace {

constexpr const char* kLineEnd = "\r\n";

// Joins the fields of one line with the delimiter, unchanged also when empty or long.
class LineWriter {
public:
    LineWriter(std::string& text, const std::string& delimiter) : text_(text), delimiter_(delimiter) {}

    void Start() { first_ = true; }
    void Text(const std::string& field) {
        Separate();
        text_ += field;
    }
    void Real(double value) {
        Separate();
        AppendFloatToStr(text_, value);
    }
    void Integer(int value) {
        Separate();
        text_ += IntToStr(value);
    }

private:
    void Separate() {
        if (!first_) text_ += delimiter_;
        first_ = false;
    }

    std::string& text_;
    const std::string& delimiter_;
    bool first_ = true;
};

// The groups of the engine's last scan, in output order.
struct Groups {
    bool real;
    bool sdev;
    bool sdevY;
    bool bitmap;
    bool Any() const { return real || sdev || sdevY || bitmap; }
};

}  // namespace

void TfrmTracimond::BuildDataText(std::string& text, const std::string& message) {
    if (!HasEngine || !Engine) return;
    const int n = Engine->count;
    if (n < 1) {
        StatusBar->SetSimpleText(message);
        return;
    }
    const Groups groups{Engine->scan_calc_real, Engine->scan_calc_sdev, Engine->scan_calc_sdevY,
                        Engine->scan_calc_bitmap};
    if (!groups.Any()) {
        StatusBar->SetSimpleText(message);
        return;
    }

    // The switches and the delimiter are the user's current ones; the labels are the scan's.
    const KProgram& program = Parameters.program;
    const bool calculatedColumn = program.missing_mode;
    LineWriter line(text, Parameters.delimiter);

    if (program.include_parameters) text += ParameterText;

    if (Parameters.firstline_labels) {
        const KLabels& labels = ScanParameters.labels;
        line.Start();
        if (groups.real) {
            line.Text(labels.x);
            line.Text(labels.y);
            if (calculatedColumn) line.Text("Calculated");
        }
        if (groups.sdev) line.Text(labels.sdev);
        if (groups.sdevY) line.Text(labels.sdevY);
        if (groups.bitmap) {
            line.Text(labels.bitmapX);
            line.Text(labels.bitmapY);
        }
        text += kLineEnd;
    }

    KDataPoint point;
    for (int j = 0; j < n; ++j) {
        // A point the engine cannot give adds nothing, not even a line end.
        if (!Engine->GetDataPoint(point, j)) continue;
        line.Start();
        if (groups.real) {
            line.Real(point.x);
            line.Real(point.y);
            if (calculatedColumn) line.Text(point.missingPoint ? "1" : "0");
        }
        if (groups.sdev) line.Real(point.sdev);
        if (groups.sdevY) line.Real(point.sdevY);
        if (groups.bitmap) {
            line.Integer(point.px);
            line.Integer(point.py);
        }
        if (j < n - 1) text += kLineEnd;
    }
}

void TfrmTracimond::mnSaveDataClick() {
    if (!HasEngine) return;
    const std::optional<std::string> chosen = desktop_.SaveDialog(dlgSaveData);
    if (!chosen) return;
    dlgSaveData.FileName = *chosen;

    // The whole text is built before the file is touched; a failed write keeps the old file's
    // bytes (desktop services).
    std::string text;
    try {
        BuildDataText(text, "Nothing to save");
    } catch (const std::bad_alloc&) {
        // The scan stays in the window: the user can free memory and save again.
        desktop_.MessageBox("Unable to allocate memory.", "Application Error", desktop::MB_ICONERROR);
        return;
    }
    if (text.empty()) {
        StatusBar->SetSimpleText("Nothing to save");
        return;
    }
    if (!desktop_.WriteTextFile(*chosen, text))
        desktop_.MessageBox("Unable to save data.", "Save Error", desktop::MB_ICONERROR);
}

void TfrmTracimond::mnCopyDataClick() {
    if (!HasEngine) return;
    std::string text;
    try {
        BuildDataText(text, "Nothing to copy to the clipboard");
    } catch (const std::bad_alloc&) {
        desktop_.MessageBox("Unable to allocate memory.", "Application Error", desktop::MB_ICONERROR);
        return;
    }
    if (text.empty()) {
        StatusBar->SetSimpleText("Nothing to copy to the clipboard");
        return;
    }
    PutOnClipboard(text, Parameters.program.include_parameters);
}

void TfrmTracimond::PutOnClipboard(const std::string& text, bool headedByParameterText) {
    // The block and the snapshot are made by the same scan, so the snapshot's path is the
    // file_path value inside the block.
    std::vector<std::string> fileNames;
    if (headedByParameterText) fileNames.push_back(ScanParameters.image.file_path);
    // Reported like any platform failure, but here, so that a scan that copies its result
    // still finishes and keeps its output commands.
    if (!desktop_.SetClipboardText(text, fileNames)) controls::ShowEscapedError("Cannot open clipboard");
}
