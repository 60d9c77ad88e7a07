// Moving a whole parameter record between the form's records and its controls. None of these
// operations checks a value: records are validated before they are shown or adopted.
#include "ImageInfoText.h"
#include "NumberText.h"
#include "uTracimond2.h"

namespace {

// A pixel coordinate as an edit shows it: empty while unset (negative).
std::string PixelText(int value) { return value < 0 ? std::string() : IntToStr(value); }

}  // namespace

// Sets every part of rec except its image description to what a default-constructed KParameters
// holds, so the loaded picture's path and size survive a reset. MarkerShadow and the six RGB
// window positions are reset to match. Updating ends false whatever it was on entry.
void TfrmTracimond::SetDefaultParameters(KParameters& rec) {
    Updating = true;
    const KParameters defaults;
    rec.options = defaults.options;
    rec.coordinates = defaults.coordinates;
    // The symbol read at construction, not a fresh read.
    rec.decimal_symbol = DecimalSymbol;
    rec.delimiter = defaults.delimiter;
    rec.firstline_labels = defaults.firstline_labels;
    rec.labels = defaults.labels;
    rec.program = defaults.program;
    MarkerShadow = defaults.coordinates;
    // Min/max pairs for red, green and blue in turn (entries 2i and 2i+1), each opened to the full
    // 0..255 range. These are the same positions ShowParameters gives a colour that is off.
    const int positions[6] = {0, 255, 0, 255, 0, 255};
    for (int i = 0; i < 6; ++i) RgbWindowPositions[i] = positions[i];
    Updating = false;
}

// Takes the picture's file path from rec, unlike SetDefaultParameters. No control is written here,
// so the form keeps showing the old values until ShowParameters runs.
void TfrmTracimond::AdoptParameters(const KParameters& rec) {
    // version, width, height and bits_per_pixel describe the picture that is loaded.
    Parameters.image.file_path = rec.image.file_path;
    Parameters.options = rec.options;
    Parameters.coordinates = rec.coordinates;
    // The marker copy follows the adopted marks, so the markers and the record agree.
    MarkerShadow = rec.coordinates;
    Parameters.decimal_symbol = rec.decimal_symbol;
    Parameters.delimiter = rec.delimiter;
    Parameters.firstline_labels = rec.firstline_labels;
    Parameters.labels = rec.labels;
    Parameters.program = rec.program;
}

// Writes every control from rec and refreshes RgbWindowPositions from the colour up-downs. The
// record itself is never changed here.
void TfrmTracimond::ShowParameters(const KParameters& rec) {
    // The record is copied first: writing a control runs handlers that may change the record
    // being shown when it is the working record.
    const KParameters shown = rec;
    Updating = true;

    // The picture's name shows as the system spells file names; the rest is 8-bit text.
    if (ImageShown)
        mImageInfo->SetText(ImageInfoText(shown.image), {ExtractFileName(shown.image.file_path)});
    else
        mImageInfo->SetText(std::string());

    pdwnScanWidth->SetPosition(shown.options.scan_width);
    pdwnThreshold_min->SetPosition(shown.options.threshold_min);
    pdwnThreshold_max->SetPosition(shown.options.threshold_max);

    struct Channel {
        int min;
        int max;
        controls::CheckBox* box;
        controls::UpDown* minUpDown;
        controls::UpDown* maxUpDown;
    };
    const Channel channels[] = {
        {shown.options.red_min, shown.options.red_max, chkRed.get(), pdwnRedMin.get(), pdwnRedMax.get()},
        {shown.options.green_min, shown.options.green_max, chkGreen.get(), pdwnGreenMin.get(),
         pdwnGreenMax.get()},
        {shown.options.blue_min, shown.options.blue_max, chkBlue.get(), pdwnBlueMin.get(),
         pdwnBlueMax.get()},
    };
    for (const Channel& c : channels) {
        // A colour is off when either bound is negative. For example, red_min=-1 with red_max=-1
        // clears the box and shows 0 and 255. red_min=10 with red_max=200 checks it and shows 10
        // and 200. red_min=-1 with red_max=200 also counts as off and shows 0 and 255.
        const bool off = c.min < 0 || c.max < 0;
        c.box->SetChecked(!off);
        c.minUpDown->SetPosition(off ? 0 : c.min);
        c.maxUpDown->SetPosition(off ? 255 : c.max);
    }
    // Positions are read back from the up-downs rather than taken from c.min and c.max, so the
    // entries hold what the up-downs actually took.
    for (int i = 0; i < 3; ++i) {
        RgbWindowPositions[2 * i] = channels[i].minUpDown->Position();
        RgbWindowPositions[2 * i + 1] = channels[i].maxUpDown->Position();
    }

    chkRGBmode->SetChecked(shown.options.rgb_threshold_mode);
    chkOutsideFLT->SetChecked(shown.options.filter_outside);
    chkInverse->SetChecked(shown.options.inverse);
    chkWeightedX->SetChecked(shown.options.weighted_x);
    chkWeightedY->SetChecked(shown.options.weighted_y);

    dtDelimiter->SetText(shown.delimiter);
    chkColumns->SetChecked(shown.firstline_labels);

    // Pixel marks show empty while unset. Real coordinates are always shown as numbers.
    const KCoordinates& c = shown.coordinates;
    dtX0->SetText(PixelText(c.img_origin_x));
    dtX1->SetText(PixelText(c.img_ref_x));
    dtY0->SetText(PixelText(c.img_origin_y));
    dtY1->SetText(PixelText(c.img_ref_y));
    dtRX0->SetText(FloatToStr(c.real_origin_x));
    dtRX1->SetText(FloatToStr(c.real_ref_x));
    dtRY0->SetText(FloatToStr(c.real_origin_y));
    dtRY1->SetText(FloatToStr(c.real_ref_y));
    dtSX0->SetText(PixelText(c.start_x));
    dtSX1->SetText(PixelText(c.end_x));
    dtSY0->SetText(PixelText(c.start_y));
    dtSY1->SetText(PixelText(c.end_y));

    const KLabels& l = shown.labels;
    // The header row follows the column order FillResults writes: N in column 0, then X, Y, SDEV,
    // SDEV Y and the two bitmap coordinates.
    const std::string* labels[6] = {&l.x, &l.y, &l.sdev, &l.sdevY, &l.bitmapX, &l.bitmapY};
    controls::Edit* labelEdits[6] = {dtLabelX.get(), dtLabelY.get(), dtLabelSdev.get(),
                                     dtLabelSdevY.get(), dtLabelPX.get(), dtLabelPY.get()};
    for (int i = 0; i < 6; ++i) labelEdits[i]->SetText(*labels[i]);
    grid->SetCells(0, 0, "N");
    for (int i = 0; i < 6; ++i) grid->SetCells(i + 1, 0, *labels[i]);

    const KProgram& p = shown.program;
    chkClipboard->SetChecked(p.copy_clipboard);
    chkScanParams->SetChecked(p.include_parameters);
    chkReal->SetChecked(p.calc_real);
    chkSdev->SetChecked(p.calc_sdev);
    chkSdevY->SetChecked(p.calc_sdevY);
    chkBitmap->SetChecked(p.calc_bitmap);

    // primary_calc indexes the four calculation boxes: 0 real, 1 SDEV, 2 SDEV Y, 3 bitmap. The
    // primary calculation's box is checked even when the record has that calculation off. An index
    // outside 0..3 leaves the boxes as the record set them.
    cmbxPrimary->SetItemIndex(p.primary_calc);
    controls::CheckBox* primaryBoxes[4] = {chkReal.get(), chkSdev.get(), chkSdevY.get(),
                                           chkBitmap.get()};
    if (p.primary_calc >= 0 && p.primary_calc < 4) primaryBoxes[p.primary_calc]->SetChecked(true);

    chkEnableMissingData->SetChecked(p.missing_mode);
    chkInterpolate->SetChecked(p.interpolate);
    chkLastValue->SetChecked(p.last_value);
    dtMissingY->SetText(FloatToStr(p.missing_y));
    dtMissingPY->SetText(FloatToStr(p.missing_py));

    cmbxExecute->SetItemIndex(p.option_scan);
    cmbxOpenImage->SetItemIndex(p.option_image);
    cmbxDataFile->SetItemIndex(p.option_file);
    cmbxPreviewSmall->SetItemIndex(p.option_window);
    cmbxPreviewSheet->SetItemIndex(p.option_sheet);
    chkAutoFix->SetChecked(p.autofix);

    // Cleared unconditionally, not restored to its value on entry.
    Updating = false;
}
