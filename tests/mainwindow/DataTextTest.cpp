// The data text: groups, labels, delimiters, the parameter block and the Calculated column,
// and which record each part is read from.
#include "OutputFixture.h"

namespace {

// One layout of the data text: which column groups the engine reports, the switches read when the
// text is built, and the exact text expected.
struct TextCase {
    const char* name;
    ScanGroups groups;
    bool missingMode;
    bool header;
    bool parameters;
    std::string delimiter;
    char separator;
    int points;            // the first points of ThreePoints
    std::string expected;  // after the parameter block when `parameters`
};

// The Calculated column follows Y only when the real X and Y group is on: SdevGroupsLongDelimiter
// sets missing mode yet shows none. The last row never ends in a line break. An empty delimiter
// runs the columns together.
const TextCase kTextCases[] = {
    {"RealOnlySemicolon", {true, false, false, false}, false, false, false, ";", '.', 3,
     "0.5;-1.25\r\n1;7\r\n1.5;1E-5"},
    {"RealAndBitmapWithCalculated", {true, false, false, true}, true, true, false, ";", '.', 3,
     "X;Y;Calculated;X [px];Y [px]\r\n0.5;-1.25;0;3;12\r\n1;7;1;5;0\r\n1.5;1E-5;0;-4;-7"},
    {"EveryGroupEmptyDelimiter", {true, true, true, true}, false, true, false, "", '.', 3,
     "XYSDEVSDEV/YX [px]Y [px]\r\n0.5-1.250.125-0.1312\r\n170050\r\n1.51E-52200000-4-7"},
    {"SdevGroupsLongDelimiter", {false, true, true, false}, true, true, false, " ,; ", '.', 3,
     "SDEV ,; SDEV/Y\r\n0.125 ,; -0.1\r\n0 ,; 0\r\n2 ,; 200000"},
    {"ParametersWithoutHeader", {false, false, false, true}, false, false, true, "\t", '.', 3,
     "3\t12\r\n5\t0\r\n-4\t-7"},
    {"CommaSeparator", {true, true, false, false}, true, true, false, ";", ',', 3,
     "X;Y;Calculated;SDEV\r\n0,5;-1,25;0;0,125\r\n1;7;1;0\r\n1,5;1E-5;0;2"},
    {"OnePointHasNoLineEnd", {true, false, false, false}, false, false, false, ";", '.', 1,
     "0.5;-1.25"},
    {"OnePointWithHeader", {false, false, false, true}, false, true, false, ";", '.', 1,
     "X [px];Y [px]\r\n3;12"},
};

}  // namespace

class DataText : public OutputTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(DataText, Layout) {
    const TextCase& c = GetParam();
    DecimalScope decimal(c.separator);
    std::vector<KDataPoint> points = ThreePoints();
    // Keeps the first points of the three-point sample, so a one-point case checks the text with
    // no line end.
    points.resize(static_cast<std::size_t>(c.points));
    GiveEngine(points, c.groups);
    form->Parameters.delimiter = ";";
    // The parameter block is captured here with ";" as the delimiter. Later switch changes must
    // not alter it.
    TakeSnapshot();
    const std::string block = form->ParameterText;
    // The block ends in a blank line, which separates it from the data.
    ASSERT_EQ(block.substr(block.size() - 4), "\r\n\r\n");

    form->Parameters.delimiter = c.delimiter;
    form->Parameters.program.missing_mode = c.missingMode;
    form->Parameters.firstline_labels = c.header;
    form->Parameters.program.include_parameters = c.parameters;
    form->StatusBar->SetSimpleText("before");
    std::string text;
    form->BuildDataText(text, "Nothing here");
    EXPECT_EQ(text, (c.parameters ? block : std::string()) + c.expected);
    // A text that holds data leaves the status line untouched.
    EXPECT_EQ(Status(), "before");
}

// Each case's name becomes its test name, so names must be valid identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, DataText, ::testing::ValuesIn(kTextCases),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST_F(OutputTest, DataTextReadsTheSwitchesNowAndTheLabelsOfTheScan) {
    GiveEngine(ThreePoints(), ScanGroups{true, false, false, false});
    form->Parameters.delimiter = ";";
    form->Parameters.program.missing_mode = false;
    TakeSnapshot();

    // After the scan: new labels, delimiter, and missing mode switched on.
    form->Parameters.labels.x = "Time";
    form->Parameters.labels.y = "Volt";
    form->Parameters.delimiter = "|";
    form->Parameters.program.missing_mode = true;
    form->Parameters.firstline_labels = true;
    form->Parameters.program.include_parameters = true;
    std::string text;
    form->BuildDataText(text, "unused");

    const std::string& block = form->ParameterText;
    ASSERT_EQ(text.compare(0, block.size(), block), 0);
    // The block still holds the delimiter in force at the snapshot, even though "|" is set now.
    EXPECT_NE(block.find("\r\ndelimiter;;\r\n"), std::string::npos) << "the block keeps the scan's delimiter";
    // The header shows X and Y, not Time and Volt, so labels come from the scan. The delimiter and
    // Calculated column follow the switches in force now.
    EXPECT_EQ(text.substr(block.size()), "X|Y|Calculated\r\n0.5|-1.25|0\r\n1|7|1\r\n1.5|1E-5|0");
}

TEST_F(OutputTest, DataTextWithNothingToOutputIsEmpty) {
    struct Case {
        const char* name;
        bool engine;
        std::vector<KDataPoint> points;
        ScanGroups groups;
        bool unscanned;  // count -1: no buffer yet
        const char* status;
    };
    const ScanGroups none{false, false, false, false};
    for (const Case& c : {Case{"no engine", false, {}, {}, false, "before"},
                          Case{"never scanned", true, {}, {}, true, "Nothing here"},
                          Case{"no points", true, {}, {}, false, "Nothing here"},
                          Case{"no group", true, ThreePoints(), none, false, "Nothing here"}}) {
        SCOPED_TRACE(c.name);
        form->Engine.reset();
        form->HasEngine = false;
        if (c.engine) GiveEngine(c.points, c.groups);
        // A count of -1 means the engine has never scanned.
        if (c.unscanned) form->Engine->count = -1;
        form->Parameters.program.include_parameters = true;
        form->Parameters.firstline_labels = true;
        form->ParameterText = "block\r\n\r\n";
        form->StatusBar->SetSimpleText("before");
        std::string text;
        form->BuildDataText(text, "Nothing here");
        EXPECT_EQ(text, "");
        // With no engine the status is left as it was. Every other empty case shows the given
        // message.
        EXPECT_EQ(Status(), c.status);
    }
}
