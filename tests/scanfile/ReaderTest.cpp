/*
 * Checks how KXMLParser turns a parsed scan file into a KParameters record. Each test edits the
 * reference document as text, parses a copy and calls GetParameters with a current record whose
 * members all differ from the file's, so every member shows whether it came from the file or from
 * current. The cases cover the switches that keep the picture or the options from current, the
 * conversion of each kind of value, the swap of the file's decimal symbol for the caller's, and
 * what a failed read leaves in the output.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KXMLParser.h"
#include "ScanFileTestSupport.h"

namespace {

// A parsed reference document, edited before the parse, read into a record.
class ReaderTest : public ::testing::Test {
protected:
    // The reference leaves the path empty and the width at -1; filling both lets the first test
    // tell file values from defaults, and DistinctRecord as current makes any value taken from
    // current stand apart.
    void SetUp() override {
        text = JoinLines(DefaultDocumentLines());
        ReplaceOnce(text, "<file_path></file_path>", "<file_path>C:\\a.bmp</file_path>");
        ReplaceOnce(text, "<width>-1</width>", "<width>640</width>");
        current = DistinctRecord();
    }

    // Replaces the text between the first <name> and the next </name>, so a name that also occurs
    // earlier picks the earlier element; "x", for example, hits the label x, the only <x> while
    // the data section is empty.
    void SetLeaf(const std::string& name, const std::string& value) {
        const std::string open = "<" + name + ">";
        const std::size_t at = text.find(open);
        ASSERT_NE(at, std::string::npos) << name;
        const std::size_t start = at + open.size();
        text.replace(start, text.find("</" + name + ">", start) - start, value);
    }

    // Parses the text and reads it; the parse must succeed.
    bool Read(bool imageFromFile = true, bool keepOptions = false, const std::string& decimal = ".") {
        // Parse gets a copy so text stays as edited for a later Read and for the failure message.
        std::string copy = text;
        EXPECT_TRUE(parser.Parse(copy)) << text;
        // out is the fixture's own record and is not reset between two Read calls in one test.
        return parser.GetParameters(out, current, imageFromFile, keepOptions, decimal);
    }

    std::string text;
    KXMLParser parser;
    KParameters current;
    KParameters out;
};

TEST_F(ReaderTest, ReferenceDocumentGivesTheDefaultRecord) {
    ASSERT_TRUE(Read());
    KParameters expected = DefaultRecord();
    expected.version = "2.1.1";
    expected.image.file_path = "C:\\a.bmp";
    expected.image.width = 640;
    ExpectSameRecord(expected, out);
    // A point in the file and a point from the caller leave the swap off.
    EXPECT_FALSE(parser.convertReal);
    EXPECT_EQ(parser.decimalSymbol, ".");
}

TEST_F(ReaderTest, PictureFromCurrentLeavesTheFileValuesUnconverted) {
    // A width that is not a number shows the image block is skipped: the read succeeds only while
    // the picture comes from current.
    SetLeaf("width", "wide");
    ASSERT_TRUE(Read(false));
    EXPECT_EQ(out.image.file_path, current.image.file_path);
    EXPECT_EQ(out.image.width, current.image.width);
    EXPECT_EQ(out.image.height, current.image.height);
    EXPECT_EQ(out.image.bits_per_pixel, current.image.bits_per_pixel);
    EXPECT_EQ(out.options.threshold_max, 128);  // the rest still comes from the file
    // The same text with the picture taken from the file fails on that width.
    EXPECT_FALSE(Read(true));
}

TEST_F(ReaderTest, KeptOptionsLeaveTheFileValuesUnconverted) {
    // Neither edit reads as a number; the read succeeds only because the options come from
    // current.
    SetLeaf("option_scan", "x");
    SetLeaf("autofix", "?");
    ASSERT_TRUE(Read(true, true));
    EXPECT_EQ(out.program.option_scan, current.program.option_scan);
    EXPECT_EQ(out.program.option_image, current.program.option_image);
    EXPECT_EQ(out.program.option_file, current.program.option_file);
    EXPECT_EQ(out.program.option_window, current.program.option_window);
    EXPECT_EQ(out.program.option_sheet, current.program.option_sheet);
    EXPECT_EQ(out.program.autofix, current.program.autofix);
    EXPECT_EQ(out.program.calc_real, true);  // the other switches still come from the file
    // Reading the options from the file then fails on those edits.
    EXPECT_FALSE(Read(true, false));
}

TEST_F(ReaderTest, OptionsFromTheFileWhenNotKept) {
    SetLeaf("option_window", "3");
    SetLeaf("autofix", "1");
    ASSERT_TRUE(Read(true, false));
    EXPECT_EQ(out.program.option_window, 3);
    EXPECT_TRUE(out.program.autofix);
}

// One edit of a single leaf: its element, the text put there, whether GetParameters must succeed,
// and a check of the converted member.
struct ConversionCase {
    const char* name;
    const char* element;
    const char* value;
    bool ok;
    std::function<bool(const KParameters&)> check;  // only looked at when ok
};

// Lets gtest name a failing case by its name instead of printing its bytes.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }


class ReaderConversionTest : public ReaderTest, public ::testing::WithParamInterface<ConversionCase> {};

// Every case starts from the fixture's document with one leaf changed, so a failure comes from
// that leaf alone.
TEST_P(ReaderConversionTest, ConvertsOrFails) {
    const ConversionCase& c = GetParam();
    SetLeaf(c.element, c.value);
    ASSERT_EQ(Read(), c.ok);
    if (c.ok) {
        EXPECT_TRUE(c.check(out));
    }
}

// The forms set the reader's rules: integers allow leading blanks but no trailing ones, no
// fraction and no exponent; flags accept any integer, nonzero being on; whole reals take only
// integers; texts keep their blanks; any number left empty fails while an empty text reads as
// empty.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReaderConversionTest,
    ::testing::Values(
        ConversionCase{"NegativeInt", "threshold_min", "-12", true, [](const KParameters& p) { return p.options.threshold_min == -12; }},
        ConversionCase{"OutOfRangeIntReadAsIs", "bits_per_pixel", "12", true, [](const KParameters& p) { return p.image.bits_per_pixel == 12; }},
        ConversionCase{"BlankBeforeIntDigits", "scan_width", " 5", true, [](const KParameters& p) { return p.options.scan_width == 5; }},
        ConversionCase{"BlankAfterIntDigits", "scan_width", "5 ", false, nullptr},
        ConversionCase{"TabAfterIntDigits", "height", "5\t", false, nullptr},
        ConversionCase{"LineBreakAfterIntDigits", "height", "5\r\n", false, nullptr},
        ConversionCase{"IntWithFraction", "red_min", "1.5", false, nullptr},
        ConversionCase{"IntWithExponent", "red_min", "1E2", false, nullptr},
        ConversionCase{"IntWithLetters", "width", "64o", false, nullptr},
        ConversionCase{"FlagTwoIsOn", "inverse", "2", true, [](const KParameters& p) { return p.options.inverse; }},
        ConversionCase{"FlagMinusOneIsOn", "weighted_x", "-1", true, [](const KParameters& p) { return p.options.weighted_x; }},
        ConversionCase{"FlagZeroIsOff", "weighted_y", "0", true, [](const KParameters& p) { return !p.options.weighted_y; }},
        ConversionCase{"FlagNotANumber", "firstline_labels", "yes", false, nullptr},
        // The limit of one character keeps only the blank.
        ConversionCase{"OneCharFlagWithBlankBefore", "calc_sdev", " 1", false, nullptr},
        ConversionCase{"EightCharFlagWithBlankBefore", "firstline_labels", " 1", true, [](const KParameters& p) { return p.firstline_labels; }},
        ConversionCase{"WholeRealAsInteger", "missing_py", "12", true, [](const KParameters& p) { return p.program.missing_py == 12.0; }},
        ConversionCase{"WholeRealWithFraction", "missing_py", "12.5", false, nullptr},
        ConversionCase{"WholeRealWithExponent", "missing_py", "1E2", false, nullptr},
        ConversionCase{"Real", "real_origin_x", "-0.125", true, [](const KParameters& p) { return p.coordinates.real_origin_x == -0.125; }},
        ConversionCase{"RealWithExponent", "missing_y", "2.5E-7", true, [](const KParameters& p) { return p.program.missing_y == 2.5E-7; }},
        ConversionCase{"RealNotANumber", "real_ref_x", "one", false, nullptr},
        ConversionCase{"TextsAsTheyStand", "delimiter", " \t", true, [](const KParameters& p) { return p.delimiter == " \t"; }},
        ConversionCase{"LabelCutByTheParser", "bitmapY", "Y-pixels-long", true, [](const KParameters& p) { return p.labels.bitmapY == "Y-pixels"; }},
        ConversionCase{"EmptyDelimiter", "delimiter", "", true, [](const KParameters& p) { return p.delimiter.empty(); }},
        ConversionCase{"EmptyLabel", "sdevY", "", true, [](const KParameters& p) { return p.labels.sdevY.empty(); }},
        ConversionCase{"EmptyInt", "scan_width", "", false, nullptr},
        ConversionCase{"EmptyFlag", "inverse", "", false, nullptr},
        ConversionCase{"EmptyReal", "real_ref_y", "", false, nullptr},
        ConversionCase{"EmptyWholeReal", "missing_py", "", false, nullptr},
        ConversionCase{"PrimaryCalc", "primary_calc", "3", true, [](const KParameters& p) { return p.program.primary_calc == 3; }}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

TEST_F(ReaderTest, VersionComesFromTheRootWhateverItSays) {
    ReplaceOnce(text, "version=\"2.1.1\"", "version=\"not a version\"");
    ASSERT_TRUE(Read());
    EXPECT_EQ(out.version, "not a version");
}

// A file written under a comma states its symbol: its reals read right under a point.
TEST_F(ReaderTest, FileSymbolIsSwappedForTheCallersInTheFiveRealsOnly) {
    // With the file symbol "," and the caller's ".", "-0,25" reads -0.25, while the label "a,b"
    // and the record's own decimal_symbol stay as written.
    SetLeaf("decimal_symbol", ",");
    SetLeaf("real_ref_y", "2,5");
    SetLeaf("real_origin_x", "-0,25");
    SetLeaf("missing_y", "1,75");
    SetLeaf("x", "a,b");
    ASSERT_TRUE(Read(true, false, "."));
    EXPECT_EQ(out.coordinates.real_ref_y, 2.5);
    EXPECT_EQ(out.coordinates.real_origin_x, -0.25);
    EXPECT_EQ(out.program.missing_y, 1.75);
    EXPECT_EQ(out.labels.x, "a,b");
    EXPECT_EQ(out.decimal_symbol, ",");
    EXPECT_FALSE(parser.convertReal);
}

// Symbols of any other length stand for the point; an empty one would read 0,5 as 5.
TEST_F(ReaderTest, DecimalOfOtherLengthThanOneIsThePoint) {
    SetLeaf("decimal_symbol", ",");
    SetLeaf("real_ref_y", "0,5");
    // Each of these caller symbols is taken as ".", so "0,5" from the comma file reads 0.5 every
    // time.
    for (const std::string decimal : {"", "..", ",."}) {
        ASSERT_TRUE(Read(true, false, decimal)) << decimal;
        EXPECT_EQ(out.coordinates.real_ref_y, 0.5) << decimal;
        EXPECT_EQ(parser.decimalSymbol, ".");
    }
}

TEST_F(ReaderTest, RealWithAnotherSymbolThanTheFilesFails) {
    // The process separator is the comma for this test only and is put back when the guard leaves
    // scope.
    DecimalSeparatorGuard comma(',');
    SetLeaf("decimal_symbol", ",");
    SetLeaf("real_ref_y", "2.5");
    // With file and caller both on the comma, "2.5" is refused while "2,5" reads 2.5.
    EXPECT_FALSE(Read(true, false, ","));
    SetLeaf("real_ref_y", "2,5");
    ASSERT_TRUE(Read(true, false, ","));
    EXPECT_EQ(out.coordinates.real_ref_y, 2.5);
}

// The calibration and scan area arrive all together or not at all.
TEST_F(ReaderTest, FailureLeavesTheCoordinatesWholeAndStopsAtTheFailingValue) {
    // out starts as current, so a member that GetParameters does not reach or does not store still
    // equals current.
    out = current;
    SetLeaf("img_origin_x", "3");
    // end_y comes after img_origin_x, so the valid 3 read before the failure must not reach out.
    SetLeaf("end_y", "bad");
    // This sdev is the label, read after the coordinates; the failure must stop the read before
    // it.
    SetLeaf("sdev", "new");
    EXPECT_FALSE(Read());
    EXPECT_EQ(out.coordinates.img_origin_x, current.coordinates.img_origin_x);
    EXPECT_EQ(out.coordinates.real_ref_x, current.coordinates.real_ref_x);
    EXPECT_EQ(out.coordinates.end_x, current.coordinates.end_x);
    EXPECT_EQ(out.image.width, 640);                 // stored before the failure
    EXPECT_EQ(out.delimiter, ";");                   // read before the coordinates
    EXPECT_EQ(out.labels.sdev, current.labels.sdev);  // never reached
}

// With the file's symbol "1", a swap left on would turn the width 10 into ".0".
TEST_F(ReaderTest, EveryCallStartsWithTheSwapOff) {
    // The reference gives real_ref_x and real_ref_y as 1, which a swap of the symbol 1 would
    // change; setting both to 2 leaves the width as the only value holding that symbol.
    SetLeaf("decimal_symbol", "1");
    SetLeaf("width", "10");
    SetLeaf("real_ref_x", "2");
    SetLeaf("real_ref_y", "2");
    std::string copy = text;
    ASSERT_TRUE(parser.Parse(copy));
    // The flag is set by hand, so GetParameters has to clear it itself before reading.
    parser.convertReal = true;
    ASSERT_TRUE(parser.GetParameters(out, current, true, false, "."));
    EXPECT_EQ(out.image.width, 10);
}

TEST_F(ReaderTest, ReadingTwiceGivesTheSameRecord) {
    SetLeaf("real_ref_y", "0.3");
    ASSERT_TRUE(Read());
    const KParameters first = out;
    // Clearing out makes the second record come from the parse alone, not from what the first read
    // left.
    out = KParameters();
    ASSERT_TRUE(parser.GetParameters(out, current, true, false, "."));
    ExpectSameRecord(first, out);
}

}  // namespace
