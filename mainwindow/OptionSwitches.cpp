// The behaviour, output, calculation and missing-data switches, the Options command and the
// main page change. Most switches copy one control into one record field. The output and
// calculation boxes store every change of their state, also one made by code, so the record
// follows them while a record is shown; the rest stay idle while code writes the controls.
#include "uTracimond2.h"

void TfrmTracimond::cmbxExecuteChange() {
    if (!Updating) Parameters.program.option_scan = cmbxExecute->ItemIndex();
}
void TfrmTracimond::cmbxOpenImageChange() {
    if (!Updating) Parameters.program.option_image = cmbxOpenImage->ItemIndex();
}
void TfrmTracimond::cmbxDataFileChange() {
    if (!Updating) Parameters.program.option_file = cmbxDataFile->ItemIndex();
}
void TfrmTracimond::cmbxPreviewSmallChange() {
    if (!Updating) Parameters.program.option_window = cmbxPreviewSmall->ItemIndex();
}
void TfrmTracimond::cmbxPreviewSheetChange() {
    if (!Updating) Parameters.program.option_sheet = cmbxPreviewSheet->ItemIndex();
}
void TfrmTracimond::chkAutoFixClick() {
    if (!Updating) Parameters.program.autofix = chkAutoFix->Checked();
}
void TfrmTracimond::chkOutsideFLTClick() {
    if (!Updating) Parameters.options.filter_outside = chkOutsideFLT->Checked();
}
void TfrmTracimond::chkInverseClick() {
    if (!Updating) Parameters.options.inverse = chkInverse->Checked();
}
void TfrmTracimond::chkWeightedXClick() {
    if (!Updating) Parameters.options.weighted_x = chkWeightedX->Checked();
}
void TfrmTracimond::chkWeightedYClick() {
    if (!Updating) Parameters.options.weighted_y = chkWeightedY->Checked();
}
// Every keystroke, the empty text included; validation judges the length.
void TfrmTracimond::dtDelimiterChange() {
    if (!Updating) Parameters.delimiter = dtDelimiter->Text();
}

void TfrmTracimond::chkClipboardClick() { Parameters.program.copy_clipboard = chkClipboard->Checked(); }
void TfrmTracimond::chkScanParamsClick() { Parameters.program.include_parameters = chkScanParams->Checked(); }
void TfrmTracimond::chkColumnsClick() { Parameters.firstline_labels = chkColumns->Checked(); }
void TfrmTracimond::chkRealClick() { Parameters.program.calc_real = chkReal->Checked(); }
void TfrmTracimond::chkSdevClick() { Parameters.program.calc_sdev = chkSdev->Checked(); }
void TfrmTracimond::chkSdevYClick() { Parameters.program.calc_sdevY = chkSdevY->Checked(); }
void TfrmTracimond::chkBitmapClick() { Parameters.program.calc_bitmap = chkBitmap->Checked(); }

// The chosen primary calculation is switched on through its box, whose own handler stores it;
// the other calculations keep their state.
void TfrmTracimond::cmbxPrimaryChange() {
    if (Updating) return;
    const int index = cmbxPrimary->ItemIndex();
    Parameters.program.primary_calc = index;
    controls::CheckBox* boxes[4] = {chkReal.get(), chkSdev.get(), chkSdevY.get(), chkBitmap.get()};
    if (index >= 0 && index < 4) boxes[index]->SetChecked(true);
}

// Interpolation and last value exclude each other, either one switches the missing-data mode
// on, and switching the mode off clears both. Each handler holds Updating around its own box
// changes, so the handlers of the boxes it changes stay idle.
void TfrmTracimond::chkEnableMissingDataClick() {
    if (Updating) return;
    KProgram& p = Parameters.program;
    p.missing_mode = chkEnableMissingData->Checked();
    Updating = true;
    if (!chkEnableMissingData->Checked()) {
        chkInterpolate->SetChecked(false);
        p.interpolate = false;
        chkLastValue->SetChecked(false);
        p.last_value = false;
    }
    Updating = false;
}

void TfrmTracimond::chkInterpolateClick() {
    if (Updating) return;
    KProgram& p = Parameters.program;
    p.interpolate = chkInterpolate->Checked();
    Updating = true;
    if (chkInterpolate->Checked() || chkLastValue->Checked()) {
        chkEnableMissingData->SetChecked(true);
        p.missing_mode = true;
    }
    if (chkInterpolate->Checked()) {
        chkLastValue->SetChecked(false);
        p.last_value = false;
    }
    Updating = false;
}

void TfrmTracimond::chkLastValueClick() {
    if (Updating) return;
    KProgram& p = Parameters.program;
    p.last_value = chkLastValue->Checked();
    Updating = true;
    if (chkInterpolate->Checked() || chkLastValue->Checked()) {
        chkEnableMissingData->SetChecked(true);
        p.missing_mode = true;
    }
    if (chkLastValue->Checked()) {
        chkInterpolate->SetChecked(false);
        p.interpolate = false;
    }
    Updating = false;
}

// Runs only for the user's change of tab; the commands that select a page raise nothing.
void TfrmTracimond::pgctrlMainChange() { StatusBar->SetSimpleText(""); }

void TfrmTracimond::mnOptionsClick() { pgctrlMain->SetActivePageIndex(1); }
