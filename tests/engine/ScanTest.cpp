// Column-group scan: groups and capacity, weighting, SDEV, the missing-data modes, refusals.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"

namespace {

const Bgr kWhite{255, 255, 255};

// A grey window that removes only the value 0, which white has in the normal mode.
void KeepAllButWhite(Tracimond& e) {
    e.param.options.threshold_min = 0;
    e.param.options.threshold_max = 0;
}

// A white picture with grey pixels at given (column, stored row), an engine over it with the
// identity calibration and the whole picture as its scan area.
class ScanFixture : public ::testing::Test {
protected:
    void Make(int w, int h) {
        width_ = w;
        height_ = h;
        pixels_.assign(static_cast<std::size_t>(w) * h, kWhite);
    }
    // A pixel whose grey test leaves `value` in the normal mode (grey 255 - value).
    void Dark(int x, int row, int value = 255) {
        const auto g = static_cast<std::uint8_t>(255 - value);
        pixels_[static_cast<std::size_t>(row) * width_ + x] = {g, g, g};
    }
    void DarkColumns(int from, int to) {
        for (int x = from; x <= to; ++x)
            for (int r = 0; r < height_; ++r) Dark(x, r);
    }
    // Each call makes a new RecordedEngine. Its scan area is the whole picture with identity
    // calibration and missing mode off.
    Tracimond& Load() {
        recorded_ = std::make_unique<RecordedEngine>();
        Tracimond& e = recorded_->engine;
        EXPECT_TRUE(e.LoadImage(TestPicture(width_, height_, 6, pixels_)));
        KParameters p;
        p.coordinates = IdentityCoordinates(0, 0, width_ - 1, height_ - 1);
        e.SetParameters(p);
        e.SetMissingDataMode(false, false, false);
        return e;
    }
    // Reads points through GetDataPoint, so only indices 0..count - 1 are returned.
    std::vector<KDataPoint> Points(const Tracimond& e) {
        std::vector<KDataPoint> out;
        for (int i = 0; i < e.count; ++i) {
            KDataPoint p;
            EXPECT_TRUE(e.GetDataPoint(p, i));
            out.push_back(p);
        }
        return out;
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<Bgr> pixels_;
    std::unique_ptr<RecordedEngine> recorded_;
};

struct GroupCase {
    int areaWidth;
    int scanWidth;
    int capacity;
    std::vector<double> xs;  // centre of each group, area starting at column 2
};

class ScanGroups : public ScanFixture, public ::testing::WithParamInterface<GroupCase> {};

// With area width 10 and W 3, the groups at columns 2-4, 5-7 and 8-10 centre on 3, 6 and 9, column
// 11 is left over, and capacity is 11 / 3 = 3. Width 11 gives capacity 12 / 3 = 4 but still three
// groups. Width 2 with W 3 gives no group and capacity 1.
TEST_P(ScanGroups, WholeGroupsOnlyAndCapacityOneColumnMore) {
    const GroupCase& c = GetParam();
    Make(20, 4);
    DarkColumns(0, 19);
    Tracimond& e = Load();
    e.param.options.scan_width = c.scanWidth;
    e.param.coordinates.start_x = 2;
    e.param.coordinates.end_x = 2 + c.areaWidth - 1;
    ASSERT_TRUE(e.Scan(true, false, false, true));
    EXPECT_EQ(e.capacity, c.capacity);
    ASSERT_EQ(e.count, static_cast<int>(c.xs.size()));
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
        // All columns are equally dark, so a weighted mean column would equal the centre anyway.
        // Identity calibration makes x equal the bitmap column.
        EXPECT_EQ(e.points[i].x, c.xs[i]);
        EXPECT_EQ(e.points[i].px, static_cast<int>(c.xs[i]));
        EXPECT_FALSE(e.points[i].missingPoint);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScanGroups,
                         ::testing::Values(GroupCase{10, 3, 3, {3, 6, 9}}, GroupCase{11, 3, 4, {3, 6, 9}},
                                           GroupCase{4, 1, 5, {2, 3, 4, 5}}, GroupCase{8, 4, 2, {3.5, 7.5}},
                                           GroupCase{2, 3, 1, {}}, GroupCase{1, 2, 1, {}}));

// Column 2 is white and so empty. Without missing mode it yields no point and the columns close
// up.
TEST_F(ScanFixture, EmptyGroupWithoutMissingModeIsSkipped) {
    Make(6, 3);
    DarkColumns(0, 1);
    DarkColumns(3, 5);
    Tracimond& e = Load();
    ASSERT_TRUE(e.Scan(true, false, false, false));
    std::vector<double> xs;
    for (const KDataPoint& p : Points(e)) xs.push_back(p.x);
    EXPECT_EQ(xs, (std::vector<double>{0, 1, 3, 4, 5}));
}

// The groups are columns 0-3 and 4-7. The empty second one sits at 4 + 2 - 0.5 = 5.5 with px
// truncated to 5, and weighted_x cannot move it because it has no pixels.
TEST_F(ScanFixture, EmptyGroupOfWidthFourSitsAtItsCentreWhateverTheWeighting) {
    Make(8, 3);
    DarkColumns(0, 0);
    Tracimond& e = Load();
    e.param.options.scan_width = 4;
    e.param.options.weighted_x = true;
    e.SetMissingDataMode(true, false, false);
    ASSERT_TRUE(e.Scan(true, false, false, true));
    ASSERT_EQ(e.count, 2);
    EXPECT_EQ(e.points[0].x, 0.0);  // the weighted mean column of the only dark column
    EXPECT_EQ(e.points[1].x, 5.5);
    EXPECT_EQ(e.points[1].px, 5);
    EXPECT_TRUE(e.points[1].missingPoint);
}

TEST_F(ScanFixture, WeightedColumnIsTheWeightedMean) {
    Make(4, 2);
    // Value 99 means grey 156, and value 199 grey 56.
    Dark(1, 0, 99);   // weight 100
    Dark(2, 1, 199);  // weight 200
    Tracimond& e = Load();
    e.param.options.scan_width = 4;
    e.param.options.weighted_x = true;
    KeepAllButWhite(e);
    ASSERT_TRUE(e.Scan(false, false, false, true));
    ASSERT_EQ(e.count, 1);
    EXPECT_EQ(e.points[0].px, 1);  // (100 * 1 + 200 * 2) / 300 = 1.67
    e.param.options.weighted_x = false;
    ASSERT_TRUE(e.Scan(false, false, false, true));
    EXPECT_EQ(e.points[0].px, 1);  // centre 1.5
}

struct SinglePixelCase {
    int value;
    bool weightedY;
};

class SinglePixel : public ScanFixture, public ::testing::WithParamInterface<SinglePixelCase> {};

TEST_P(SinglePixel, LandsOnItsRowWithTheGivenSdev) {
    const SinglePixelCase& c = GetParam();
    Make(3, 10);
    // Stored row r of a 10-row picture is bitmap Y 10 - r - 1.
    Dark(1, 2, c.value);  // stored row 2 is bitmap Y 7
    Tracimond& e = Load();
    e.param.options.weighted_y = c.weightedY;
    ASSERT_TRUE(e.Scan(true, true, true, true));
    ASSERT_EQ(e.count, 1);
    const KDataPoint& p = e.points[0];
    EXPECT_EQ(p.py, 7);
    EXPECT_EQ(p.y, 7.0);
    EXPECT_EQ(p.x, 1.0);
    // As in the reference, a weighted single pixel deviates by 7 / (v + 1) and an unweighted one
    // by (v - 1) * 7. With y = 7, sdevY is sd / 7.
    const double sd = c.weightedY ? 7.0 / (c.value + 1) : std::abs(c.value - 1) * 7.0;
    EXPECT_NEAR(p.sdev, sd, sd * 1e-12);
    EXPECT_NEAR(p.sdevY, sd / 7.0, sd * 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, SinglePixel,
                         ::testing::Values(SinglePixelCase{255, true}, SinglePixelCase{200, true},
                                           SinglePixelCase{129, false}, SinglePixelCase{255, false}));

// In a 30-row picture, stored rows 10 and 20 weighted 100 and 200 average to row 16.67. Unweighted
// they give 15, so Y is 30 - 15 - 1 = 14.
TEST_F(ScanFixture, TwoPixelsAverageTheirRowsByWeight) {
    Make(1 + 1, 30);
    Dark(0, 10, 99);
    Dark(0, 20, 199);
    Tracimond& e = Load();
    e.param.coordinates.end_x = 0;
    KeepAllButWhite(e);
    ASSERT_TRUE(e.Scan(true, false, false, false));
    EXPECT_EQ(e.points[0].y, 30 - (100.0 * 10 + 200.0 * 20) / 300.0 - 1);
    e.param.options.weighted_y = false;
    ASSERT_TRUE(e.Scan(true, false, false, false));
    EXPECT_EQ(e.points[0].y, 30 - 15.0 - 1);
}

// The pixel lies at bitmap (3, 5). X is 10 + 5 * (3 - 1) = 20 and Y is -1 + 0.5 * (5 - 2) = 0.5.
TEST_F(ScanFixture, CalibrationIsLinearFromTheMarks) {
    Make(5, 10);
    Dark(3, 4);  // bitmap (3, 5)
    Tracimond& e = Load();
    KCoordinates& c = e.param.coordinates;
    c.img_origin_x = 1;
    c.img_ref_x = 3;
    c.real_origin_x = 10.0;
    c.real_ref_x = 20.0;  // 5 a column
    c.img_origin_y = 2;
    c.img_ref_y = 6;
    c.real_origin_y = -1.0;
    c.real_ref_y = 1.0;  // 0.5 a row
    ASSERT_TRUE(e.Scan(true, false, false, false));
    ASSERT_EQ(e.count, 1);
    EXPECT_EQ(e.points[0].x, 20.0);
    EXPECT_EQ(e.points[0].y, 0.5);
}

// Groups, left to right: empty, real (row 1), empty, empty, real (row 7), empty.
class MissingData : public ScanFixture {
protected:
    // Stored rows 8 and 2 of 10 are bitmap Y 1 and 7. The substitutes 42.5 and 9 are easy to tell
    // from them.
    Tracimond& Gaps() {
        Make(6, 10);
        Dark(1, 10 - 1 - 1);
        Dark(4, 10 - 7 - 1);
        Tracimond& e = Load();
        e.missing_y = 42.5;
        e.missing_py = 9;
        return e;
    }
};

TEST_F(MissingData, SubstitutesTakeTheGivenValues) {
    Tracimond& e = Gaps();
    e.SetMissingDataMode(true, false, false);
    ASSERT_TRUE(e.Scan(true, true, true, true));
    const std::vector<KDataPoint> p = Points(e);
    ASSERT_EQ(p.size(), 6u);
    const std::vector<bool> missing{true, false, true, true, false, true};
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(p[i].missingPoint, missing[i]) << i;
        EXPECT_EQ(p[i].x, static_cast<double>(i));
        if (missing[i]) {
            EXPECT_EQ(p[i].y, 42.5);
            EXPECT_EQ(p[i].py, 9);
            EXPECT_EQ(p[i].sdev, 0.0);
            EXPECT_EQ(p[i].sdevY, 0.0);
        }
    }
    EXPECT_EQ(p[1].y, 1.0);
    EXPECT_EQ(p[4].py, 7);
}

// Group 0 comes before any real point, so it takes the fixed substitutes. Later empty groups
// repeat the real point before them.
TEST_F(MissingData, LastValueRepeatsThePreviousPoint) {
    Tracimond& e = Gaps();
    e.SetMissingDataMode(true, true, false);
    ASSERT_TRUE(e.Scan(true, false, false, true));
    std::vector<double> ys;
    std::vector<int> pys;
    for (const KDataPoint& p : Points(e)) {
        ys.push_back(p.y);
        pys.push_back(p.py);
    }
    EXPECT_EQ(ys, (std::vector<double>{42.5, 1, 1, 1, 7, 7}));
    EXPECT_EQ(pys, (std::vector<int>{9, 1, 1, 1, 7, 7}));
}

// Group 0 is dropped because nothing precedes it. Groups 2 and 3 lie on the line from (1, 1) to
// (4, 7), at slope 2, giving 3 and 5. Group 5 is written but falls past count = 4, and capacity is
// (6 + 1) / 1 = 7.
TEST_F(MissingData, InterpolationFillsGapsAndDropsTheEnds) {
    Tracimond& e = Gaps();
    e.SetMissingDataMode(true, false, true);
    ASSERT_TRUE(e.Scan(true, true, false, true));
    const std::vector<KDataPoint> p = Points(e);
    ASSERT_EQ(p.size(), 4u);
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<int> pys;
    for (const KDataPoint& q : p) {
        xs.push_back(q.x);
        ys.push_back(q.y);
        pys.push_back(q.py);
    }
    EXPECT_EQ(xs, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(ys, (std::vector<double>{1, 3, 5, 7}));
    EXPECT_EQ(pys, (std::vector<int>{1, 3, 5, 7}));
    EXPECT_TRUE(p[1].missingPoint);
    EXPECT_EQ(p[2].sdev, 0.0);
    EXPECT_EQ(e.capacity, 7);
}

// An all-white picture leaves nothing real to interpolate from, so count is 0 and index 0 cannot
// be read.
TEST_F(MissingData, InterpolationWithoutAnyKeptPixelGivesNoPoint) {
    Make(6, 4);
    Tracimond& e = Load();
    e.SetMissingDataMode(true, false, true);
    ASSERT_TRUE(e.Scan(true, false, false, true));
    EXPECT_EQ(e.count, 0);
    KDataPoint out;
    EXPECT_FALSE(e.GetDataPoint(out, 0));
}

// Asking for both last value and interpolation switches both off, and empty groups fall back to
// the fixed substitute.
TEST_F(MissingData, BothModesAskedMeansNeither) {
    Tracimond& e = Gaps();
    e.SetMissingDataMode(true, true, true);
    EXPECT_FALSE(e.last_value);
    EXPECT_FALSE(e.interpolate);
    EXPECT_TRUE(e.missing_mode);
    ASSERT_TRUE(e.Scan(true, false, false, false));
    ASSERT_EQ(e.count, 6);
    EXPECT_EQ(e.points[0].y, 42.5);
    EXPECT_EQ(e.points[2].y, 42.5);
    EXPECT_EQ(e.points[5].y, 42.5);
}

// Y 0 makes each deviation v * 0 / meanW - 0 = 0, so sdev is 0 and sdevY takes the marker -1.
TEST_F(ScanFixture, SdevOverYOfAZeroYIsMinusOne) {
    Make(2, 5);
    Dark(0, 4);  // bitmap Y 0
    Tracimond& e = Load();
    e.param.coordinates.end_x = 0;
    ASSERT_TRUE(e.Scan(false, true, true, false));
    EXPECT_EQ(e.points[0].sdevY, -1.0);
    EXPECT_EQ(e.points[0].sdev, 0.0);
    EXPECT_EQ(e.points[0].x, 0.0);  // not asked for, left alone
    EXPECT_FALSE(e.scan_calc_real);
    EXPECT_TRUE(e.scan_calc_sdevY);
}

// Only indices 0..count - 1 are readable. A refused index leaves the out value as it was.
TEST_F(ScanFixture, GetDataPointOutsideTheRangeLeavesOutAlone) {
    Make(3, 3);
    DarkColumns(0, 2);
    Tracimond& e = Load();
    ASSERT_TRUE(e.Scan(true, false, false, false));
    ASSERT_EQ(e.count, 3);
    KDataPoint out;
    out.x = -7.0;
    EXPECT_FALSE(e.GetDataPoint(out, 3));
    EXPECT_FALSE(e.GetDataPoint(out, -1));
    EXPECT_EQ(out.x, -7.0);
    EXPECT_TRUE(e.GetDataPoint(out, 2));
    EXPECT_EQ(out.x, 2.0);
}

// Each refusal must leave the earlier scan in place: its count, its capacity (4 + 1) / 1 = 5, its
// flags and its points. The recorded boxes must stay empty.
TEST_F(ScanFixture, RefusedScansKeepTheEarlierPoints) {
    Make(4, 4);
    DarkColumns(0, 3);
    Tracimond& e = Load();
    ASSERT_TRUE(e.Scan(true, false, false, true));
    ASSERT_EQ(e.count, 4);

    const KCoordinates good = e.param.coordinates;
    // Each case starts again from the good area and width 1, then breaks one thing.
    auto refused = [&](const char* why, auto change) {
        e.param.coordinates = good;
        e.param.options.scan_width = 1;
        change(e.param);
        EXPECT_FALSE(e.Scan(false, true, true, false)) << why;
        EXPECT_EQ(e.count, 4) << why;
        EXPECT_EQ(e.capacity, 5) << why;
        EXPECT_TRUE(e.scan_calc_real) << why;
        EXPECT_TRUE(e.scan_calc_bitmap) << why;
        EXPECT_FALSE(e.scan_calc_sdev) << why;
        KDataPoint out;
        EXPECT_TRUE(e.GetDataPoint(out, 3)) << why;
        EXPECT_EQ(out.x, 3.0) << why;
    };
    refused("area right of the picture", [](KParameters& p) { p.coordinates.end_x = 4; });
    refused("start after end", [](KParameters& p) { p.coordinates.start_y = 3, p.coordinates.end_y = 2; });
    refused("negative start", [](KParameters& p) { p.coordinates.start_x = -1; });
    refused("scan width 0", [](KParameters& p) { p.options.scan_width = 0; });
    refused("scan width over the picture", [](KParameters& p) { p.options.scan_width = 5; });
    refused("no X distance", [](KParameters& p) { p.coordinates.img_ref_x = p.coordinates.img_origin_x; });
    refused("no Y distance", [](KParameters& p) { p.coordinates.img_ref_y = p.coordinates.img_origin_y; });
    EXPECT_TRUE(recorded_->boxes.empty());
}

// Calibrations that validation passes but whose values overflow: the scan is refused, and the
// points of the scan before stay readable.
struct OverflowCase {
    const char* name;
    double originX, refX, originY, refY;
    int yOriginPixel;  // Y1 one pixel above it
    int scanWidth;
    bool interpolate;
    bool real, sdev;
    bool refused;
};

void PrintTo(const OverflowCase& c, std::ostream* out) { *out << c.name; }

class ScanOverflow : public ScanFixture, public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(ScanOverflow, NoValueThatIsNotANumberIsMade) {
    const OverflowCase& c = GetParam();
    // Curve pixels at bitmap Y 0 in column 0 and at bitmap Y 2 in column 3; the columns between
    // are empty.
    Make(4, 4);
    // Stored row 3 of 4 is bitmap Y 0, and stored row 1 is Y 2. Without missing mode the first
    // scan gives two points and capacity 5.
    Dark(0, 3);
    Dark(3, 1);
    Tracimond& e = Load();
    ASSERT_TRUE(e.Scan(true, false, false, true));
    ASSERT_EQ(e.count, 2);

    KCoordinates& k = e.param.coordinates;
    k.real_origin_x = c.originX;
    k.real_ref_x = c.refX;
    k.real_origin_y = c.originY;
    k.real_ref_y = c.refY;
    k.img_origin_y = c.yOriginPixel;
    // The Y marks lie one pixel apart, so the Y slope is refY - originY per row.
    k.img_ref_y = c.yOriginPixel + 1;
    e.param.options.scan_width = c.scanWidth;
    e.SetMissingDataMode(c.interpolate, false, c.interpolate);
    const bool ran = e.Scan(c.real, c.sdev, c.sdev, false);
    if (!c.refused) {
        EXPECT_TRUE(ran);
        for (const KDataPoint& p : Points(e)) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        return;
    }
    EXPECT_FALSE(ran);
    EXPECT_EQ(e.count, 2);
    EXPECT_EQ(e.capacity, 5);
    EXPECT_TRUE(e.scan_calc_real);
    EXPECT_TRUE(e.scan_calc_bitmap);
    EXPECT_FALSE(e.scan_calc_sdev);
    const std::vector<KDataPoint> p = Points(e);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].x, 3.0);
    EXPECT_EQ(p[1].y, 2.0);
    EXPECT_EQ(p[1].py, 2);
    EXPECT_TRUE(recorded_->boxes.empty());
}

// In YSlope, 1.5E308 minus -1.5E308 is infinite. In YValue, a slope of 1E308 at Y 2 gives 2E308.
// In InterpolatedGap the points -1E308 and 1E308 lie three columns apart, and their difference
// overflows. In FiniteExtremes those values stay finite because no line is drawn. In Sdev,
// deviations near 1E200 squared exceed the range.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanOverflow,
    ::testing::Values(
        // The slope itself overflows; infinity times the origin's distance 0 is NaN.
        OverflowCase{"YSlope", 0, 1, -1.5E308, 1.5E308, 0, 1, false, true, false, true},
        OverflowCase{"XSlope", -1E308, 1E308, 0, 1, 0, 1, false, true, false, true},
        // A finite slope whose values overflow two pixels up.
        OverflowCase{"YValue", 0, 1, 0, 1E308, 0, 1, false, true, false, true},
        OverflowCase{"YValueInterpolated", 0, 1, 0, 1E308, 0, 1, true, true, false, true},
        // Real points at -1E308 and 1E308: the line between them climbs beyond the range.
        OverflowCase{"InterpolatedGap", 0, 1, 0, 1E308, 1, 1, true, true, false, true},
        OverflowCase{"FiniteExtremes", 0, 1, 0, 1E308, 1, 1, false, true, false, false},
        // Finite values whose squared deviations overflow.
        OverflowCase{"Sdev", 0, 1, 0, 1E200, 0, 2, false, false, true, true}),
    [](const ::testing::TestParamInfo<OverflowCase>& info) { return std::string(info.param.name); });

// Any scan width from 1 to the picture's width passes.
TEST(ValidScanArea, WholePictureAndScanWidthUpToItsWidth) {
    Tracimond e;
    ASSERT_TRUE(e.LoadImage(TestPicture(5, 3, 6)));
    e.SetCoordinates(IdentityCoordinates(0, 0, 4, 2));
    for (int width : {1, 3, 5}) {
        e.param.options.scan_width = width;
        EXPECT_TRUE(e.ValidScanArea()) << width;
    }
    // A narrow area at the right edge with the widest group passes and yields nothing.
    e.param.coordinates.start_x = 4;
    e.param.coordinates.end_y = 0;
    EXPECT_TRUE(e.ValidScanArea());
    EXPECT_TRUE(e.Scan(true, false, false, false));
    EXPECT_EQ(e.count, 0);
    e.param.options.scan_width = 6;
    EXPECT_FALSE(e.ValidScanArea());
}

// CreateDataArray sets capacity, resets count to -1 and clears the flags. A second DeleteDataArray
// reports nothing to delete and leaves capacity at -1.
TEST(DataArray, CreateResetsTheFlagsAndDeleteForgetsTheBuffer) {
    Tracimond e;
    e.scan_calc_real = true;
    EXPECT_TRUE(e.CreateDataArray(4));
    EXPECT_EQ(e.capacity, 4);
    EXPECT_EQ(e.count, -1);
    EXPECT_FALSE(e.scan_calc_real);
    KDataPoint out;
    EXPECT_FALSE(e.GetDataPoint(out, 0));
    EXPECT_TRUE(e.DeleteDataArray());
    EXPECT_FALSE(e.DeleteDataArray());
    EXPECT_EQ(e.capacity, -1);
}

}  // namespace
