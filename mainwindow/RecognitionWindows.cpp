// The scan width, the grey window and the three colour windows: their up-downs, the numbers
// typed into the up-downs' edits, and the colour switches. Within a window the minimum never
// stays above the maximum: moving one side past the other pushes the other along. A colour
// whose box is clear keeps its up-down positions but holds -1 in both record bounds.
#include <algorithm>

#include "NumberText.h"
#include "uTracimond2.h"

namespace {

// Sets a form flag for one handler's run and clears it at the end, whatever happens.
class FlagRun {
public:
    explicit FlagRun(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagRun() { flag_ = false; }
    FlagRun(const FlagRun&) = delete;
    FlagRun& operator=(const FlagRun&) = delete;

private:
    bool& flag_;
};

int ClampedInto(const controls::UpDown& upDown, int value) {
    return std::clamp(value, std::min<int>(upDown.Min(), upDown.Max()),
                      std::max<int>(upDown.Min(), upDown.Max()));
}

}  // namespace

// One side of a min/max window with everything its handlers touch.
struct TfrmTracimond::WindowSide {
    controls::Edit* edit;
    controls::UpDown* upDown;
    int* field;
    controls::Edit* partnerEdit;
    controls::UpDown* partnerUpDown;
    int* partnerField;
    bool isMin;
    controls::CheckBox* box;  // null for the grey window, which is always on
    int entry;                // this side's RgbWindowPositions entry, -1 for the grey window
    bool arrowPushNeedsBox;   // the red maximum's arrows push the minimum only while red is on

    // What the record holds for a shown value: the value while the window is on, else -1.
    int Bound(int value) const { return box && !box->Checked() ? -1 : value; }
    bool PartnerBeyond(int value) const {
        const int partner = partnerUpDown->Position();
        return isMin ? partner < value : partner > value;
    }
};

TfrmTracimond::WindowSide TfrmTracimond::Side(int which) {
    KOptions& o = Parameters.options;
    struct Window {
        controls::Edit* minEdit;
        controls::UpDown* minUpDown;
        int* minField;
        controls::Edit* maxEdit;
        controls::UpDown* maxUpDown;
        int* maxField;
        controls::CheckBox* box;
    };
    const Window windows[4] = {
        {dtThresMin.get(), pdwnThreshold_min.get(), &o.threshold_min, dtThresMax.get(),
         pdwnThreshold_max.get(), &o.threshold_max, nullptr},
        {dtRedMin.get(), pdwnRedMin.get(), &o.red_min, dtRedMax.get(), pdwnRedMax.get(), &o.red_max,
         chkRed.get()},
        {dtGreenMin.get(), pdwnGreenMin.get(), &o.green_min, dtGreenMax.get(), pdwnGreenMax.get(),
         &o.green_max, chkGreen.get()},
        {dtBlueMin.get(), pdwnBlueMin.get(), &o.blue_min, dtBlueMax.get(), pdwnBlueMax.get(),
         &o.blue_max, chkBlue.get()},
    };
    const Window& w = windows[which / 2];
    const bool isMin = which % 2 == 0;
    const int entry = which < 2 ? -1 : which - 2;
    if (isMin)
        return {w.minEdit, w.minUpDown, w.minField, w.maxEdit, w.maxUpDown, w.maxField, true, w.box, entry, false};
    return {w.maxEdit,  w.maxUpDown, w.maxField, w.minEdit, w.minUpDown, w.minField,
            false,      w.box,       entry,      which == 3};
}

void TfrmTracimond::WindowArrow(const WindowSide& side, short newValue) {
    if (UpDownBusy) return;
    FlagRun busy(UpDownBusy);  // the partner's own handler, raised by a push, does nothing
    if (Updating) return;
    const int v = std::clamp<int>(newValue, 0, 255);
    *side.field = side.Bound(v);
    if (side.PartnerBeyond(v) && (!side.arrowPushNeedsBox || side.box->Checked())) {
        side.partnerUpDown->SetPosition(v);
        *side.partnerField = side.Bound(v);
    }
    if (side.entry < 0) return;
    // The changed up-down still reads its old position here; remember the one it takes.
    RgbWindowPositions[side.entry] = ClampedInto(*side.upDown, v);
    RgbWindowPositions[side.entry ^ 1] = side.partnerUpDown->Position();
}

void TfrmTracimond::WindowExit(const WindowSide& side) {
    FlagRun updating(Updating);  // the changing events raised below do nothing
    const int old = side.entry >= 0 ? RgbWindowPositions[side.entry] : *side.field;
    try {
        // The up-down holds the whole number to its range: 65636 gives the maximum.
        side.upDown->SetPosition(StrToInt(side.edit->Text()));
        const int v = side.upDown->Position();
        *side.field = side.Bound(v);
        side.edit->SetText(IntToStr(v));
        if (side.PartnerBeyond(v)) {
            side.partnerUpDown->SetPosition(v);
            *side.partnerField = side.Bound(v);
            side.partnerEdit->SetText(IntToStr(v));
        }
    } catch (const EConvertError&) {
        side.upDown->SetPosition(old);
        side.edit->SetText(IntToStr(old));
    }
    if (side.entry < 0) return;
    RgbWindowPositions[side.entry] = side.upDown->Position();
    RgbWindowPositions[side.entry ^ 1] = side.partnerUpDown->Position();
}

void TfrmTracimond::pdwnScanWidthChangingEx(bool&, short newValue, controls::UpDownDirection) {
    if (Updating) return;
    FlagRun updating(Updating);
    // Raised to 1 first, then lowered to the maximum: a maximum below 1 wins.
    int v = std::max<int>(newValue, 1);
    v = std::min<int>(v, pdwnScanWidth->Max());
    Parameters.options.scan_width = v;
}

void TfrmTracimond::pdwnThreshold_minChangingEx(bool&, short v, controls::UpDownDirection) { WindowArrow(Side(0), v); }
void TfrmTracimond::pdwnThreshold_maxChangingEx(bool&, short v, controls::UpDownDirection) { WindowArrow(Side(1), v); }
void TfrmTracimond::pdwnRedMinChangingEx(bool&, short v, controls::UpDownDirection) { WindowArrow(Side(2), v); }
void TfrmTracimond::pdwnRedMaxChangingEx(bool&, short v, controls::UpDownDirection) { WindowArrow(Side(3), v); }
void TfrmTracimond::pdwnGreenMinChangingEx(bool&, short v, controls::UpDownDirection) { WindowArrow(Side(4), v); }
void TfrmTracimond::pdwnGreenMaxChangingEx(bool&, short v, controls::UpDownDirection) { WindowArrow(Side(5), v); }
void TfrmTracimond::pdwnBlueMinChangingEx(bool&, short v, controls::UpDownDirection) { WindowArrow(Side(6), v); }
void TfrmTracimond::pdwnBlueMaxChangingEx(bool&, short v, controls::UpDownDirection) { WindowArrow(Side(7), v); }

void TfrmTracimond::dtScanWidthExit() {
    FlagRun updating(Updating);
    const int old = pdwnScanWidth->Position();
    try {
        pdwnScanWidth->SetPosition(StrToInt(dtScanWidth->Text()));
        const int v = pdwnScanWidth->Position();
        Parameters.options.scan_width = v;
        dtScanWidth->SetText(IntToStr(v));
    } catch (const EConvertError&) {
        pdwnScanWidth->SetPosition(old);
        dtScanWidth->SetText(IntToStr(old));
    }
}

void TfrmTracimond::dtThresMinExit() { WindowExit(Side(0)); }
void TfrmTracimond::dtThresMaxExit() { WindowExit(Side(1)); }
void TfrmTracimond::dtRedMinExit() { WindowExit(Side(2)); }
void TfrmTracimond::dtRedMaxExit() { WindowExit(Side(3)); }
void TfrmTracimond::dtGreenMinExit() { WindowExit(Side(4)); }
void TfrmTracimond::dtGreenMaxExit() { WindowExit(Side(5)); }
void TfrmTracimond::dtBlueMinExit() { WindowExit(Side(6)); }
void TfrmTracimond::dtBlueMaxExit() { WindowExit(Side(7)); }

void TfrmTracimond::ColourBoxClick(int colour) {
    if (Updating) return;
    controls::CheckBox* boxes[3] = {chkRed.get(), chkGreen.get(), chkBlue.get()};
    const WindowSide side = Side(2 + 2 * colour);
    *side.field = side.Bound(side.upDown->Position());
    *side.partnerField = side.Bound(side.partnerUpDown->Position());
    FlagRun updating(Updating);  // the RGB-mode handler leaves the other colours alone
    if (boxes[colour]->Checked()) {
        chkRGBmode->SetChecked(true);
    } else {
        bool anyOther = false;
        for (int i = 0; i < 3; ++i)
            if (i != colour && boxes[i]->Checked()) anyOther = true;
        if (!anyOther) chkRGBmode->SetChecked(false);
    }
    Parameters.options.rgb_threshold_mode = chkRGBmode->Checked();
}

void TfrmTracimond::chkRedClick() { ColourBoxClick(0); }
void TfrmTracimond::chkGreenClick() { ColourBoxClick(1); }
void TfrmTracimond::chkBlueClick() { ColourBoxClick(2); }

void TfrmTracimond::chkRGBmodeClick() {
    if (Updating) return;
    FlagRun updating(Updating);  // the colour box handlers stay idle
    const bool on = chkRGBmode->Checked();
    Parameters.options.rgb_threshold_mode = on;
    for (int colour = 0; colour < 3; ++colour) {
        const WindowSide side = Side(2 + 2 * colour);
        *side.field = on ? side.upDown->Position() : -1;
        *side.partnerField = on ? side.partnerUpDown->Position() : -1;
    }
    for (controls::CheckBox* box : {chkRed.get(), chkGreen.get(), chkBlue.get()}) box->SetChecked(on);
}
