/*
 * Checks the text Tracimond::CreateXMLDocument writes against the reference document, edited line
 * by line. The fixture sets the engine as before any scan; SetPoints fills the point buffer and
 * the scan_calc switches as a scan would, while SetSwitches changes the record's switches, and the
 * tests show that the rows follow the former and the program block the latter. Further tests pin
 * number formatting under the process separator, unescaped texts, indentation by xml_level and how
 * the line helpers bound that level.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "ScanFileTestSupport.h"
#include "Tracimo.h"

namespace {

// An engine holding the default record and no buffer, as before the first scan.
class WriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reference root carries this version as its attribute; count -1 and an empty buffer
        // are the state before any scan.
        engine.version = "2.1.1";
        engine.param = DefaultRecord();
        engine.count = -1;
        engine.points.clear();
    }

    // Gives the engine points as a scan with these switches would leave them.
    void SetPoints(const std::vector<KDataPoint>& points, bool real, bool sdev, bool sdevY,
                   bool bitmap) {
        engine.points = points;
        // Capacity, count and points_allocated agree with the vector, so the buffer looks fully
        // used.
        engine.capacity = static_cast<int>(points.size());
        engine.count = static_cast<int>(points.size());
        engine.points_allocated = true;
        // These scan_calc switches decide what the rows hold; the param switches set by
        // SetSwitches go to the program block.
        engine.scan_calc_real = real;
        engine.scan_calc_sdev = sdev;
        engine.scan_calc_sdevY = sdevY;
        engine.scan_calc_bitmap = bitmap;
    }

    void SetSwitches(bool real, bool sdev, bool sdevY, bool bitmap) {
        engine.param.program.calc_real = real;
        engine.param.program.calc_sdev = sdev;
        engine.param.program.calc_sdevY = sdevY;
        engine.param.program.calc_bitmap = bitmap;
    }

    // The nine lines of one row, as the element table gives them.
    static std::vector<std::string> RowLines(const std::string& x, const std::string& y,
                                             const std::string& missing, const std::string& sdev,
                                             const std::string& sdevY, const std::string& px,
                                             const std::string& py) {
        // Four and six blanks, since rows sit at level two under the root and data, and their
        // leaves at level three.
        return {"    <row>",
                "      <x>" + x + "</x>",
                "      <y>" + y + "</y>",
                "      <missingPoint>" + missing + "</missingPoint>",
                "      <sdev>" + sdev + "</sdev>",
                "      <sdevY>" + sdevY + "</sdevY>",
                "      <px>" + px + "</px>",
                "      <py>" + py + "</py>",
                "    </row>"};
    }

    // The default document with these rows inside its data section.
    static std::vector<std::string> WithRows(std::vector<std::string> lines,
                                             const std::vector<std::vector<std::string>>& rows) {
        auto at = lines.end() - 2;  // before "  </data>"
        // insert returns the first inserted line; stepping past the row puts the next row after
        // it, keeping the given order.
        for (const auto& row : rows) at = lines.insert(at, row.begin(), row.end()) + static_cast<long>(row.size());
        return lines;
    }

    static int CountLines(const std::string& text) {
        int lines = 0;
        // Counts CR LF pairs, one per line since every line ends in one; the search resumes two
        // bytes on so a pair is never counted twice.
        for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
        return lines;
    }


    Tracimond engine;
};

TEST_F(WriterTest, DefaultRecordBeforeAnyScanIsTheReferenceDocument) {
    const std::string doc = engine.CreateXMLDocument();
    EXPECT_EQ(doc, JoinLines(DefaultDocumentLines()));
    EXPECT_EQ(CountLines(doc), 80);
    // Every open tag is matched by a close, so the level is back at 0 once the document is done.
    EXPECT_EQ(engine.xml_level, 0);
}

TEST_F(WriterTest, ScanWithoutPointsWritesAnEmptyDataSection) {
    // A scan that left no points still writes the data section empty, as before any scan.
    SetPoints({}, true, false, false, false);
    EXPECT_EQ(engine.CreateXMLDocument(), JoinLines(DefaultDocumentLines()));
}

TEST_F(WriterTest, PointsWithAllGroupsAreWrittenRowByRow) {
    SetSwitches(true, true, true, true);
    SetPoints({KDataPoint{0.5, -12.25, false, 1E-5, 0.125, 10, 20},
               KDataPoint{1234567.5, 1E15, true, 0, 123456789012345678.0, -3, 0}},
              true, true, true, true);

    std::vector<std::string> expected = DefaultDocumentLines();
    ReplaceLine(expected, "    <calc_sdev>0</calc_sdev>", "    <calc_sdev>1</calc_sdev>");
    ReplaceLine(expected, "    <calc_sdevY>0</calc_sdevY>", "    <calc_sdevY>1</calc_sdevY>");
    ReplaceLine(expected, "    <calc_bitmap>0</calc_bitmap>", "    <calc_bitmap>1</calc_bitmap>");
    // The expected text fixes the formatting: 1E-5 and 1E15 in exponent form, 1234567.5 written
    // out, 123456789012345678 rounded to 15 significant digits as 1.23456789012346E17, and
    // missingPoint as 0 or 1.
    expected = WithRows(expected, {RowLines("0.5", "-12.25", "0", "1E-5", "0.125", "10", "20"),
                                   RowLines("1234567.5", "1E15", "1", "0", "1.23456789012346E17", "-3", "0")});

    const std::string doc = engine.CreateXMLDocument();
    EXPECT_EQ(doc, JoinLines(expected));
    // Two rows of nine lines each on top of the 80.
    EXPECT_EQ(CountLines(doc), 80 + 2 * 9);
    EXPECT_EQ(engine.xml_level, 0);
}

struct RowCase {
    const char* name;
    bool real, sdev, sdevY, bitmap;
    std::vector<std::string> row;  // x, y, missingPoint, sdev, sdevY, px, py
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }


class WriterRowTest : public WriterTest, public ::testing::WithParamInterface<RowCase> {};

// A group the scan did not compute is "-1" in every row; missingPoint is always the point's own.
TEST_P(WriterRowTest, GroupsNotComputedAreMinusOne) {
    const RowCase& c = GetParam();
    SetSwitches(c.real, c.sdev, c.sdevY, c.bitmap);
    // missingPoint is true, so it reads 1 in every case whatever switches are off.
    SetPoints({KDataPoint{2.5, 3.25, true, 0.75, 0.5, 7, 8}}, c.real, c.sdev, c.sdevY, c.bitmap);
    const auto& r = c.row;
    const auto expected = RowLines(r[0], r[1], r[2], r[3], r[4], r[5], r[6]);
    const std::string doc = engine.CreateXMLDocument();
    EXPECT_NE(doc.find(JoinLines(expected)), std::string::npos) << doc;
    // The 80 reference lines plus one row of nine.
    EXPECT_EQ(CountLines(doc), 89);
}

// sdevY off while bitmap is on shows each group is switched on its own, with px and py sharing the
// bitmap switch.
INSTANTIATE_TEST_SUITE_P(
    Switches, WriterRowTest,
    ::testing::Values(
        RowCase{"RealOff", false, true, true, true, {"-1", "-1", "1", "0.75", "0.5", "7", "8"}},
        RowCase{"BitmapOnSdevYOff", true, true, false, true, {"2.5", "3.25", "1", "0.75", "-1", "7", "8"}},
        RowCase{"RealOnly", true, false, false, false, {"2.5", "3.25", "1", "-1", "-1", "-1", "-1"}},
        RowCase{"NoneComputed", false, false, false, false, {"-1", "-1", "1", "-1", "-1", "-1", "-1"}}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST_F(WriterTest, ProgramBlockCarriesTheSwitchesAsHeld) {
    SetSwitches(true, false, false, true);
    const std::string doc = engine.CreateXMLDocument();
    EXPECT_NE(doc.find("\r\n    <calc_bitmap>1</calc_bitmap>\r\n"), std::string::npos);
    EXPECT_NE(doc.find("\r\n    <calc_sdevY>0</calc_sdevY>\r\n"), std::string::npos);
}

// After a scan the switches may change (a preview hands the engine a new record): the rows
// still tell what the scan computed, while the program block tells the new switches.
TEST_F(WriterTest, RowsFollowTheLastScanWhenTheSwitchesChangedSince) {
    // The scan computed only real and sdevY; the switches then set the opposite mix, so a row
    // following the switches would show the wrong groups as -1.
    SetPoints({KDataPoint{2.5, 3.25, false, 0.75, 0.5, 7, 8}}, true, false, true, false);
    SetSwitches(false, true, false, true);
    const std::string doc = engine.CreateXMLDocument();
    EXPECT_NE(doc.find(JoinLines(RowLines("2.5", "3.25", "0", "-1", "0.5", "-1", "-1"))), std::string::npos)
        << doc;
    EXPECT_NE(doc.find("    <calc_real>0</calc_real>\r\n    <calc_sdev>1</calc_sdev>\r\n"), std::string::npos);
}

TEST_F(WriterTest, RealsUseTheProcessDecimalSeparator) {
    // Under the comma, reals with a fraction show a comma, while missing_py 12 and real_origin_x 0
    // are written with no separator at all.
    DecimalSeparatorGuard comma(',');
    engine.param.coordinates.real_ref_y = 0.5;
    engine.param.program.missing_py = 12;
    engine.param.program.missing_y = -1.25;
    SetPoints({KDataPoint{0.5, 1, false, 0, 0, 0, 0}}, true, false, false, false);
    const std::string doc = engine.CreateXMLDocument();
    EXPECT_NE(doc.find("<real_ref_y>0,5</real_ref_y>"), std::string::npos);
    EXPECT_NE(doc.find("<missing_py>12</missing_py>"), std::string::npos);
    EXPECT_NE(doc.find("<missing_y>-1,25</missing_y>"), std::string::npos);
    EXPECT_NE(doc.find("<x>0,5</x>"), std::string::npos);
    EXPECT_NE(doc.find("<real_origin_x>0</real_origin_x>"), std::string::npos);
}

TEST_F(WriterTest, TextsAreWrittenUnescapedAndEmptyTextsStayEmpty) {
    engine.param.labels.x = "a<b&c\"d";
    engine.param.delimiter = "";
    // Built with an explicit length so the embedded NUL is kept in the three-byte path.
    engine.param.image.file_path = std::string("p\0\xFF", 3);
    engine.version = "";
    const std::string doc = engine.CreateXMLDocument();
    EXPECT_NE(doc.find("\r\n    <x>a<b&c\"d</x>\r\n"), std::string::npos);
    EXPECT_NE(doc.find("\r\n    <delimiter></delimiter>\r\n"), std::string::npos);
    EXPECT_NE(doc.find(std::string("\r\n      <file_path>p") + '\0' + "\xFF</file_path>\r\n"), std::string::npos);
    // The declaration line with its CR LF takes the first 45 bytes, so the root line starts at 45;
    // its first 23 bytes run to the CR after the empty version attribute.
    EXPECT_EQ(doc.compare(45, 23, "<Tracimond version=\"\">\r"), 0);
}

TEST_F(WriterTest, OnlyTheDeclarationAndTheRootStartAtTheMargin) {
    SetPoints({KDataPoint{1, 2, false, 0, 0, 3, 4}}, true, true, true, true);
    const std::string doc = engine.CreateXMLDocument();
    int atMargin = 0;
    for (std::size_t start = 0; start < doc.size();) {
        const std::size_t end = doc.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "the last line has no CR LF";
        if (doc[start] != ' ') ++atMargin;
        start = end + 2;
    }
    // The declaration, the root's open tag and its close.
    EXPECT_EQ(atMargin, 3);
    // The document ends with the root's close and a CR LF, 14 bytes in all.
    EXPECT_EQ(doc.substr(doc.size() - 14), "</Tracimond>\r\n");
}

TEST_F(WriterTest, WritingTwiceGivesTheSameTextWhateverTheLevelBefore) {
    SetPoints({KDataPoint{1, 2, false, 0, 0, 3, 4}}, true, false, false, true);
    // A stray level left in the engine must not shift the indentation: both documents match and
    // the declaration still starts at the margin.
    engine.xml_level = 7;
    const std::string first = engine.CreateXMLDocument();
    const std::string second = engine.CreateXMLDocument();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.compare(0, 45, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"), 0);
}

// A count beyond the buffer must not read past it.
TEST_F(WriterTest, CountBeyondTheBufferWritesOnlyTheBuffer) {
    SetPoints({KDataPoint{1, 2, false, 0, 0, 3, 4}}, true, false, false, false);
    // The count says five but the buffer holds one point, so one row of nine lines is written, 80
    // + 9.
    engine.count = 5;
    EXPECT_EQ(CountLines(engine.CreateXMLDocument()), 89);
}

TEST_F(WriterTest, LineHelpersIndentTwoBlanksPerLevelAndClampTheLevel) {
    engine.xml_level = 0;
    // XMLOpenTag indents at the current level and then raises it, XMLElement indents without
    // changing it, and XMLCloseTag lowers the level first and indents at the new one, never below
    // 0.
    EXPECT_EQ(engine.XMLOpenTag("a"), "<a>\r\n");
    EXPECT_EQ(engine.xml_level, 1);
    EXPECT_EQ(engine.XMLElement("b", "v"), "  <b>v</b>\r\n");
    EXPECT_EQ(engine.XMLElement("b", ""), "  <b></b>\r\n");
    EXPECT_EQ(engine.xml_level, 1);
    EXPECT_EQ(engine.XMLCloseTag("a"), "</a>\r\n");
    EXPECT_EQ(engine.xml_level, 0);
    EXPECT_EQ(engine.XMLCloseTag("a"), "</a>\r\n");
    EXPECT_EQ(engine.xml_level, 0);

    engine.xml_level = 4;
    EXPECT_EQ(engine.XMLElement("c", "1"), "        <c>1</c>\r\n");
    // At 255 an open indents 510 blanks and leaves the level at 255; a close then lowers it to 254
    // and indents 508.
    engine.xml_level = 255;
    EXPECT_EQ(engine.XMLOpenTag("d"), std::string(510, ' ') + "<d>\r\n");
    EXPECT_EQ(engine.xml_level, 255);
    EXPECT_EQ(engine.XMLCloseTag("d"), std::string(508, ' ') + "</d>\r\n");
    EXPECT_EQ(engine.xml_level, 254);
}

// The level is a public field: whatever it holds, stepping it must not overflow.
TEST_F(WriterTest, LineHelpersStepALevelOutsideTheRangeSafely) {
    // Closing from INT_MIN ends at level 0 with no indent; closing from 300 lowers it to 299 and
    // indents 598, so a close does not pull the level down to 255.
    engine.xml_level = INT_MIN;
    EXPECT_EQ(engine.XMLCloseTag("a"), "</a>\r\n");
    EXPECT_EQ(engine.xml_level, 0);
    engine.xml_level = 300;
    EXPECT_EQ(engine.XMLCloseTag("c"), std::string(598, ' ') + "</c>\r\n");
    EXPECT_EQ(engine.xml_level, 299);
}

}  // namespace
