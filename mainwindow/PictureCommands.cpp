// Open Image and Paste Image: a picture comes in, is measured, gets a fresh engine, and the
// marks already set are tested against it before the window shows it.
#include <algorithm>
#include <exception>

#include "Dispatch.h"
#include "FlagScope.h"
#include "uTracimond2.h"

namespace {

constexpr const char* kClipboardName = "(NONE)";

// The up-down holds 16-bit values; wider pictures get the largest.
constexpr int kUpDownMaximum = 32767;

bool AnyMarkSet(const KCoordinates& c) {
    for (int value : {c.img_origin_x, c.img_ref_x, c.img_origin_y, c.img_ref_y, c.start_x, c.end_x,
                      c.start_y, c.end_y})
        if (value >= 0) return true;
    return false;
}

}  // namespace

void TfrmTracimond::DisableOutputCommands() {
    btnCopy->SetEnabled(false);
    mnCopyData->SetEnabled(false);
    btnSaveData->SetEnabled(false);
    mnSaveData->SetEnabled(false);
    mnSaveXML->SetEnabled(false);
}

void TfrmTracimond::mnOpenPicClick() {
    if (AskFileName) {
        const std::optional<std::string> chosen = desktop_.OpenDialog(OpenPictureDialog);
        if (!chosen) return;
        OpenPictureDialog.FileName = *chosen;
    }
    const bool hadMarks = AnyMarkSet(Parameters.coordinates);
    const bool autofix = chkAutoFix->Checked();

    std::string name;
    if (FromClipboard) {
        name = kClipboardName;
    } else {
        // A file that does not load leaves everything as it was; the error display tells why.
        mgImage->LoadFromFile(OpenPictureDialog.FileName);
        name = OpenPictureDialog.FileName;
    }

    const int w = mgImage->Picture().Width();
    const int h = mgImage->Picture().Height();
    if (w > 1 && h > 1) {
        if (cmbxOpenImage->ItemIndex() == 1) pgctrlMain->SetActivePageIndex(0);
        ImageShown = true;
        mgImage->SetVisible(true);
        // The user's marks stay in Parameters; the picture is set aside as a refused one.
        auto refuse = [this](const std::string& message) {
            Updating = false;
            SetPictureAside();
            mImageInfo->SetText("");
            controls::ShowEscapedError(message);
        };
        try {
            TakePicture(name, hadMarks, autofix);
        } catch (const std::exception& e) {
            refuse(e.what());
        } catch (...) {
            refuse(std::string());
        }
        return;
    }

    SetPictureAside();
    std::string text = name == kClipboardName ? std::string("Invalid image from clipboard.")
                                              : "Invalid image: " + name;
    text += "\nThe size of the image must be at least 2x2 pixels.";
    desktop_.MessageBox(text, "Image Error", desktop::MB_ICONERROR, {name});
    mImageInfo->SetText("");
}

void TfrmTracimond::TakePicture(const std::string& name, bool hadMarks, bool autofix) {
    if (HasEngine && Engine) Engine.reset();
    DisableOutputCommands();
    mgSmall->SetVisible(false);
    mgPreview->SetVisible(false);
    ResetMarkingTools();

    Engine = std::make_unique<Tracimond>();
    Engine->SetMessageReporter([this](const std::string& text, const std::string& caption) {
        desktop_.MessageBox(text, caption, desktop::MB_NONE);
    });
    HasEngine = true;
    Updating = true;

    Parameters.image.file_path = name;
    Engine->LoadImage(mgImage->Picture());
    Engine->SetParameters(Parameters);
    Engine->GetParameters(Parameters);

    // A pasted picture is validated silently.
    if (AskFileName) ValidationLog.clear();
    const bool passed = ValidateParameters(Parameters, autofix, false);
    // The marker copy follows the repaired record also when validation passes: auto-fix may
    // have changed marks without failing.
    SyncMarkersFromParameters();
    if (AskFileName && !passed && hadMarks)
        desktop_.MessageBox(ValidationLog, "Validation Failed", desktop::MB_NONE);

    if (Parameters.options.scan_width > Parameters.image.width) Parameters.options.scan_width = 1;
    pdwnScanWidth->SetMax(std::min(Parameters.image.width, kUpDownMaximum));
    ShowParameters(Parameters);
    FormResize();
    Updating = false;
}

void TfrmTracimond::SetPictureAside() {
    if (HasEngine) {
        Engine.reset();
        HasEngine = false;
        DisableOutputCommands();
    }
    ResetMarkingTools();
    Parameters.image.width = -1;
    Parameters.image.height = -1;
    mgImage->SetVisible(false);
    mgSmall->SetVisible(false);
    mgPreview->SetVisible(false);
    ImageShown = false;
    for (controls::Shape* shape : {shpXref.get(), shpYref.get(), shpOrefx.get(), shpOrefy.get(), shpScan.get()})
        shape->SetVisible(false);
}

void TfrmTracimond::mnPasteImageClick() {
    std::optional<picture::Picture> pasted;
    if (desktop_.ClipboardHasBitmap()) pasted = desktop_.ClipboardBitmap();
    if (!pasted) {
        desktop_.MessageBox("Unable to paste image from the clipboard.", "Paste Failed",
                            desktop::MB_ICONERROR);
        return;
    }
    mgImage->SetPicture(*pasted);

    FlagScope ask(AskFileName, false, true);
    FlagScope clipboard(FromClipboard, true, false);
    mnOpenPicClick();
}
