// Save Scan and Open Scan: a whole scan set-up stored as a scan file and read back into the
// working parameters, optionally with the picture the file names.
#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "uTracimond2.h"

namespace {

constexpr const char* kUnreadable = "Unable to open the data file.\n";
constexpr const char* kInvalid = "Unable to open the data file or the\nXML data file format is invalid\n";
constexpr const char* kOpenCaption = "Unable to Open Data";
constexpr const char* kMissingPicture = "<File missing>";
constexpr int kTryToOpenImage = 1;  // item of cmbxDataFile

// The colour up-down positions that showing these options gives: an unset channel shows
// 0 and 255, a set one its bounds as the 0..255 up-downs hold them.
void WindowPositionsOf(const KOptions& o, int (&positions)[6]) {
    const int bounds[3][2] = {{o.red_min, o.red_max}, {o.green_min, o.green_max}, {o.blue_min, o.blue_max}};
    for (int i = 0; i < 3; ++i) {
        const bool off = bounds[i][0] < 0 || bounds[i][1] < 0;
        positions[2 * i] = off ? 0 : std::min(bounds[i][0], 255);
        positions[2 * i + 1] = off ? 255 : std::min(bounds[i][1], 255);
    }
}

}  // namespace

void TfrmTracimond::mnSaveXMLClick() {
    if (!HasEngine || !Engine) {
        StatusBar->SetSimpleText("Nothing to save");
        return;
    }
    const std::optional<std::string> chosen = desktop_.SaveDialog(dlgSaveScan);
    if (!chosen) return;
    dlgSaveScan.FileName = *chosen;

    std::string text;
    try {
        text = Engine->CreateXMLDocument();
    } catch (const std::bad_alloc&) {
        // The set-up stays in the window: the user can free memory and save again.
        desktop_.MessageBox("Unable to allocate memory.", "Application Error", desktop::MB_ICONERROR);
        return;
    }
    if (text.empty()) {
        desktop_.MessageBox("Unable to create XML document.", "Data Error", desktop::MB_ICONERROR);
        return;
    }
    // Written beside the target and renamed over it, so a failed save keeps the old file.
    if (!desktop_.WriteTextFile(*chosen, text))
        desktop_.MessageBox("Unable to save a scan file.", "Save Error", desktop::MB_ICONERROR);
}

void TfrmTracimond::mnOpenDataClick() {
    const bool tryImage = cmbxDataFile->ItemIndex() == kTryToOpenImage;
    const bool autofix = chkAutoFix->Checked();
    const std::optional<std::string> chosen = desktop_.OpenDialog(OpenXMLdata);
    if (!chosen) return;
    OpenXMLdata.FileName = *chosen;

    // Filling FileParameters with the defaults resets the marker copy and the colour-window
    // positions too. Whatever way the command leaves, both follow the working record again,
    // so that the next mouse commit or colour entry does not bring back the defaults.
    struct FollowWorkingRecord {
        TfrmTracimond& form;
        ~FollowWorkingRecord() {
            form.MarkerShadow = form.Parameters.coordinates;
            WindowPositionsOf(form.Parameters.options, form.RgbWindowPositions);
        }
    } follow{*this};

    SetDefaultParameters(FileParameters);
    const std::string decimal = ReadDecimalSymbol();

    // The desktop read already gives every line break as CR LF and ends the text at a NUL,
    // as the memo would; the memo is only emptied, not made to hold a file of any size.
    scan->Clear();
    std::optional<std::string> text = desktop_.ReadTextFile(*chosen);
    if (!text) {
        desktop_.MessageBox(kUnreadable, kOpenCaption, desktop::MB_ICONERROR);
        return;
    }

    bool ok = false;
    try {
        const bool leave = chkLeaveOptions->Checked();
        ok = Parser.Parse(*text) && Parser.GetParameters(FileParameters, Parameters, tryImage, leave, decimal);
    } catch (...) {
        ok = false;
    }
    text.reset();

    if (ok) {
        ValidationLog.clear();
        const std::string namedPicture = FileParameters.image.file_path;
        const bool valid = ValidateParameters(FileParameters, autofix, tryImage);
        // A missing picture's name stands in the log; it shows as the system spells file names.
        std::vector<std::string> logNames;
        if (tryImage && FileParameters.image.file_path == kMissingPicture) logNames.push_back(namedPicture);
        Updating = true;

        if (!tryImage) {
            ShowParameters(FileParameters);
            AdoptParameters(FileParameters);
        } else if (desktop_.FileExists(FileParameters.image.file_path)) {
            OpenPictureDialog.FileName = FileParameters.image.file_path;
            AdoptParameters(FileParameters);
            AskFileName = false;
            try {
                mnOpenPicClick();
            } catch (...) {
                AskFileName = true;
                Updating = false;
                throw;
            }
            AskFileName = true;
        } else {
            if (HasEngine) {
                Engine.reset();
                HasEngine = false;
                DisableOutputCommands();
            }
            FileParameters.image.width = FileParameters.image.height = -1;
            Parameters.image.width = Parameters.image.height = -1;
            SetDefaultParameters(FileParameters);
            AdoptParameters(FileParameters);
            btnResetClick();
            ShowParameters(FileParameters);
        }
        if (!valid) desktop_.MessageBox(ValidationLog, "Validation Failure", desktop::MB_NONE, logNames);
    }

    SyncMarkersFromParameters();
    ResetMarkingTools();
    FormResize();
    Updating = false;
    if (!ok) desktop_.MessageBox(kInvalid, kOpenCaption, desktop::MB_ICONERROR);
    ValidationLog.clear();
}
