// Save Scan and Open Scan: a whole scan set-up stored as a scan file and read back into the
// working parameters, optionally with the picture the file names.
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "Dispatch.h"
#include "FlagScope.h"
#include "uTracimond2.h"

namespace {

constexpr const char* kUnreadable = "Unable to open the data file.\n";
constexpr const char* kInvalid = "Unable to open the data file or the\nXML data file format is invalid\n";
constexpr const char* kOpenCaption = "Unable to Open Data";
constexpr const char* kMissingPicture = "<File missing>";
constexpr int kTryToOpenImage = 1;  // item of cmbxDataFile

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
    // A failed save keeps the old file's bytes (desktop services).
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
    // positions too. Whatever way the command leaves, both follow the window again, so that the
    // next mouse commit or colour entry does not bring back the defaults: the marker copy the
    // working record, the positions the colour up-downs, which keep the user's positions also
    // for a colour that is switched off and holds -1 in the record. No way out leaves the
    // window marked as updating.
    struct FollowWorkingRecord {
        TfrmTracimond& form;
        ~FollowWorkingRecord() {
            form.MarkerShadow = form.Parameters.coordinates;
            const controls::UpDown* upDowns[6] = {form.pdwnRedMin.get(),   form.pdwnRedMax.get(),
                                                  form.pdwnGreenMin.get(), form.pdwnGreenMax.get(),
                                                  form.pdwnBlueMin.get(),  form.pdwnBlueMax.get()};
            for (int i = 0; i < 6; ++i) form.RgbWindowPositions[i] = upDowns[i]->Position();
            form.Updating = false;
        }
    } follow{*this};

    // No picture to show the set-up on: it starts afresh, without an engine and with the
    // previews of the dropped picture hidden, so that the record and the controls agree.
    auto startWithoutPicture = [this] {
        SetPictureAside();
        FileParameters.image.width = FileParameters.image.height = -1;
        SetDefaultParameters(FileParameters);
        AdoptParameters(FileParameters);
        btnResetClick();
        ShowParameters(FileParameters);
    };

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
            bool taken = false;
            {
                FlagScope ask(AskFileName, false, true);
                // A load that fails gets the box of the general error display.
                taken = controls::Dispatch([this] { mnOpenPicClick(); }) && HasEngine && ImageShown;
            }
            // A picture that did not load or was refused has had its own box. The file's
            // values were adopted for it, while the controls still show the old ones and a
            // failed load leaves the old picture and engine in place.
            if (!taken) startWithoutPicture();
        } else {
            startWithoutPicture();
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
