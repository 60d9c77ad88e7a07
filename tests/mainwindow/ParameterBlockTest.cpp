// The parameter block: every line of a record that differs from the defaults, with both
// decimal separators, and the delimiter in all its forms.
#include <algorithm>

#include "OutputFixture.h"

namespace {

// One expected line of the block: its key, and its value as written with a point or with a comma
// as the decimal separator.
struct BlockLine {
    const char* key;
    const char* withPoint;
    const char* withComma;
};

// EveryMemberChanged with the red window off, a semicolon and a third as the Y reference.
KParameters BlockRecord() {
    // Turning the red window off writes -1 into both red fields. A third as the Y reference yields
    // a value that prints as 15 significant digits.
    KParameters p = EveryMemberChanged();
    p.options.red_min = -1;
    p.options.red_max = -1;
    p.coordinates.real_ref_y = 1.0 / 3.0;
    p.delimiter = ";";
    return p;
}

// The 57 lines in the order the block writes them. Only the real-valued fields differ between the
// two columns; "1E-5" reads the same in both.
const BlockLine kExpected[57] = {
    {"file_path", "/data/graphs/curve.bmp", "/data/graphs/curve.bmp"},
    {"width", "640", "640"},
    {"height", "480", "480"},
    {"bits_per_pixel", "6", "6"},
    {"scan_width", "7", "7"},
    {"threshold_min", "12", "12"},
    {"threshold_max", "200", "200"},
    {"red_min", "-1", "-1"},
    {"red_max", "-1", "-1"},
    {"green_min", "30", "30"},
    {"green_max", "40", "40"},
    {"blue_min", "50", "50"},
    {"blue_max", "60", "60"},
    {"rgb_threshold_mode", "1", "1"},
    {"filter_outside", "1", "1"},
    {"inverse", "1", "1"},
    {"weighted_x", "1", "1"},
    {"weighted_y", "0", "0"},
    {"img_origin_x", "3", "3"},
    {"img_origin_y", "4", "4"},
    {"img_ref_x", "300", "300"},
    {"img_ref_y", "400", "400"},
    {"real_origin_x", "-2.5", "-2,5"},
    {"real_origin_y", "1E-5", "1E-5"},
    {"real_ref_x", "1234.5", "1234,5"},
    {"real_ref_y", "0.333333333333333", "0,333333333333333"},
    {"start_x", "10", "10"},
    {"start_y", "11", "11"},
    {"end_x", "500", "500"},
    {"end_y", "401", "401"},
    {"decimal_symbol", ",", ","},
    {"delimiter", ";", ";"},
    {"firstline_labels", "1", "1"},
    {"x", "Time", "Time"},
    {"y", "Volt", "Volt"},
    {"sdev", "Dev", "Dev"},
    {"sdevY", "Dev/V", "Dev/V"},
    {"bitmapX", "col", "col"},
    {"bitmapY", "row", "row"},
    {"copy_clipboard", "0", "0"},
    {"include_parameters", "1", "1"},
    {"calc_real", "0", "0"},
    {"calc_sdev", "1", "1"},
    {"calc_sdevY", "1", "1"},
    {"calc_bitmap", "1", "1"},
    {"primary_calc", "2", "2"},
    {"missing_mode", "1", "1"},
    {"interpolate", "1", "1"},
    {"last_value", "0", "0"},
    {"missing_y", "-3.75", "-3,75"},
    {"missing_py", "17", "17"},
    {"option_scan", "3", "3"},
    {"option_image", "0", "0"},
    {"option_file", "0", "0"},
    {"option_window", "3", "3"},
    {"option_sheet", "2", "2"},
    {"autofix", "1", "1"},
};

// Joins each key and value with ";", the delimiter BlockRecord sets, ends each line with CRLF, and
// adds one empty line to close the block.
std::string ExpectedBlock(bool comma) {
    std::string text;
    for (const BlockLine& line : kExpected)
        text += std::string(line.key) + ";" + (comma ? line.withComma : line.withPoint) + "\r\n";
    return text + "\r\n";
}

// Counts CRLF pairs. The search resumes two characters past each match, so no pair is counted
// twice.
std::size_t LineEnds(const std::string& text) {
    std::size_t n = 0;
    for (std::size_t i = text.find("\r\n"); i != std::string::npos; i = text.find("\r\n", i + 2)) ++n;
    return n;
}

}  // namespace

// The parameter is the process decimal separator, '.' or ','.
class ParameterBlock : public OutputTest, public ::testing::WithParamInterface<char> {};

TEST_P(ParameterBlock, EveryLineInOrderWithTheUsersSeparator) {
    const bool comma = GetParam() == ',';
    // Sets the separator for this test only; the scope sets it back to '.' on exit.
    DecimalScope decimal(GetParam());
    form->Parameters = BlockRecord();
    // The record's own decimal symbol is a comma in both runs: the separator is the user's.
    ASSERT_EQ(form->Parameters.decimal_symbol, ",");
    std::string text = "before";
    form->BuildParameterText(text);
    EXPECT_EQ(text, "before" + ExpectedBlock(comma));
    // 57 parameter lines plus the closing empty line make 58 line ends.
    EXPECT_EQ(LineEnds(text), 58u);
}

INSTANTIATE_TEST_SUITE_P(Separators, ParameterBlock, ::testing::Values('.', ','));

TEST_F(OutputTest, ParameterBlockWritesTheDelimiterUnchanged) {
    struct Case {
        std::string delimiter;
        std::string scanWidthLine;
        std::string delimiterLine;
    };
    // An empty delimiter joins key and value with nothing between them. A delimiter of several
    // characters is written exactly as given.
    for (const Case& c : {Case{"", "scan_width1\r\n", "delimiter\r\n"},
                          Case{";", "scan_width;1\r\n", "delimiter;;\r\n"},
                          Case{"\t|\t", "scan_width\t|\t1\r\n", "delimiter\t|\t\t|\t\r\n"}}) {
        SCOPED_TRACE("delimiter \"" + c.delimiter + "\"");
        form->Parameters = KParameters{};
        form->Parameters.delimiter = c.delimiter;
        // The label holds the delimiter and a CRLF, and neither is escaped or quoted in the
        // output.
        form->Parameters.labels.x = "a" + c.delimiter + "b\r\nc";  // written as it stands
        std::string text;
        form->BuildParameterText(text);
        EXPECT_NE(text.find("\r\n" + c.scanWidthLine), std::string::npos);
        EXPECT_NE(text.find("\r\n" + c.delimiterLine), std::string::npos);
        EXPECT_NE(text.find("\r\nx" + c.delimiter + "a" + c.delimiter + "b\r\nc\r\n"), std::string::npos);
        // The block must end with "autofix", the delimiter, "0" and two CRLFs: 7 + 1 + 4 = 12
        // characters plus the delimiter's length. With ";" that is 13 characters from the end.
        EXPECT_EQ(text.rfind("autofix" + c.delimiter + "0\r\n\r\n"), text.size() - 12 - c.delimiter.size());
        // The 58 line ends of an ordinary block, plus the one inside the label.
        EXPECT_EQ(LineEnds(text), 59u) << "58 and the one inside the label";
    }
}
