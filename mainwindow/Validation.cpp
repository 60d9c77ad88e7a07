// Checking a whole parameter record before it is used, repairing in place every value that a
// check rejects, and the Validate command.
#include <cmath>
#include <string>

#include "NumberText.h"
#include "uTracimond2.h"

namespace {

// A colour window is broken when a set bound (not -1) lies outside 0..255 or the upper bound
// lies below the lower one; a channel with one bound unset is simply off.
bool ColourWindowBroken(int min, int max) {
    return (min != -1 && (min < 0 || min > 255)) || (max != -1 && (max < min || max > 255));
}

// Two real values that cannot span a calibration: equal, or either not a number.
bool NoSpan(double a, double b) { return std::isnan(a) || std::isnan(b) || a == b; }

}  // namespace

bool TfrmTracimond::ValidateParameters(KParameters& rec, bool autofix, bool imageChecks) {
    bool passed = true;
    auto note = [this](const std::string& line) { ValidationLog += line + "\n"; };

    KImage& image = rec.image;
    if (imageChecks) {
        bool imageBroken = false;
        if (!desktop_.FileExists(image.file_path)) {
            note("File not found: " + image.file_path);
            image.file_path = "<File missing>";
            imageBroken = true;
        }
        if (image.width < 0) {
            note("Invalid image width");
            image.width = -1;
            imageBroken = true;
        }
        if (image.height < 0) {
            image.height = -1;
            imageBroken = true;
        }
        if (image.bits_per_pixel < 0 || image.bits_per_pixel > 8) {
            note("Invalid pixelformat (bpp)");
            image.bits_per_pixel = -1;
            imageBroken = true;
        }
        if (imageBroken) {
            passed = false;
            mgImage->SetVisible(false);
            ImageShown = false;
        }
    }

    // The record's own picture size, as the image checks left it. Held wide so that W - 1 and
    // H - 1 cannot overflow for any size a scan file may hold.
    const long long W = image.width;
    const long long H = image.height;

    KOptions& o = rec.options;
    if (o.scan_width != 1 && (o.scan_width < 1 || o.scan_width > W)) {
        note("Scan width set to 1");
        o.scan_width = 1;
        passed = false;
    }
    if (o.threshold_min < 0 || o.threshold_min > 255) {
        note("Threshold min set to 0");
        o.threshold_min = 0;
        passed = false;
    }
    if (o.threshold_max < o.threshold_min || o.threshold_max > 255) {
        note("Threshold max set to 128");
        o.threshold_max = 128;
        passed = false;
    }
    struct Window {
        int& min;
        int& max;
        const char* line;
    };
    for (const Window& w : {Window{o.red_min, o.red_max, "Red filter disabled"},
                            Window{o.green_min, o.green_max, "Green filter disabled"},
                            Window{o.blue_min, o.blue_max, "Blue filter disabled"}}) {
        if (ColourWindowBroken(w.min, w.max)) {
            note(w.line);
            w.min = -1;
            w.max = -1;
            passed = false;
        }
    }

    // Aligning the symbol with the regional settings is no failure.
    const std::string symbol = ReadDecimalSymbol();
    if (rec.decimal_symbol != symbol) {
        note("Decimal symbol set to: " + symbol);
        rec.decimal_symbol = symbol;
    }
    if (rec.delimiter.size() > MaxDelimiterLength) {
        note("Delimiter set to ';'");
        rec.delimiter = ";";
        passed = false;
    }

    // A rejected mark gets a usable value when auto-fix may use the picture along its axis, and
    // is unset otherwise. A fixed X mark still fails (the user must check it); a fixed Y mark
    // does not.
    const bool fixX = autofix && W >= 2;
    const bool fixY = autofix && H >= 2;
    auto repairMark = [&](int& mark, const char* name, long long fixed, bool fix, bool fixFails) {
        if (fix) {
            mark = static_cast<int>(fixed);
            note(std::string(name) + " set to: " + IntToStr(mark));
            if (fixFails) passed = false;
        } else {
            mark = -1;
            note(std::string(name) + " reset");
            passed = false;
        }
    };

    KCoordinates& c = rec.coordinates;
    if (c.img_origin_x < 0 || c.img_origin_x >= W - 1) repairMark(c.img_origin_x, "X0", 0, fixX, true);
    if (c.img_ref_x < 0 || c.img_ref_x >= W || c.img_ref_x <= c.img_origin_x)
        repairMark(c.img_ref_x, "X1", W - 1, fixX, true);
    if (c.img_origin_y < 0 || c.img_origin_y >= H - 1) repairMark(c.img_origin_y, "Y0", 0, fixY, false);
    if (c.img_ref_y < 1 || c.img_ref_y >= H || c.img_ref_y <= c.img_origin_y)
        repairMark(c.img_ref_y, "Y1", H - 1, fixY, false);

    // Real values that span no calibration become 0 and 1, with a line for each.
    auto repairSpan = [&](double& origin, double& reference, const std::string& axis) {
        if (!NoSpan(origin, reference)) return;
        note(axis + "0 set to 0");
        note(axis + "1 set to 1");
        origin = 0.0;
        reference = 1.0;
        passed = false;
    };
    repairSpan(c.real_origin_x, c.real_ref_x, "RX");
    repairSpan(c.real_origin_y, c.real_ref_y, "RY");

    if (c.start_x < 0 || c.start_x >= W) repairMark(c.start_x, "SX0", 0, fixX, true);
    if (c.end_x < 1 || c.end_x >= W || c.end_x < c.start_x) repairMark(c.end_x, "SX1", W - 1, fixX, true);
    if (c.start_y < 0 || c.start_y >= H) repairMark(c.start_y, "SY0", 0, fixY, false);
    if (c.end_y < 1 || c.end_y >= H || c.end_y < c.start_y) repairMark(c.end_y, "SY1", H - 1, fixY, false);

    // Labels too long for their edits: they can only come from a scan file. The SDEV/Y label
    // is reset without a line of its own.
    struct Label {
        std::string& text;
        const char* fixed;
        const char* line;
    };
    KLabels& l = rec.labels;
    for (const Label& label : {Label{l.x, "X", "Label X reseted"}, Label{l.y, "Y", "Label Y reseted"},
                               Label{l.sdev, "SDEV", "Label SDEV reseted"},
                               Label{l.sdevY, "SDEV/Y", nullptr},
                               Label{l.bitmapX, "X [px]", "Label Bitmap X reseted"},
                               Label{l.bitmapY, "Y [py]", "Label Bitmap Y reseted"}}) {
        if (label.text.size() > MaxLabelLength) {
            if (label.line) note(label.line);
            label.text = label.fixed;
            passed = false;
        }
    }

    KProgram& g = rec.program;
    if (g.primary_calc < 0 || g.primary_calc > 3) {
        note("Primary calculation reseted");
        g.primary_calc = 0;
        g.calc_real = true;
        passed = false;
    }
    if (g.interpolate && g.last_value) {
        note("Interpolation and last value option cleared");
        g.interpolate = false;
        g.last_value = false;
        passed = false;
    }
    if ((g.interpolate || g.last_value) && !g.missing_mode) {
        note("Missing data mode enabled");
        g.missing_mode = true;
        passed = false;
    }
    if (!(g.missing_py >= 0.0)) {  // also catches a value that is not a number
        note("Missing Bitmap Y set to 0");
        g.missing_py = 0.0;
        passed = false;
    }

    struct Choice {
        int& index;
        int last;
        int fixed;
        const char* line;
    };
    for (const Choice& choice : {Choice{g.option_scan, 3, 1, "Execute behavior reseted"},
                                 Choice{g.option_image, 1, 1, "Open image behavior reseted"},
                                 Choice{g.option_file, 1, 0, "Open data behavior reseted"},
                                 Choice{g.option_window, 3, 2, "Preview window behavior reseted"},
                                 Choice{g.option_sheet, 3, 0, "Preview sheet behavior reseted"}}) {
        if (choice.index < 0 || choice.index > choice.last) {
            note(choice.line);
            choice.index = choice.fixed;
            passed = false;
        }
    }
    return passed;
}

void TfrmTracimond::btnValidateClick() {
    Updating = true;
    ValidationLog.clear();
    ValidationPassed = ValidateParameters(Parameters, Parameters.program.autofix, false);
    ShowParameters(Parameters);  // clears Updating
    if (ValidationPassed) {
        StatusBar->SetSimpleText("Validation: PASS");
    } else {
        StatusBar->SetSimpleText("Validation: FAIL");
        desktop_.MessageBox(ValidationLog, "Validation Failure", desktop::MB_NONE);
    }
    SyncMarkersFromParameters();
    FormResize();
    Updating = false;
}
