// The typed calibration points, real values, scan-area corners and missing-data substitutes.
// Each edit is taken when it loses the focus: the text is converted and tested, stored in the
// working record, and the edit shows the stored value again in its canonical form. The
// coordinate fields keep the marker copy equal to the record, so a later mouse commit, which
// hands over the whole marker copy, keeps what was typed.
#include "NumberText.h"
#include "TruncatedToInt.h"
#include "uTracimond2.h"

namespace {

// The first failing test of an origin coordinate (size is W or H, reference X1 or Y1), or
// null when the value is taken. Wide arithmetic: the size is whatever the record holds.
const char* OriginRefusal(long long value, long long size, long long reference) {
    if (value < 0) return "Negative value";
    if (value >= size - 1) return "Too large value";
    if (reference >= 0 && value >= reference) return "Value out of range";
    return nullptr;
}

const char* ReferenceRefusal(long long value, long long size, long long origin) {
    if (value > size - 1) return "Too large value";
    if (value < 0) return "Negative value";
    if (value == 0) return "Too small value";
    if (origin >= value) return "Value out of range";
    return nullptr;
}

// How an edit shows a value it returns to: empty while the value counts as unset.
std::string Unless(bool unset, int value) { return unset ? std::string() : IntToStr(value); }

}  // namespace

void TfrmTracimond::TakeCalibrationPixel(controls::Edit& edit, int KCoordinates::*field, bool reference) {
    KCoordinates& c = Parameters.coordinates;
    const bool xAxis = field == &KCoordinates::img_origin_x || field == &KCoordinates::img_ref_x;
    const int size = xAxis ? Parameters.image.width : Parameters.image.height;
    int& value = c.*field;
    const int old = value;
    std::string refusal;
    try {
        value = StrToInt(edit.Text());
        const char* failed =
            reference ? ReferenceRefusal(value, size, xAxis ? c.img_origin_x : c.img_origin_y)
                      : OriginRefusal(value, size, xAxis ? c.img_ref_x : c.img_ref_y);
        if (failed) refusal = failed;
    } catch (const EConvertError& error) {
        refusal = error.what();
    }
    if (refusal.empty()) {
        edit.SetText(IntToStr(value));
        StatusBar->SetSimpleText("");
    } else {
        StatusBar->SetSimpleText(refusal);
        value = old;
        // A reference of 0 is as unset as -1: it can never be valid.
        edit.SetText(Unless(reference ? old <= 0 : old < 0, old));
    }

    MarkerShadow.*field = value;
    if (field == &KCoordinates::img_origin_x || field == &KCoordinates::img_origin_y) {
        const bool shown = IsOriginValid();
        shpOrefx->SetVisible(shown && LineMayShow(*shpOrefx));
        shpOrefy->SetVisible(shown && LineMayShow(*shpOrefy));
    } else if (xAxis) {
        shpXref->SetVisible(IsXReferenceValid() && LineMayShow(*shpXref));
    } else {
        shpYref->SetVisible(IsYReferenceValid() && LineMayShow(*shpYref));
    }
    FormResize();
}

void TfrmTracimond::TakeScanCorner(controls::Edit& edit, int KCoordinates::*field) {
    KCoordinates& c = Parameters.coordinates;
    const bool xAxis = field == &KCoordinates::start_x || field == &KCoordinates::end_x;
    const long long size = xAxis ? Parameters.image.width : Parameters.image.height;
    const long long start = xAxis ? c.start_x : c.start_y;
    const long long end = xAxis ? c.end_x : c.end_y;
    const bool isStart = field == &KCoordinates::start_x || field == &KCoordinates::start_y;
    int& value = c.*field;
    const int old = value;
    bool taken = false;
    try {
        value = StrToInt(edit.Text());
        const long long v = value;
        // A start may not pass a set end; an end may equal its start.
        const bool refused = isStart ? (v < 0 || v > size - 1 || (0 < end && end < v))
                                     : (v < 1 || v > size - 1 || v < start);
        if (refused)
            value = old;
        else
            taken = true;
    } catch (const EConvertError&) {
    }
    if (taken) {
        edit.SetText(IntToStr(value));
        StatusBar->SetSimpleText("");
    } else {
        edit.SetText(Unless(old < 0, old));
    }

    MarkerShadow.*field = value;
    if (IsScanAreaValid()) {
        AreaFree = false;
        DraggingArea = false;
        shpScan->SetVisible(AreaMayShow());
    }
    FormResize();
}

void TfrmTracimond::TakeRealValue(controls::Edit& edit, double& field, double* markerCopy, bool clearsStatus) {
    try {
        field = StrToFloat(edit.Text());
        edit.SetText(FloatToStr(field));
        if (clearsStatus) StatusBar->SetSimpleText("");
    } catch (const EConvertError&) {
        edit.SetText(FloatToStr(field));
    }
    if (markerCopy) *markerCopy = field;
}

void TfrmTracimond::dtX0Exit() { TakeCalibrationPixel(*dtX0, &KCoordinates::img_origin_x, false); }
void TfrmTracimond::dtY0Exit() { TakeCalibrationPixel(*dtY0, &KCoordinates::img_origin_y, false); }
void TfrmTracimond::dtX1Exit() { TakeCalibrationPixel(*dtX1, &KCoordinates::img_ref_x, true); }
void TfrmTracimond::dtY1Exit() { TakeCalibrationPixel(*dtY1, &KCoordinates::img_ref_y, true); }

void TfrmTracimond::dtSX0Exit() { TakeScanCorner(*dtSX0, &KCoordinates::start_x); }
void TfrmTracimond::dtSY0Exit() { TakeScanCorner(*dtSY0, &KCoordinates::start_y); }
void TfrmTracimond::dtSX1Exit() { TakeScanCorner(*dtSX1, &KCoordinates::end_x); }
void TfrmTracimond::dtSY1Exit() { TakeScanCorner(*dtSY1, &KCoordinates::end_y); }

void TfrmTracimond::dtRX0Exit() {
    TakeRealValue(*dtRX0, Parameters.coordinates.real_origin_x, &MarkerShadow.real_origin_x, true);
}
void TfrmTracimond::dtRY0Exit() {
    TakeRealValue(*dtRY0, Parameters.coordinates.real_origin_y, &MarkerShadow.real_origin_y, true);
}
void TfrmTracimond::dtRX1Exit() {
    TakeRealValue(*dtRX1, Parameters.coordinates.real_ref_x, &MarkerShadow.real_ref_x, true);
}
void TfrmTracimond::dtRY1Exit() {
    TakeRealValue(*dtRY1, Parameters.coordinates.real_ref_y, &MarkerShadow.real_ref_y, true);
}
void TfrmTracimond::dtMissingYExit() {
    TakeRealValue(*dtMissingY, Parameters.program.missing_y, nullptr, false);
}

void TfrmTracimond::dtMissingPYExit() {
    double& field = Parameters.program.missing_py;
    const double before = field;
    const int old = TruncatedToInt(before);
    bool taken = false;
    try {
        field = StrToInt(dtMissingPY->Text());
        if (field < 0)
            field = before;  // a refused entry leaves the stored value exactly as it was
        else
            taken = true;
    } catch (const EConvertError&) {
    }
    if (taken)
        dtMissingPY->SetText(FloatToStr(field));
    else
        dtMissingPY->SetText(Unless(old < 0, old));
}
