// The switches under the chart: a show box per series and the logarithmic Y axis.
#include "uTracimond2.h"

void TfrmTracimond::chkShowRealClick() { Series1->SetActive(chkShowReal->Checked()); }
void TfrmTracimond::chkShowSdevClick() { Series2->SetActive(chkShowSdev->Checked()); }
void TfrmTracimond::chkShowSdevYClick() { Series3->SetActive(chkShowSdevY->Checked()); }
void TfrmTracimond::chkShowBitmapClick() { Series4->SetActive(chkShowBitmap->Checked()); }
void TfrmTracimond::chkShowCalculatedClick() { Series5->SetActive(chkShowCalculated->Checked()); }

void TfrmTracimond::chkbxLogarithClick() {
    if (Updating) return;
    // The axis holds the state; the box follows it.
    try {
        ChartXY->SetLeftAxisLogarithmic(!ChartXY->LeftAxisLogarithmic());
    } catch (...) {
        Updating = true;
        chkbxLogarith->SetChecked(false);
        Updating = false;
        desktop_.MessageBox("Logarthmic Axis Min and Max values should be >= 0.",
                            "Unable to Change Scale", desktop::MB_ICONWARNING);
    }
}
