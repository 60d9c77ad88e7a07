// The Scan command: the engine runs over the picture with the working parameters, and its
// points go to the five chart series and the data grid.
#include <string>
#include <vector>

#include "NumberText.h"
#include "TruncatedToInt.h"
#include "uTracimond2.h"

namespace {

// Fills the grid cells of calculations that are switched off.
constexpr const char* kAbsent = "N/A";

}  // namespace

// The sheet is selected before anything is checked, so a refused scan still switches pages. The
// engine takes the parameters, then the missing-data mode, then the missing values, and only then
// scans.
void TfrmTracimond::mnScanClick() {
    SelectScanPage();
    if (!HasEngine) {
        desktop_.MessageBox("Unable to perform a scan without an image.", "Scan Error",
                            desktop::MB_ICONWARNING);
        return;
    }
    // btnValidateClick sets ValidationPassed. Returning here leaves the grid, series and output
    // commands from the last scan as they were.
    btnValidateClick();
    if (!ValidationPassed) return;

    const KProgram& program = Parameters.program;
    Engine->SetParameters(Parameters);
    Engine->SetMissingDataMode(program.missing_mode, program.last_value, program.interpolate);
    Engine->missing_y = program.missing_y;
    // The engine holds the missing pixel Y as a whole number, so the record's value is truncated.
    Engine->missing_py = TruncatedToInt(program.missing_py);
    // A refused scan leaves the points of an earlier one, made under other switches; they are
    // not shown as this scan's result.
    const bool scanned =
        Engine->Scan(program.calc_real, program.calc_sdev, program.calc_sdevY, program.calc_bitmap);

    SetShowBoxes();
    // A refused scan counts as zero points. The grid then drops to its header and one empty row of
    // seven cells. Output commands, ParameterText and ScanParameters are left as they were.
    const int n = scanned ? Engine->count : 0;
    if (n < 1) {
        DataRowCount = 0;
        grid->SetRowCount(2);
        grid->SetRows(1, {std::vector<std::string>(7)});
        StatusBar->SetSimpleText("Data points not found");
        return;
    }
    FillResults(n);

    // Both texts are rebuilt only after a scan with points. ScanParameters is read back from the
    // engine, so it holds the parameters of the last scan that found data.
    ParameterText.clear();
    BuildParameterText(ParameterText);
    Engine->GetParameters(ScanParameters);
    // The copy runs before the output commands are enabled.
    if (Parameters.program.copy_clipboard) mnCopyDataClick();
    btnCopy->SetEnabled(true);
    mnCopyData->SetEnabled(true);
    btnSaveData->SetEnabled(true);
    mnSaveData->SetEnabled(true);
    mnSaveXML->SetEnabled(true);
    StatusBar->SetSimpleText("Scan finished");
}

// Maps the execute option to a sheet: index 1 to page 2, 2 to page 3, 3 to page 4. Index 0 and any
// other index leave the current page.
void TfrmTracimond::SelectScanPage() {
    // "Open Scan Sheet", "Open Preview Sheet", "Open Data Sheet"; "Normal" stays where it is.
    switch (cmbxExecute->ItemIndex()) {
        case 1: pgctrlMain->SetActivePageIndex(2); break;
        case 2: pgctrlMain->SetActivePageIndex(3); break;
        case 3: pgctrlMain->SetActivePageIndex(4); break;
        default: break;
    }
}

void TfrmTracimond::SetShowBoxes() {
    const KProgram& program = Parameters.program;
    // The calculated series exists only when real values are computed with missing-data mode on.
    const bool calculated = program.calc_real && program.missing_mode;
    chkShowReal->SetEnabled(program.calc_real);
    chkShowCalculated->SetEnabled(calculated);
    chkShowSdev->SetEnabled(program.calc_sdev);
    chkShowSdevY->SetEnabled(program.calc_sdevY);
    chkShowBitmap->SetEnabled(program.calc_bitmap);

    for (controls::PointSeries* s : {Series1, Series2, Series3, Series4, Series5}) s->Clear();

    controls::CheckBox* const groupBoxes[] = {chkShowReal.get(), chkShowSdev.get(),
                                              chkShowSdevY.get(), chkShowBitmap.get()};
    controls::PointSeries* const groupSeries[] = {Series1, Series2, Series3, Series4};
    const bool groupOn[] = {program.calc_real, program.calc_sdev, program.calc_sdevY,
                            program.calc_bitmap};
    // Boxes of calculations that are off are cleared, then the primary box is checked. For
    // example, primary_calc=1 with calc_sdev off leaves chkShowSdev disabled but checked, and
    // Series2's Active state is left untouched.
    for (controls::CheckBox* box : groupBoxes)
        if (!box->Enabled()) box->SetChecked(false);
    if (program.primary_calc >= 0 && program.primary_calc < 4)
        groupBoxes[program.primary_calc]->SetChecked(true);
    for (int g = 0; g < 4; ++g)
        if (groupOn[g]) groupSeries[g]->SetActive(groupBoxes[g]->Checked());

    if (calculated) {
        Series5->SetActive(chkShowCalculated->Checked());
        // With real values as the primary calculation, the calculated series is always shown.
        if (program.primary_calc == 0) {
            chkShowCalculated->SetChecked(true);
            Series5->SetActive(true);
        }
    } else {
        chkShowCalculated->SetChecked(false);
        Series5->SetActive(false);
    }
}

void TfrmTracimond::FillResults(int n) {
    const KProgram& program = Parameters.program;
    // Row 0 is the header, so n points need n+1 rows. The rows are built first and written in one
    // SetRows call.
    grid->SetRowCount(n + 1);
    DataRowCount = n;

    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(n));
    KDataPoint point;
    for (int i = 0; i < n; ++i) {
        std::vector<std::string>& row = rows[static_cast<std::size_t>(i)];
        row.reserve(7);
        row.push_back(IntToStr(i + 1));
        Engine->GetDataPoint(point, i);
        if (program.calc_real) {
            (point.missingPoint ? Series5 : Series1)->AddXY(point.x, point.y);
            row.push_back(FloatToStr(point.x));
            row.push_back(FloatToStr(point.y));
        } else {
            row.insert(row.end(), 2, kAbsent);
        }
        // Without real values the points have no real X; the SDEV series then run along the
        // point numbers.
        const double sdevX = program.calc_real ? point.x : static_cast<double>(i + 1);
        if (program.calc_sdev) {
            Series2->AddXY(sdevX, point.sdev);
            row.push_back(FloatToStr(point.sdev));
        } else {
            row.push_back(kAbsent);
        }
        if (program.calc_sdevY) {
            Series3->AddXY(sdevX, point.sdevY);
            row.push_back(FloatToStr(point.sdevY));
        } else {
            row.push_back(kAbsent);
        }
        if (program.calc_bitmap) {
            // The bitmap series plots pixel X against pixel Y, unlike the SDEV series, which plot
            // against X or the point number.
            Series4->AddXY(static_cast<double>(point.px), static_cast<double>(point.py));
            row.push_back(IntToStr(point.px));
            row.push_back(IntToStr(point.py));
        } else {
            row.insert(row.end(), 2, kAbsent);
        }
    }
    grid->SetRows(1, rows);
}
