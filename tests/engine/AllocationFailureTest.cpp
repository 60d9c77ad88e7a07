// Allocation failures of the planes, the point buffer and the preview: reported in order, never
// thrown, and leaving an engine that still exchanges parameters.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <new>

#include "EngineTestSupport.h"

namespace {

// The planes failure shows both of these boxes, first kNoMemory and then kNoPlanes; a point buffer
// or preview shortage shows kNoMemory alone.
const Box kNoMemory{"Could not allocate memory!", "Program Error"};
const Box kNoPlanes{"Unable to create a dynamic RGB array", "Program Error"};

TEST(AllocationFailure, PlanesOverTheLimitShowBothBoxesInOrder) {
    LimitGuard guard;
    // The planes need 20 rows of 62 bytes, 1240 in all, so a limit of 1000 bytes refuses them.
    engine_limits::SetAllocationLimit(1000);
    RecordedEngine recorded;
    TestPicture picture(20, 20, 6);  // 20 rows of 62 bytes
    EXPECT_FALSE(recorded.engine.LoadImage(picture));
    EXPECT_EQ(recorded.boxes, (std::vector<Box>{kNoMemory, kNoPlanes}));
    EXPECT_FALSE(recorded.engine.rgb_allocated);
    // No row is read, so the allocation is refused before any copying starts.
    EXPECT_EQ(picture.reads, 0);

    // The engine works on without planes: no scan, no preview, parameters still pass.
    Tracimond& e = recorded.engine;
    KParameters p;
    p.coordinates = IdentityCoordinates(0, 0, 5, 5);
    e.SetParameters(p);
    EXPECT_FALSE(e.Scan(true, true, true, true));
    PreviewBuffer target;
    EXPECT_FALSE(e.FilterImage(target, 1));
    KParameters out;
    EXPECT_TRUE(e.GetParameters(out));
    EXPECT_EQ(out.coordinates.end_x, 5);
    // Scan and FilterImage fail without planes but add no box, so the two boxes from the load are
    // still the only ones.
    EXPECT_EQ(recorded.boxes.size(), 2u);
}

struct HugeCase {
    const char* name;
    int width, height;
    bool limited;  // with a test limit; otherwise only what the address space allows
};

class HugePictures : public ::testing::TestWithParam<HugeCase> {};

TEST_P(HugePictures, AreReportedWithoutReadingAPixel) {
    const HugeCase& c = GetParam();
    LimitGuard guard;
    // 60000 rows of 180002 bytes come to about 10.8 GB, far over this 1 GiB limit. With INT_MAX on
    // both sides, no test limit is needed, because the byte count is past what any address space
    // allows.
    if (c.limited) engine_limits::SetAllocationLimit(std::size_t{1} << 30);
    RecordedEngine recorded;
    // Codes 6 and 7 are read through ScanLine at 3 and 4 bytes a pixel, and code 3 through Pixel,
    // so each read path meets the failure. At these sizes TestPicture holds no pixels at all, so
    // reads must stay at zero.
    for (int format : {6, 7, 3}) {
        recorded.boxes.clear();
        TestPicture picture(c.width, c.height, format);
        EXPECT_FALSE(recorded.engine.LoadImage(picture));
        EXPECT_EQ(recorded.boxes, (std::vector<Box>{kNoMemory, kNoPlanes}));
        EXPECT_EQ(picture.reads, 0);
        EXPECT_FALSE(recorded.engine.rgb_allocated);
        // The picture's width is still recorded after the planes fail. A picture under 2 x 2
        // instead leaves the width at -1.
        EXPECT_EQ(recorded.engine.image_info.image.width, c.width);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, HugePictures,
                         ::testing::Values(HugeCase{"SixtyThousandSquare", 60000, 60000, true},
                                           HugeCase{"LargestInts", INT_MAX, INT_MAX, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AllocationFailure, PointBufferOverTheLimitLeavesNoPoints) {
    LimitGuard guard;
    RecordedEngine recorded;
    Tracimond& e = recorded.engine;
    // The picture is 50 black pixels by 4 rows, and columns 0 to 49 give one point each, 50 in
    // all.
    ASSERT_TRUE(e.LoadImage(TestPicture(50, 4, 6, std::vector<Bgr>(200, Bgr{0, 0, 0}))));
    e.SetCoordinates(IdentityCoordinates(0, 0, 49, 3));
    ASSERT_TRUE(e.Scan(true, false, false, false));
    ASSERT_EQ(e.count, 50);

    engine_limits::SetAllocationLimit(50 * sizeof(KDataPoint));  // the scan needs 51 places
    EXPECT_FALSE(e.Scan(true, false, false, false));
    EXPECT_EQ(recorded.boxes, (std::vector<Box>{kNoMemory}));
    // The failed scan drops the earlier 50 points rather than keeping them, so count and capacity
    // fall back to -1.
    EXPECT_EQ(e.count, -1);
    EXPECT_EQ(e.capacity, -1);
    EXPECT_FALSE(e.points_allocated);
    KDataPoint out;
    EXPECT_FALSE(e.GetDataPoint(out, 0));

    // Lifting the limit lets the same engine scan again. LimitGuard restores the limit when the
    // test ends.
    engine_limits::SetAllocationLimit(~std::size_t{0});
    EXPECT_TRUE(e.Scan(true, false, false, false));
    EXPECT_EQ(e.count, 50);
}

TEST(AllocationFailure, NegativeBufferSizeIsAFailureNotAThrow) {
    RecordedEngine recorded;
    EXPECT_TRUE(recorded.engine.CreateDataArray(3));
    // A negative size is refused with the same box as a shortage, and the buffer of 3 made just
    // before is released.
    EXPECT_FALSE(recorded.engine.CreateDataArray(-1));
    EXPECT_EQ(recorded.boxes, (std::vector<Box>{kNoMemory}));
    EXPECT_FALSE(recorded.engine.points_allocated);
    EXPECT_EQ(recorded.engine.capacity, -1);
}

TEST(AllocationFailure, PreviewOverTheLimitLeavesTheTarget) {
    LimitGuard guard;
    RecordedEngine recorded;
    Tracimond& e = recorded.engine;
    ASSERT_TRUE(e.LoadImage(TestPicture(30, 30, 6)));
    e.SetCoordinates(IdentityCoordinates(0, 0, 29, 29));
    PreviewBuffer target;
    target.width = 1;
    target.height = 1;
    SetBytes(target.bgr, {1, 2, 3});
    // The limit of 100 bytes is set only after the load, so only the preview's own allocation
    // meets it.
    engine_limits::SetAllocationLimit(100);
    EXPECT_FALSE(e.FilterImage(target, 0));
    EXPECT_EQ(target.width, 1);
    // On failure the target keeps its earlier size and bytes.
    EXPECT_EQ(Bytes(target.bgr), (std::vector<std::uint8_t>{1, 2, 3}));
    // The Preview command ignores the result, so the shortage must show as a box.
    EXPECT_EQ(recorded.boxes, (std::vector<Box>{kNoMemory}));
}

// A reporter that itself runs out of memory while showing a box.
struct ShortReporter {
    // Counts the attempts to show a box, including those that end in the throw.
    int calls = 0;
    void operator()(const std::string&, const std::string&) {
        ++calls;
        throw std::bad_alloc();
    }
};

struct ShortCase {
    const char* name;
    int reports;               // boxes the failure tries to show
    bool (*fail)(Tracimond&);  // brings about the failure; its result
};

class ShortOfMemoryWhileReporting : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortOfMemoryWhileReporting, NothingIsThrownOutOfTheEngine) {
    const ShortCase& c = GetParam();
    LimitGuard guard;
    Tracimond e;
    // The test reads calls through the same ShortReporter object that the reporter lambda holds.
    auto reporter = std::make_shared<ShortReporter>();
    e.SetMessageReporter([reporter](const std::string& text, const std::string& caption) {
        (*reporter)(text, caption);
    });
    bool result = true;
    EXPECT_NO_THROW(result = c.fail(e));
    EXPECT_FALSE(result);
    // Planes expects 2 calls: after the first box throws, the engine still tries the second.
    EXPECT_EQ(reporter->calls, c.reports);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ShortOfMemoryWhileReporting,
    ::testing::Values(ShortCase{"Planes", 2,
                                [](Tracimond& e) {
                                    engine_limits::SetAllocationLimit(100);
                                    return e.LoadImage(TestPicture(20, 20, 6));
                                }},
                      ShortCase{"PointBuffer", 1,
                                [](Tracimond& e) {
                                    // The load runs with no limit, so the planes exist, and the
                                    // limit of 100 bytes then meets only the scan.
                                    e.LoadImage(TestPicture(20, 20, 6));
                                    e.SetCoordinates(IdentityCoordinates(0, 0, 19, 19));
                                    engine_limits::SetAllocationLimit(100);
                                    return e.Scan(true, true, true, true);
                                }},
                      ShortCase{"ScanWorkspace", 1,
                                [](Tracimond& e) {
                                    e.LoadImage(TestPicture(20, 20, 6));
                                    e.SetCoordinates(IdentityCoordinates(0, 0, 19, 19));
                                    // Room for the 21 points but not for the groups' sums.
                                    engine_limits::SetAllocationLimit(21 * sizeof(KDataPoint));
                                    const bool ran = e.Scan(true, true, true, true);
                                    // Returns true if the scan ran or left any points. The test
                                    // expects false, so this checks both that the scan failed and
                                    // that its buffer was released.
                                    return ran || e.count != -1;
                                }},
                      ShortCase{"Preview", 1,
                                [](Tracimond& e) {
                                    e.LoadImage(TestPicture(20, 20, 6));
                                    e.SetCoordinates(IdentityCoordinates(0, 0, 19, 19));
                                    engine_limits::SetAllocationLimit(100);
                                    PreviewBuffer target;
                                    return e.FilterImage(target, 1);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
