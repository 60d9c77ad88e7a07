/*
 * Writes records with the Tracimond engine, parses the text with KXMLParser and expects the same
 * record back. Each round trip may write under one process decimal separator and read under
 * another, and the record's decimal_symbol names the one used for writing. Further cases add data
 * rows, texts at their limits and empty texts.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KXMLParser.h"
#include "ScanFileTestSupport.h"
#include "Tracimo.h"

namespace {

// Writes the record with the engine, parses the document and reads it back.
// With points, the data section holds rows of every group, which the reader never sees.
KParameters RoundTrip(const KParameters& record, char writtenUnder, char readUnder, bool* ok,
                      int points = 0) {
    std::string doc;
    {
        // This guard lives only for the writing block, so the separator is back to its old value
        // before the reading guard is set.
        DecimalSeparatorGuard separator(writtenUnder);
        Tracimond engine;
        engine.version = "2.1.1";
        engine.param = record;
        // Every point gets the same values, with a fraction and a negative among the reals, so the
        // rows hold numbers written under the write separator.
        engine.points.assign(static_cast<std::size_t>(points), KDataPoint{0.5, -1.25, true, 2, 3, 4, 5});
        // A count of -1 with no points is the engine's state before any scan.
        engine.count = points > 0 ? points : -1;
        engine.scan_calc_real = engine.scan_calc_sdev = engine.scan_calc_sdevY = engine.scan_calc_bitmap = true;
        doc = engine.CreateXMLDocument();
    }
    DecimalSeparatorGuard separator(readUnder);
    KXMLParser parser;
    KParameters out;
    *ok = parser.Parse(doc) && parser.GetParameters(out, KParameters(), true, false, std::string(1, readUnder));
    return out;
}

struct SeparatorCase {
    const char* name;
    char written;
    char read;
};

void PrintTo(const SeparatorCase& c, std::ostream* os) { *os << c.name; }


class RoundTripTest : public ::testing::TestWithParam<SeparatorCase> {};

// The file states the symbol of its reals, which is the one they were written with.
TEST_P(RoundTripTest, GivesTheRecordBack) {
    KParameters record = DistinctRecord();
    // Without this the record would state "." while its reals were written with a comma.
    record.decimal_symbol = std::string(1, GetParam().written);
    bool ok = false;
    const KParameters back = RoundTrip(record, GetParam().written, GetParam().read, &ok);
    ASSERT_TRUE(ok);
    record.version = "2.1.1";  // the engine's version, not the record's
    ExpectSameRecord(record, back);
}

INSTANTIATE_TEST_SUITE_P(Separators, RoundTripTest,
                         ::testing::Values(SeparatorCase{"PointUnderPoint", '.', '.'},
                                           SeparatorCase{"CommaUnderComma", ',', ','},
                                           SeparatorCase{"CommaUnderPoint", ',', '.'},
                                           SeparatorCase{"PointUnderComma", '.', ','}),
                         [](const ::testing::TestParamInfo<SeparatorCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(RoundTrip, DefaultRecordWithAPictureComesBack) {
    KParameters record = DefaultRecord();
    record.image.file_path = "(NONE)";
    bool ok = false;
    KParameters back = RoundTrip(record, '.', '.', &ok);
    ASSERT_TRUE(ok);
    record.version = "2.1.1";
    ExpectSameRecord(record, back);
}

TEST(RoundTrip, PointsInTheDataSectionLeaveTheRecordAsItWas) {
    KParameters record = DistinctRecord();
    record.decimal_symbol = ",";
    bool ok = false;
    // Fifty rows written under a comma and read under a point must not change any member of the
    // record.
    const KParameters back = RoundTrip(record, ',', '.', &ok, 50);
    ASSERT_TRUE(ok);
    record.version = "2.1.1";
    ExpectSameRecord(record, back);
}

TEST(RoundTrip, TextsAtTheirLimitsComeBackWhole) {
    KParameters record = DistinctRecord();
    // A path of 298 bytes above 127 with a NUL at index 5, an eight-character label as long as
    // LabelCutByTheParser keeps, and a delimiter of eight markup characters must all come back
    // byte for byte.
    record.image.file_path = std::string(298, '\xE4');
    record.image.file_path[5] = '\0';
    record.labels.sdevY = "12345678";
    record.delimiter = "<;>&\"\"\"\"";
    bool ok = false;
    KParameters back = RoundTrip(record, '.', '.', &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(back.image.file_path, record.image.file_path);
    EXPECT_EQ(back.labels.sdevY, record.labels.sdevY);
    EXPECT_EQ(back.delimiter, record.delimiter);
}

// Validation allows an empty delimiter and the label edits an empty label.
TEST(RoundTrip, EmptyTextsComeBackEmpty) {
    KParameters record = DistinctRecord();
    record.image.file_path = "";
    record.delimiter = "";
    record.labels = KLabels{"", "", "", "", "", ""};
    bool ok = false;
    KParameters back = RoundTrip(record, '.', '.', &ok);
    ASSERT_TRUE(ok);
    record.version = "2.1.1";
    ExpectSameRecord(record, back);
}

}  // namespace
