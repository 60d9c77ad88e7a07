// Validation of whole parameter records: every check with its line, repair and verdict, and the
// sequences in which one check's repair meets the next.
#include <unistd.h>

#include <QImage>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>

#include "FormFixture.h"
#include "Picture.h"

namespace {

using FieldList = std::vector<std::pair<std::string, std::string>>;

// A quiet NaN for the rows where a real value must be rejected as not a number.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// A record that passes: a 100 x 80 picture with every mark inside it.
KParameters Sound(const std::string& picturePath) {
    KParameters p;
    // Width 100 and height 80 make the last column 99 and the last row 79, the values that the
    // fixing rows below expect.
    p.image = KImage{picturePath, 100, 80, 6};
    // Origin mark (10, 5), reference mark (90, 70), real values from 0 to 1 on both axes and a
    // scan area from (0, 0) to (99, 79), all inside the picture, so no mark check fires.
    p.coordinates = KCoordinates{10, 5, 90, 70, 0.0, 0.0, 1.0, 1.0, 0, 0, 99, 79};
    // Under the fixture's default desktop, validation writes "." back, as the DecimalSymbolAligned
    // row shows, so the sound record logs no alignment line.
    p.decimal_symbol = ".";
    return p;
}

// The fields of `before` with the named members replaced.
FieldList WithChanges(const KParameters& before, const FieldList& changes) {
    // Built from the record after the row's change, so the change itself never counts as a repair,
    // and every member not named in `changes` must come out of validation untouched.
    FieldList fields = Fields(before);
    for (const auto& [name, value] : changes) {
        // The inner loop does not stop at the first match, so every field with that name takes the
        // value; `found` turns a misspelled member name into a failure instead of a silently
        // weaker expectation.
        bool found = false;
        for (auto& field : fields) {
            if (field.first == name) {
                field.second = value;
                found = true;
            }
        }
        EXPECT_TRUE(found) << "no member " << name;
    }
    return fields;
}

void ExpectFields(const KParameters& rec, const FieldList& expected) {
    // Both lists come from Fields, so they share one order, and only the values are compared
    // position by position, with the member's name in the message.
    const FieldList actual = Fields(rec);
    // Asserted first so that the indexed loop never reads past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_EQ(actual[i].second, expected[i].second) << actual[i].first;
}

// Gives each test an existing but empty file as the picture path, so the file check passes; the
// sound row shows that image checks pass on it.
class ValidationTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        // mkstemp rewrites the trailing XXXXXX in place, so the pattern has to be a writable
        // array, not a string literal.
        char pattern[] = "/tmp/tracimond-validation-XXXXXX";
        const int fd = mkstemp(pattern);
        // Only the file's existence is needed, so the descriptor is closed at once.
        ASSERT_GE(fd, 0);
        ::close(fd);
        picture = pattern;
    }
    void TearDown() override {
        // Removes the file that SetUp created, before the form fixture is torn down.
        std::remove(picture.c_str());
        FormTest::TearDown();
    }
    std::string picture;  // an existing file standing for the picture
};

// One case of the table: a change to the sound record, the two flags passed to ValidateParameters,
// and the exact log text, verdict and repaired members expected from it.
struct Row {
    const char* name;
    std::function<void(KParameters&)> change;
    bool autofix;
    bool imageChecks;
    // The whole text that the validation appends to an emptied ValidationLog; an empty string
    // means that no check wrote a line.
    const char* log;
    // What ValidateParameters returns; a row may repair members and still pass, as with the
    // decimal symbol.
    bool passed;
    FieldList repaired;  // members that the validation changes, with their new values
};

// gtest prints a parameter through a matching PrintTo, so failures show the row's name rather than
// the struct's raw bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class ValidationRows : public ValidationTest, public ::testing::WithParamInterface<Row> {};

// 63 characters, one more than a label may hold: LabelsOf62Pass takes substr(1), 62 characters,
// and passes, while each full one is reset to its default.
const std::string Long63(63, 'L');

// Rows run in isolation, each starting from Sound. A fixed mark goes to the nearest valid pixel, a
// reset one to -1. The negative height row writes only the mark lines, unlike the width row, and
// sdevY is reset without a line.
const Row Rows[] = {
    {"SoundRecordPasses", [](KParameters&) {}, false, true, "", true, {}},
    {"SoundRecordPassesWithAutoFix", [](KParameters&) {}, true, false, "", true, {}},
    // Image checks.
    {"MissingFile", [](KParameters& p) { p.image.file_path = "/no-such-dir/graph.bmp"; }, false, true,
     "File not found: /no-such-dir/graph.bmp\n", false, {{"file_path", "<File missing>"}}},
    {"MissingFileUnseenWithoutImageChecks", [](KParameters& p) { p.image.file_path = "/no-such-dir/graph.bmp"; },
     false, false, "", true, {}},
    {"NegativeWidthUnsetsWidthAndXMarks", [](KParameters& p) { p.image.width = -5; }, true, true,
     "Invalid image width\nX0 reset\nX1 reset\nSX0 reset\nSX1 reset\n", false,
     {{"width", "-1"}, {"img_origin_x", "-1"}, {"img_ref_x", "-1"}, {"start_x", "-1"}, {"end_x", "-1"}}},
    {"NegativeHeightWritesNoLineOfItsOwn", [](KParameters& p) { p.image.height = -5; }, true, true,
     "Y0 reset\nY1 reset\nSY0 reset\nSY1 reset\n", false,
     {{"height", "-1"}, {"img_origin_y", "-1"}, {"img_ref_y", "-1"}, {"start_y", "-1"}, {"end_y", "-1"}}},
    {"PixelFormatAbove8", [](KParameters& p) { p.image.bits_per_pixel = 9; }, false, true,
     "Invalid pixelformat (bpp)\n", false, {{"bits_per_pixel", "-1"}}},
    {"PixelFormatNegative", [](KParameters& p) { p.image.bits_per_pixel = -2; }, false, true,
     "Invalid pixelformat (bpp)\n", false, {{"bits_per_pixel", "-1"}}},
    {"PixelFormat8Passes", [](KParameters& p) { p.image.bits_per_pixel = 8; }, false, true, "", true, {}},
    // Scan options.
    {"ScanWidthEqualToWidthPasses", [](KParameters& p) { p.options.scan_width = 100; }, false, false, "", true, {}},
    {"ScanWidthAboveWidth", [](KParameters& p) { p.options.scan_width = 101; }, false, false,
     "Scan width set to 1\n", false, {{"scan_width", "1"}}},
    {"ScanWidthZero", [](KParameters& p) { p.options.scan_width = 0; }, false, false, "Scan width set to 1\n",
     false, {{"scan_width", "1"}}},
    {"ThresholdMinNegative", [](KParameters& p) { p.options.threshold_min = -1; }, false, false,
     "Threshold min set to 0\n", false, {{"threshold_min", "0"}}},
    {"ThresholdMinAbove255AlsoTestsMaxAgainstTheRepair",
     [](KParameters& p) {
         // The min of 256 is set to 0 before the max is checked, so a max of 10 stands against 0
         // and passes; only the min line appears.
         p.options.threshold_min = 256;
         p.options.threshold_max = 10;
     },
     false, false, "Threshold min set to 0\n", false, {{"threshold_min", "0"}}},
    {"ThresholdMaxAbove255", [](KParameters& p) { p.options.threshold_max = 256; }, false, false,
     "Threshold max set to 128\n", false, {{"threshold_max", "128"}}},
    {"ThresholdMaxBelowMin",
     [](KParameters& p) {
         // A max below the min is replaced by 128, and the min is left as it is.
         p.options.threshold_min = 50;
         p.options.threshold_max = 49;
     },
     false, false, "Threshold max set to 128\n", false, {{"threshold_max", "128"}}},
    {"ThresholdMaxEqualToMinPasses",
     [](KParameters& p) {
         // Equal bounds pass; only a max strictly below the min fires.
         p.options.threshold_min = 50;
         p.options.threshold_max = 50;
     },
     false, false, "", true, {}},
    // Colour windows.
    {"RedWindowReversed",
     [](KParameters& p) {
         // A reversed window disables the filter by setting both bounds to -1, not by swapping
         // them.
         p.options.red_min = 10;
         p.options.red_max = 5;
     },
     false, false, "Red filter disabled\n", false, {{"red_min", "-1"}, {"red_max", "-1"}}},
    {"RedWindowUnsetMinPasses",
     [](KParameters& p) {
         // -1 marks an unset bound, and a window with one bound unset passes.
         p.options.red_min = -1;
         p.options.red_max = 100;
     },
     false, false, "", true, {}},
    {"RedWindowMinAbove255",
     [](KParameters& p) {
         // A min above 255 disables the filter even though the max is unset.
         p.options.red_min = 300;
         p.options.red_max = -1;
     },
     false, false, "Red filter disabled\n", false, {{"red_min", "-1"}, {"red_max", "-1"}}},
    {"GreenWindowMinNegativeOtherThanUnset",
     [](KParameters& p) {
         // -1 is the only negative that means unset; -2 disables the green filter.
         p.options.green_min = -2;
         p.options.green_max = 20;
     },
     false, false, "Green filter disabled\n", false, {{"green_min", "-1"}, {"green_max", "-1"}}},
    {"GreenWindowMaxAbove255",
     [](KParameters& p) {
         // 255 is the highest bound; 256 disables the filter.
         p.options.green_min = 0;
         p.options.green_max = 256;
     },
     false, false, "Green filter disabled\n", false, {{"green_min", "-1"}, {"green_max", "-1"}}},
    {"BlueWindowUnsetMaxPassesWhateverRedHolds",
     [](KParameters& p) {
         // Each colour window is checked on its own: blue, with its max unset, passes, while the
         // reversed red window is disabled.
         p.options.red_min = 10;
         p.options.red_max = 5;
         p.options.blue_min = 10;
         p.options.blue_max = -1;
     },
     false, false, "Red filter disabled\n", false, {{"red_min", "-1"}, {"red_max", "-1"}}},
    {"BlueWindowReversed",
     [](KParameters& p) {
         p.options.blue_min = 10;
         p.options.blue_max = 5;
     },
     false, false, "Blue filter disabled\n", false, {{"blue_min", "-1"}, {"blue_max", "-1"}}},
    {"FullColourWindowsPass",
     [](KParameters& p) {
         // The full range 0 to 255 and a one-value window 7 to 7 both pass.
         p.options.red_min = 0;
         p.options.red_max = 255;
         p.options.green_min = 7;
         p.options.green_max = 7;
     },
     false, false, "", true, {}},
    // Text output.
    {"DecimalSymbolAlignedWithoutFailing", [](KParameters& p) { p.decimal_symbol = ","; }, false, false,
     "Decimal symbol set to: .\n", true, {{"decimal_symbol", "."}}},
    {"DelimiterOf8Passes", [](KParameters& p) { p.delimiter = "12345678"; }, false, false, "", true, {}},
    {"EmptyDelimiterPasses", [](KParameters& p) { p.delimiter = ""; }, false, false, "", true, {}},
    {"DelimiterOf9", [](KParameters& p) { p.delimiter = "123456789"; }, false, false, "Delimiter set to ';'\n",
     false, {{"delimiter", ";"}}},
    // X calibration marks: fail whether fixed or reset.
    {"X0AtLastColumnButOneReset", [](KParameters& p) { p.coordinates.img_origin_x = 99; }, false, false,
     "X0 reset\n", false, {{"img_origin_x", "-1"}}},
    {"X0NegativeFixed", [](KParameters& p) { p.coordinates.img_origin_x = -3; }, true, false, "X0 set to: 0\n",
     false, {{"img_origin_x", "0"}}},
    {"X0LastButTwoPasses", [](KParameters& p) { p.coordinates.img_origin_x = 98; p.coordinates.img_ref_x = 99; },
     false, false, "", true, {}},
    {"X1AtWidthFixed", [](KParameters& p) { p.coordinates.img_ref_x = 100; }, true, false, "X1 set to: 99\n",
     false, {{"img_ref_x", "99"}}},
    {"X1EqualToX0Reset", [](KParameters& p) { p.coordinates.img_ref_x = 10; }, false, false, "X1 reset\n", false,
     {{"img_ref_x", "-1"}}},
    {"X1ZeroPassesAfterX0Reset",
     [](KParameters& p) {
         // A 100-column picture allows X0 only up to 98, leaving a column for X1. X0 = 99 is reset
         // to -1, and X1 = 0 is then checked against that -1, so it passes.
         p.coordinates.img_origin_x = 99;
         p.coordinates.img_ref_x = 0;
     },
     false, false, "X0 reset\n", false, {{"img_origin_x", "-1"}}},
    {"X1NotRightOfFixedX0",
     [](KParameters& p) {
         // With autofix, X0 = 150 becomes 0 first, and X1 = 0 is then not right of the fixed X0,
         // so it is set to the last column, 99.
         p.coordinates.img_origin_x = 150;
         p.coordinates.img_ref_x = 0;
     },
     true, false, "X0 set to: 0\nX1 set to: 99\n", false, {{"img_origin_x", "0"}, {"img_ref_x", "99"}}},
    {"OneColumnPictureResetsXMarksDespiteAutoFix", [](KParameters& p) { p.image.width = 1; }, true, false,
     "X0 reset\nX1 reset\nSX1 reset\n", false, {{"img_origin_x", "-1"}, {"img_ref_x", "-1"}, {"end_x", "-1"}}},
    {"TwoColumnPictureFixesXMarks", [](KParameters& p) { p.image.width = 2; }, true, false,
     "X0 set to: 0\nX1 set to: 1\nSX1 set to: 1\n", false,
     {{"img_origin_x", "0"}, {"img_ref_x", "1"}, {"end_x", "1"}}},
    // Y calibration marks: fail only when reset.
    {"Y0AtLastRowButOneFixedPasses", [](KParameters& p) { p.coordinates.img_origin_y = 79; }, true, false,
     "Y0 set to: 0\n", true, {{"img_origin_y", "0"}}},
    {"Y0AtLastRowButOneReset", [](KParameters& p) { p.coordinates.img_origin_y = 79; }, false, false,
     "Y0 reset\n", false, {{"img_origin_y", "-1"}}},
    {"Y1ZeroFiresEvenAfterY0Reset",
     [](KParameters& p) {
         // Unlike X1 = 0 in X1ZeroPassesAfterX0Reset, Y1 = 0 is reset even though Y0 has just
         // become -1.
         p.coordinates.img_origin_y = 79;
         p.coordinates.img_ref_y = 0;
     },
     false, false, "Y0 reset\nY1 reset\n", false, {{"img_origin_y", "-1"}, {"img_ref_y", "-1"}}},
    {"Y1EqualToY0FixedPasses", [](KParameters& p) { p.coordinates.img_ref_y = 5; }, true, false,
     "Y1 set to: 79\n", true, {{"img_ref_y", "79"}}},
    {"Y1EqualToY0Reset", [](KParameters& p) { p.coordinates.img_ref_y = 5; }, false, false, "Y1 reset\n", false,
     {{"img_ref_y", "-1"}}},
    {"Y1AtHeight", [](KParameters& p) { p.coordinates.img_ref_y = 80; }, true, false, "Y1 set to: 79\n", true,
     {{"img_ref_y", "79"}}},
    {"OneRowPictureResetsYMarksDespiteAutoFix", [](KParameters& p) { p.image.height = 1; }, true, false,
     "Y0 reset\nY1 reset\nSY1 reset\n", false, {{"img_origin_y", "-1"}, {"img_ref_y", "-1"}, {"end_y", "-1"}}},
    // Real calibration values.
    {"RealXEqual",
     [](KParameters& p) {
         // Equal real values on an axis reset both ends to 0 and 1, whatever value they held.
         p.coordinates.real_origin_x = 5;
         p.coordinates.real_ref_x = 5;
     },
     false, false, "RX0 set to 0\nRX1 set to 1\n", false, {{"real_origin_x", "0"}, {"real_ref_x", "1"}}},
    {"RealXNotANumber", [](KParameters& p) { p.coordinates.real_ref_x = NaN; }, false, false,
     "RX0 set to 0\nRX1 set to 1\n", false, {{"real_origin_x", "0"}, {"real_ref_x", "1"}}},
    {"RealYBothNotANumber",
     [](KParameters& p) {
         // NaN on both ends of an axis takes the same reset as equal values.
         p.coordinates.real_origin_y = NaN;
         p.coordinates.real_ref_y = NaN;
     },
     false, false, "RY0 set to 0\nRY1 set to 1\n", false, {{"real_origin_y", "0"}, {"real_ref_y", "1"}}},
    {"RealYEqualNegative",
     [](KParameters& p) {
         // Equality fires for negative values too; -2.5 on both ends is replaced by 0 and 1.
         p.coordinates.real_origin_y = -2.5;
         p.coordinates.real_ref_y = -2.5;
     },
     false, false, "RY0 set to 0\nRY1 set to 1\n", false, {{"real_origin_y", "0"}, {"real_ref_y", "1"}}},
    {"RealReversedPasses",
     [](KParameters& p) {
         // A reversed real axis, 10 to -10, passes; only equal or NaN values fire.
         p.coordinates.real_origin_x = 10;
         p.coordinates.real_ref_x = -10;
     },
     false, false, "", true, {}},
    // Scan area: the X side fails whether fixed or reset, the Y side only when reset.
    {"SX0AtLastColumnPasses", [](KParameters& p) { p.coordinates.start_x = 99; }, false, false, "", true, {}},
    {"SX0AtWidthReset", [](KParameters& p) { p.coordinates.start_x = 100; }, false, false, "SX0 reset\n", false,
     {{"start_x", "-1"}}},
    {"SX0NegativeFixed", [](KParameters& p) { p.coordinates.start_x = -1; }, true, false, "SX0 set to: 0\n",
     false, {{"start_x", "0"}}},
    {"SX1ZeroFires",
     [](KParameters& p) { p.coordinates.end_x = 0; }, false, false, "SX1 reset\n", false, {{"end_x", "-1"}}},
    {"SX1LeftOfSX0Fixed",
     [](KParameters& p) {
         // With autofix, an end left of the start is set to the last column, 99, and the start of
         // 50 is kept.
         p.coordinates.start_x = 50;
         p.coordinates.end_x = 40;
     },
     true, false, "SX1 set to: 99\n", false, {{"end_x", "99"}}},
    {"SY0AboveTopFixedPasses", [](KParameters& p) { p.coordinates.start_y = 80; }, true, false,
     "SY0 set to: 0\n", true, {{"start_y", "0"}}},
    {"SY1AtHeightReset", [](KParameters& p) { p.coordinates.end_y = 80; }, false, false, "SY1 reset\n", false,
     {{"end_y", "-1"}}},
    {"SY1BelowSY0FixedPasses",
     [](KParameters& p) {
         // The same repair on the Y side sets the end to the last row, 79, and the record still
         // passes.
         p.coordinates.start_y = 30;
         p.coordinates.end_y = 20;
     },
     true, false, "SY1 set to: 79\n", true, {{"end_y", "79"}}},
    {"ScanAreaOfOnePixelPasses",
     [](KParameters& p) {
         // A scan end equal to its start passes, unlike X1 equal to X0.
         p.coordinates.start_x = p.coordinates.end_x = 40;
         p.coordinates.start_y = p.coordinates.end_y = 30;
     },
     false, false, "", true, {}},
    // Labels.
    {"LabelsOf62Pass",
     [](KParameters& p) { p.labels = KLabels{Long63.substr(1), Long63.substr(1), "", "", "", ""}; }, false,
     false, "", true, {}},
    {"LabelX", [](KParameters& p) { p.labels.x = Long63; }, false, false, "Label X reseted\n", false,
     {{"x", "X"}}},
    {"LabelY", [](KParameters& p) { p.labels.y = Long63; }, false, false, "Label Y reseted\n", false,
     {{"y", "Y"}}},
    {"LabelSdev", [](KParameters& p) { p.labels.sdev = Long63; }, false, false, "Label SDEV reseted\n", false,
     {{"sdev", "SDEV"}}},
    {"LabelSdevYWritesNoLine", [](KParameters& p) { p.labels.sdevY = Long63; }, false, false, "", false,
     {{"sdevY", "SDEV/Y"}}},
    {"LabelBitmapX", [](KParameters& p) { p.labels.bitmapX = Long63; }, false, false,
     "Label Bitmap X reseted\n", false, {{"bitmapX", "X [px]"}}},
    {"LabelBitmapY", [](KParameters& p) { p.labels.bitmapY = Long63; }, false, false,
     "Label Bitmap Y reseted\n", false, {{"bitmapY", "Y [py]"}}},
    // Program options.
    {"PrimaryCalculationOutOfRange",
     [](KParameters& p) {
         // An out-of-range primary calculation is reset to 0, and calc_real is switched on with
         // it.
         p.program.primary_calc = 7;
         p.program.calc_real = false;
     },
     false, false, "Primary calculation reseted\n", false, {{"primary_calc", "0"}, {"calc_real", "1"}}},
    {"PrimaryCalculationNegative", [](KParameters& p) { p.program.primary_calc = -1; }, false, false,
     "Primary calculation reseted\n", false, {{"primary_calc", "0"}, {"calc_real", "1"}}},
    {"InterpolateAndLastValueClearedMissingModeKept",
     [](KParameters& p) {
         // Interpolation and last value together are both cleared; missing_mode, still off, is not
         // in the repairs.
         p.program.interpolate = true;
         p.program.last_value = true;
     },
     false, false, "Interpolation and last value option cleared\n", false,
     {{"interpolate", "0"}, {"last_value", "0"}}},
    {"InterpolateWithoutMissingMode", [](KParameters& p) { p.program.interpolate = true; }, false, false,
     "Missing data mode enabled\n", false, {{"missing_mode", "1"}}},
    {"LastValueWithoutMissingMode", [](KParameters& p) { p.program.last_value = true; }, false, false,
     "Missing data mode enabled\n", false, {{"missing_mode", "1"}}},
    {"LastValueWithMissingModePasses",
     [](KParameters& p) {
         // Last value with missing mode on passes, so the missing mode line needs last value or
         // interpolation without it.
         p.program.last_value = true;
         p.program.missing_mode = true;
     },
     false, false, "", true, {}},
    {"MissingBitmapYNegativeMissingYKept",
     [](KParameters& p) {
         // Only the bitmap value is checked: missing_py -3 becomes 0 while missing_y -3 stays.
         p.program.missing_py = -3;
         p.program.missing_y = -3;
     },
     false, false, "Missing Bitmap Y set to 0\n", false, {{"missing_py", "0"}}},
    {"MissingBitmapYNotANumber", [](KParameters& p) { p.program.missing_py = NaN; }, false, false,
     "Missing Bitmap Y set to 0\n", false, {{"missing_py", "0"}}},
    {"ExecuteBehavior", [](KParameters& p) { p.program.option_scan = 4; }, false, false,
     "Execute behavior reseted\n", false, {{"option_scan", "1"}}},
    {"OpenImageBehavior", [](KParameters& p) { p.program.option_image = 2; }, false, false,
     "Open image behavior reseted\n", false, {{"option_image", "1"}}},
    {"OpenDataBehavior", [](KParameters& p) { p.program.option_file = -1; }, false, false,
     "Open data behavior reseted\n", false, {{"option_file", "0"}}},
    {"PreviewWindowBehavior", [](KParameters& p) { p.program.option_window = 4; }, false, false,
     "Preview window behavior reseted\n", false, {{"option_window", "2"}}},
    {"PreviewSheetBehaviorLeavesTheOthers", [](KParameters& p) { p.program.option_sheet = 9; }, false, false,
     "Preview sheet behavior reseted\n", false, {{"option_sheet", "0"}}},
    {"HighestBehaviorsPass",
     [](KParameters& p) {
         // The highest accepted value of each behaviour option; each out-of-range value is reset
         // to its own default, as the rows above show.
         p.program.option_scan = 3;
         p.program.option_image = 1;
         p.program.option_file = 1;
         p.program.option_window = 3;
         p.program.option_sheet = 3;
     },
     false, false, "", true, {}},
    // A size from a damaged file must not overflow the range checks.
    {"LowestWidthAndHeight",
     [](KParameters& p) {
         // Without image checks, the INT_MIN sizes themselves stay; every mark is reset, autofix
         // notwithstanding, with no room to fix into, and INT_MAX origins must be rejected without
         // overflow in the range arithmetic.
         p.image.width = INT_MIN;
         p.image.height = INT_MIN;
         p.coordinates.img_origin_x = INT_MAX;
         p.coordinates.img_origin_y = INT_MAX;
     },
     true, false, "X0 reset\nX1 reset\nY0 reset\nY1 reset\nSX0 reset\nSX1 reset\nSY0 reset\nSY1 reset\n", false,
     {{"img_origin_x", "-1"}, {"img_origin_y", "-1"}, {"img_ref_x", "-1"}, {"img_ref_y", "-1"},
      {"start_x", "-1"}, {"start_y", "-1"}, {"end_x", "-1"}, {"end_y", "-1"}}},
};

TEST_P(ValidationRows, WritesItsLinesRepairsAndDecides) {
    // Each row starts from a fresh sound record on its own temporary picture file.
    const Row& row = GetParam();
    KParameters rec = Sound(picture);
    row.change(rec);
    // The expected fields are taken after the row's change but before validation, so only the
    // members listed in `repaired` may differ afterwards.
    const FieldList expected = WithChanges(rec, row.repaired);
    // ValidateParameters appends to the log, as UnmarkedRecordIsFixedOnceThenPasses shows, so the
    // log is emptied first for the row's text to be compared whole.
    form->ValidationLog.clear();
    EXPECT_EQ(form->ValidateParameters(rec, row.autofix, row.imageChecks), row.passed);
    EXPECT_EQ(form->ValidationLog, row.log);
    ExpectFields(rec, expected);
}

// gtest builds each case's name from the returned string, so every row name must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, ValidationRows, ::testing::ValuesIn(Rows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace

// A passing record with image checks leaves the picture shown; each failing image check, even with
// autofix, clears both ImageShown and the image's visibility.
TEST_F(ValidationTest, FailedImageChecksHideThePicture) {
    form->ImageShown = true;
    form->mgImage->SetVisible(true);
    KParameters rec = Sound(picture);
    EXPECT_TRUE(form->ValidateParameters(rec, false, true));
    EXPECT_TRUE(form->ImageShown);
    EXPECT_TRUE(form->mgImage->Visible());

    for (auto change : std::vector<std::function<void(KParameters&)>>{
             [](KParameters& p) { p.image.file_path = "/no-such-dir/graph.bmp"; },
             [](KParameters& p) { p.image.height = -1; },
             [](KParameters& p) { p.image.bits_per_pixel = 12; }}) {
        // Set again on each pass, because the previous failing change has just cleared them.
        form->ImageShown = true;
        form->mgImage->SetVisible(true);
        rec = Sound(picture);
        change(rec);
        EXPECT_FALSE(form->ValidateParameters(rec, true, true));
        EXPECT_FALSE(form->ImageShown);
        EXPECT_FALSE(form->mgImage->Visible());
    }
}

// A default mark set is fixed into the picture with autofix and fails once, since the X marks fail
// whether fixed or reset; the repaired record then passes with an empty log.
TEST_F(ValidationTest, UnmarkedRecordIsFixedOnceThenPasses) {
    KParameters rec = Sound(picture);
    rec.coordinates = KCoordinates{};
    // The earlier text stays at the head of the log, showing that validation appends its lines.
    form->ValidationLog = "earlier\n";
    EXPECT_FALSE(form->ValidateParameters(rec, true, false));
    EXPECT_EQ(form->ValidationLog,
              "earlier\nX0 set to: 0\nX1 set to: 99\nY0 set to: 0\nY1 set to: 79\n"
              "SX0 set to: 0\nSX1 set to: 99\nSY0 set to: 0\nSY1 set to: 79\n");
    const KCoordinates& c = rec.coordinates;
    // Compared as one vector, so a failure shows all eight marks at once.
    EXPECT_EQ((std::vector<int>{c.img_origin_x, c.img_ref_x, c.img_origin_y, c.img_ref_y, c.start_x, c.end_x,
                                c.start_y, c.end_y}),
              (std::vector<int>{0, 99, 0, 79, 0, 99, 0, 79}));

    form->ValidationLog.clear();
    EXPECT_TRUE(form->ValidateParameters(rec, true, false));
    EXPECT_EQ(form->ValidationLog, "");
}

// With a width and height of 0 or -1, every mark is reset despite autofix, and a second pass on
// the repaired record fails in the same way: reset marks never become valid.
TEST_F(ValidationTest, WithoutAPictureEveryMarkIsResetAndEveryValidationFails) {
    for (int size : {0, -1}) {
        KParameters rec = Sound(picture);
        rec.image.width = rec.image.height = size;
        for (int pass = 0; pass < 2; ++pass) {
            form->ValidationLog.clear();
            EXPECT_FALSE(form->ValidateParameters(rec, true, false));
            // The scan width of 1 needs no picture.
            EXPECT_EQ(form->ValidationLog,
                      "X0 reset\nX1 reset\nY0 reset\nY1 reset\nSX0 reset\nSX1 reset\nSY0 reset\nSY1 reset\n")
                << size << " pass " << pass;
            EXPECT_EQ(rec.options.scan_width, 1);
        }
    }
}

// The repair of 128 is still below the min of 200, which validation leaves alone, so every pass
// fires and fails again with the same line.
TEST_F(ValidationTest, ThresholdMaxRepairBelowMinFiresAgainNextTime) {
    KParameters rec = Sound(picture);
    rec.options.threshold_min = 200;
    rec.options.threshold_max = 150;
    for (int pass = 0; pass < 2; ++pass) {
        form->ValidationLog.clear();
        EXPECT_FALSE(form->ValidateParameters(rec, true, false));
        EXPECT_EQ(form->ValidationLog, "Threshold max set to 128\n");
        EXPECT_EQ(rec.options.threshold_min, 200);
        EXPECT_EQ(rec.options.threshold_max, 128);
    }
}

TEST_F(ValidationTest, DecimalSymbolIsReadAfreshOnEveryValidation) {
    KParameters rec = Sound(picture);
    // The desktop's symbol is read on each validation and written into the record, and the
    // alignment logs a line but never fails the record.
    desktop.Decimal = ",";
    EXPECT_TRUE(form->ValidateParameters(rec, false, false));
    EXPECT_EQ(form->ValidationLog, "Decimal symbol set to: ,\n");
    EXPECT_EQ(rec.decimal_symbol, ",");

    desktop.Decimal = "";
    // Even an empty symbol from the desktop is copied; the log was not cleared, so both lines are
    // there.
    EXPECT_TRUE(form->ValidateParameters(rec, false, false));
    EXPECT_EQ(form->ValidationLog, "Decimal symbol set to: ,\nDecimal symbol set to: \n");
    EXPECT_EQ(rec.decimal_symbol, "");
    EXPECT_EQ(form->DecimalSymbol, ".");  // the symbol read at construction stays
}

// Every group of checks fails at once without autofix, so the log shows the order in which
// ValidateParameters runs its checks.
TEST_F(ValidationTest, LinesFollowTheOrderOfTheChecks) {
    KParameters rec = Sound(picture);
    rec.image.file_path = "/no-such-dir/a.bmp";
    rec.image.bits_per_pixel = 10;
    rec.options.scan_width = 500;
    rec.options.threshold_min = -4;
    rec.options.threshold_max = 300;
    rec.options.red_min = 5;
    rec.options.red_max = 4;
    rec.options.green_min = 5;
    rec.options.green_max = 4;
    rec.options.blue_min = 5;
    rec.options.blue_max = 4;
    rec.decimal_symbol = ",";
    rec.delimiter = "---------";
    // Scan area and marks all unset, and real values 2 and 3 equal on each axis, so both real
    // pairs fire.
    rec.coordinates = KCoordinates{-1, -1, -1, -1, 2, 3, 2, 3, -1, -1, -1, -1};
    // All six labels too long, yet the log has only five label lines, since sdevY resets without
    // one.
    rec.labels = KLabels{Long63, Long63, Long63, Long63, Long63, Long63};
    rec.program.primary_calc = 4;
    rec.program.interpolate = true;
    rec.program.last_value = true;
    rec.program.missing_py = -1;
    rec.program.option_scan = rec.program.option_image = rec.program.option_file = rec.program.option_window =
        rec.program.option_sheet = -1;
    // Image checks are on here, so the missing file and the pixel format are reported first.
    EXPECT_FALSE(form->ValidateParameters(rec, false, true));
    EXPECT_EQ(form->ValidationLog,
              "File not found: /no-such-dir/a.bmp\n"
              "Invalid pixelformat (bpp)\n"
              "Scan width set to 1\n"
              "Threshold min set to 0\n"
              "Threshold max set to 128\n"
              "Red filter disabled\n"
              "Green filter disabled\n"
              "Blue filter disabled\n"
              "Decimal symbol set to: .\n"
              "Delimiter set to ';'\n"
              "X0 reset\n"
              "X1 reset\n"
              "Y0 reset\n"
              "Y1 reset\n"
              "RX0 set to 0\n"
              "RX1 set to 1\n"
              "RY0 set to 0\n"
              "RY1 set to 1\n"
              "SX0 reset\n"
              "SX1 reset\n"
              "SY0 reset\n"
              "SY1 reset\n"
              "Label X reseted\n"
              "Label Y reseted\n"
              "Label SDEV reseted\n"
              "Label Bitmap X reseted\n"
              "Label Bitmap Y reseted\n"
              "Primary calculation reseted\n"
              "Interpolation and last value option cleared\n"
              "Missing Bitmap Y set to 0\n"
              "Execute behavior reseted\n"
              "Open image behavior reseted\n"
              "Open data behavior reseted\n"
              "Preview window behavior reseted\n"
              "Preview sheet behavior reseted\n");

    // Everything repaired: the next validation has nothing to say but the unset marks.
    form->ValidationLog.clear();
    // Without image checks, the file path placeholder and the pixel format of -1 set by the first
    // pass are not looked at; the -1 marks still fail.
    EXPECT_FALSE(form->ValidateParameters(rec, false, false));
    EXPECT_EQ(form->ValidationLog,
              "X0 reset\nX1 reset\nY0 reset\nY1 reset\nSX0 reset\nSX1 reset\nSY0 reset\nSY1 reset\n");
}

// The Validate command on the working record.
class ValidateCommand : public ValidationTest {
protected:
    // A 100 x 80 picture on show, as Open Image leaves it, with the record's marks unset.
    void ShowPicture() {
        // The form must be on screen for the marker shapes to be placed; the picture is white and
        // the bits per pixel differ from Sound.
        Show();
        QImage image(100, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        form->mgImage->SetPicture(picture::Picture::FromImage(image));
        form->ImageShown = true;
        form->Parameters.image = KImage{picture, 100, 80, 7};
    }
};

// The Validate button runs the validation on form->Parameters with its autofix option, reports the
// verdict in the status bar and a box, and writes the repaired record back to the edits and the
// markers.
TEST_F(ValidateCommand, FailureIsReportedAndTheRepairedRecordShown) {
    ShowPicture();
    form->Parameters.program.autofix = true;
    // The command clears this earlier text itself: afterwards the log holds only the new lines.
    form->ValidationLog = "from an earlier validation\n";
    form->StatusBar->SetSimpleText("");
    form->btnValidate->Click();

    EXPECT_FALSE(form->ValidationPassed);
    // Updating is false again once the command has written the repaired values into the edits.
    EXPECT_FALSE(form->Updating);
    EXPECT_EQ(form->StatusBar->SimpleText(), "Validation: FAIL");
    const std::string log = "X0 set to: 0\nX1 set to: 99\nY0 set to: 0\nY1 set to: 79\n"
                            "SX0 set to: 0\nSX1 set to: 99\nSY0 set to: 0\nSY1 set to: 79\n";
    EXPECT_EQ(form->ValidationLog, log);
    // A failure opens exactly one message box carrying the log text.
    ASSERT_EQ(desktop.Boxes.size(), 1u);
    EXPECT_EQ(desktop.Boxes[0].Text, log);
    EXPECT_EQ(desktop.Boxes[0].Caption, "Validation Failure");
    EXPECT_EQ(desktop.Boxes[0].Kind, 0);

    // The repaired marks in the edits, the marker copy and the marker lines.
    EXPECT_EQ((std::vector<std::string>{form->dtX0->Text(), form->dtX1->Text(), form->dtY0->Text(),
                                        form->dtY1->Text(), form->dtSX0->Text(), form->dtSX1->Text(),
                                        form->dtSY0->Text(), form->dtSY1->Text()}),
              (std::vector<std::string>{"0", "99", "0", "79", "0", "99", "0", "79"}));
    // The expected record is the shown one with its whole coordinate block replaced, so the real
    // values and scan area must also match Sound's.
    ExpectFields(form->Parameters, [&] {
        KParameters expected = form->Parameters;
        expected.coordinates = KCoordinates{0, 0, 99, 79, 0.0, 0.0, 1.0, 1.0, 0, 0, 99, 79};
        return Fields(expected);
    }());
    // MarkerShadow takes the repaired marks as well.
    EXPECT_EQ(form->MarkerShadow.img_ref_x, 99);
    EXPECT_EQ(form->MarkerShadow.end_y, 79);
    EXPECT_TRUE(form->shpXref->Visible());
    // Marker shapes are moved to the repaired pixel positions through the form's bitmap-to-screen
    // mapping.
    EXPECT_EQ(form->shpXref->Left(), form->BitmapToScreenX(99));
    EXPECT_EQ(form->shpYref->Top(), form->BitmapToScreenY(79));
    EXPECT_FALSE(form->AreaFree);

    // The repaired record now passes.
    form->btnValidate->Click();
    EXPECT_TRUE(form->ValidationPassed);
    EXPECT_EQ(form->StatusBar->SimpleText(), "Validation: PASS");
    EXPECT_EQ(form->ValidationLog, "");
    EXPECT_EQ(desktop.Boxes.size(), 1u);
}

TEST_F(ValidateCommand, PassWithRepairsShowsNoBoxButTheRepairs) {
    ShowPicture();
    // Y0 = 79 leaves no row for Y1 in an 80-row picture; autofix moves it to 0, and a Y fix does
    // not fail.
    form->Parameters.coordinates = KCoordinates{10, 79, 90, 70, 0.0, 0.0, 1.0, 1.0, 0, 0, 99, 79};
    form->Parameters.program.autofix = true;
    form->btnValidate->Click();
    EXPECT_TRUE(form->ValidationPassed);
    EXPECT_EQ(form->StatusBar->SimpleText(), "Validation: PASS");
    EXPECT_EQ(form->ValidationLog, "Y0 set to: 0\n");
    // A pass opens no box even though the log holds a repair line.
    EXPECT_TRUE(desktop.Boxes.empty());
    EXPECT_EQ(form->dtY0->Text(), "0");
    EXPECT_EQ(form->MarkerShadow.img_origin_y, 0);
}

TEST_F(ValidateCommand, FailureWithoutALineShowsAnEmptyBox) {
    // No picture is shown; the one fault is the 63-character sdevY label.
    form->Parameters.image = KImage{"", 100, 80, 6};
    form->Parameters.coordinates = KCoordinates{10, 5, 90, 70, 0.0, 0.0, 1.0, 1.0, 0, 0, 99, 79};
    form->Parameters.labels.sdevY = std::string(63, 'L');
    form->btnValidate->Click();
    EXPECT_FALSE(form->ValidationPassed);
    EXPECT_EQ(form->StatusBar->SimpleText(), "Validation: FAIL");
    ASSERT_EQ(desktop.Boxes.size(), 1u);
    // The sdevY reset writes no line, so the failure box opens with an empty text.
    EXPECT_EQ(desktop.Boxes[0].Text, "");
    // The label's default is written back to its edit.
    EXPECT_EQ(form->dtLabelSdevY->Text(), "SDEV/Y");
}

TEST_F(ValidateCommand, WithoutAutoFixTheMarksAreResetAndCleared) {
    ShowPicture();
    // Without autofix, X0 = 150 is outside the 100-column picture and is reset to -1.
    form->Parameters.coordinates = KCoordinates{150, 5, 90, 70, 0.0, 0.0, 1.0, 1.0, 0, 0, 99, 79};
    form->dtX0->SetText("150");
    form->btnValidate->Click();
    EXPECT_FALSE(form->ValidationPassed);
    EXPECT_EQ(form->ValidationLog, "X0 reset\n");
    // A reset mark clears its edit rather than showing -1, and its marker shape is hidden.
    EXPECT_EQ(form->dtX0->Text(), "");
    EXPECT_EQ(form->Parameters.coordinates.img_origin_x, -1);
    EXPECT_EQ(form->MarkerShadow.img_origin_x, -1);
    EXPECT_FALSE(form->shpOrefx->Visible());
}
