// The engine's life cycle, the copy of a picture into the planes, and the parameter exchange.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace {

// On a fresh engine every size reads -1. Deleting, reading a point, scanning and previewing all
// fail without showing any box.
TEST(EngineLifeCycle, FreshEngineHasNothing) {
    RecordedEngine recorded;
    Tracimond& e = recorded.engine;
    EXPECT_EQ(e.version, "2.1.1");
    EXPECT_EQ(e.param.version, "2.1.1");
    EXPECT_FALSE(e.image_info_valid);
    EXPECT_FALSE(e.rgb_allocated);
    EXPECT_EQ(e.rgb_rows, -1);
    EXPECT_EQ(e.rgb_cols, -1);
    EXPECT_EQ(e.image_info.image.width, -1);
    EXPECT_EQ(e.image_info.image.bits_per_pixel, -1);
    EXPECT_EQ(e.capacity, -1);
    EXPECT_EQ(e.count, -1);
    EXPECT_FALSE(e.points_allocated);
    EXPECT_FALSE(e.missing_mode);
    EXPECT_FALSE(e.DeleteRGBArray());
    EXPECT_FALSE(e.DeleteDataArray());
    KDataPoint out;
    EXPECT_FALSE(e.GetDataPoint(out, 0));
    EXPECT_FALSE(e.Scan(true, false, false, false));
    PreviewBuffer target;
    EXPECT_FALSE(e.FilterImage(target, 0));
    EXPECT_TRUE(recorded.boxes.empty());
}

// Until the first SetParameters the engine's records hold no text but the version, so nothing
// written from a fresh engine passes off record defaults as the user's settings.
TEST(EngineLifeCycle, FreshRecordsHoldNoTextButTheVersion) {
    Tracimond e;
    for (const KParameters* p : {&e.param, &e.image_info}) {
        const std::string texts[] = {p->image.file_path, p->decimal_symbol, p->delimiter,
                                     p->labels.x,        p->labels.y,       p->labels.sdev,
                                     p->labels.sdevY,    p->labels.bitmapX, p->labels.bitmapY};
        for (const std::string& text : texts) EXPECT_EQ(text, "");
    }
    // Only param carries the engine's version; image_info's version stays empty.
    EXPECT_EQ(e.image_info.version, "");
    KParameters out;
    ASSERT_TRUE(e.GetParameters(out));
    EXPECT_EQ(out.version, "2.1.1");
    EXPECT_EQ(out.delimiter, "");
    EXPECT_EQ(out.labels.bitmapY, "");

    KParameters p;
    p.delimiter = ";";
    e.SetParameters(p);
    ASSERT_TRUE(e.GetParameters(out));
    EXPECT_EQ(out.delimiter, ";");
    // The label comes from the defaults of the KParameters passed in, not from the engine, whose
    // records held no text.
    EXPECT_EQ(out.labels.bitmapY, "Y [px]");
    // SetParameters leaves image_info alone.
    EXPECT_EQ(e.image_info.delimiter, "");
}

struct SizeCase {
    int width, height;
    bool planes;
};

class PictureSizes : public ::testing::TestWithParam<SizeCase> {};

// LoadImage returns true even when the picture is too small for planes. It then reads no pixel,
// leaves the size at -1 and shows no box.
TEST_P(PictureSizes, OnlyTwoByTwoAndUpGetPlanes) {
    const SizeCase& c = GetParam();
    RecordedEngine recorded;
    TestPicture picture(c.width, c.height, 6);
    EXPECT_TRUE(recorded.engine.LoadImage(picture));
    EXPECT_EQ(recorded.engine.rgb_allocated, c.planes);
    EXPECT_EQ(recorded.engine.image_info_valid, c.planes);
    EXPECT_EQ(recorded.engine.image_info.image.width, c.planes ? c.width : -1);
    EXPECT_EQ(recorded.engine.rgb_rows, c.planes ? c.height : -1);
    if (!c.planes) {
        EXPECT_EQ(picture.reads, 0);
    }
    EXPECT_TRUE(recorded.boxes.empty());
}

// 1 x 100 and 100 x 1 fail on one side only, while 0 x 0 and -5 x 7 have no usable size at all.
INSTANTIATE_TEST_SUITE_P(Sizes, PictureSizes,
                         ::testing::Values(SizeCase{2, 2, true}, SizeCase{1, 100, false}, SizeCase{100, 1, false},
                                           SizeCase{0, 0, false}, SizeCase{-5, 7, false}, SizeCase{3, 5, true}));

// A 3 x 2 picture whose colours tell the pixels apart.
std::vector<Bgr> SixColours() { return {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}, {16, 17, 18}}; }

class PixelFormats : public ::testing::TestWithParam<int> {};

TEST_P(PixelFormats, EveryFormatEndsAsBlueGreenRedTopRowFirst) {
    const int format = GetParam();
    Tracimond e;
    TestPicture picture(3, 2, format, SixColours());
    ASSERT_TRUE(e.LoadImage(picture));
    ASSERT_TRUE(e.rgb_allocated);
    // A row is 3 bytes a pixel plus two zero bytes: 3 x 3 + 2 = 11. The zero bytes at indexes 9
    // and 10 are checked below.
    EXPECT_EQ(e.rgb_stride, 11u);
    EXPECT_EQ(e.param.image.width, 3);
    EXPECT_EQ(e.param.image.height, 2);
    // bits_per_pixel holds the picture's format code as given, not a count of bits.
    EXPECT_EQ(e.param.image.bits_per_pixel, format);
    const std::vector<Bgr> colours = SixColours();
    for (int r = 0; r < 2; ++r) {
        for (int x = 0; x < 3; ++x) {
            const Bgr& want = colours[static_cast<std::size_t>(r * 3 + x)];
            EXPECT_EQ(e.RGBRow(r)[3 * x], want.b);
            EXPECT_EQ(e.RGBRow(r)[3 * x + 1], want.g);
            EXPECT_EQ(e.RGBRow(r)[3 * x + 2], want.r);
        }
        EXPECT_EQ(e.RGBRow(r)[9], 0);
        EXPECT_EQ(e.RGBRow(r)[10], 0);
    }
}

// Codes 6 and 7 go through ScanLine and the rest through Pixel, which packs red low and blue high;
// every path must end as blue, green, red.
INSTANTIATE_TEST_SUITE_P(Formats, PixelFormats, ::testing::Values(0, 1, 3, 5, 6, 7, 8));

TEST(PicturePlanes, ThirtyTwoBitPixelDropsItsFourthByte) {
    Tracimond e;
    TestPicture picture(2, 2, 7);
    picture.Lines()[0] = 10;
    picture.Lines()[1] = 20;
    picture.Lines()[2] = 30;
    picture.Lines()[3] = 40;
    ASSERT_TRUE(e.LoadImage(picture));
    EXPECT_EQ(e.RGBRow(0)[0], 10);
    EXPECT_EQ(e.RGBRow(0)[1], 20);
    EXPECT_EQ(e.RGBRow(0)[2], 30);
    // The picture's other pixels are white, so byte 3 of the plane holds 255.
    EXPECT_EQ(e.RGBRow(0)[3], 255);  // the next pixel's blue, not the dropped 40
}

TEST(PicturePlanes, PureRedColourOfAnEightBitPicture) {
    Tracimond e;
    // Pixel gives this red as 0x0000FF. The planes must unpack it to blue 0, green 0, red 255, not
    // the reverse.
    ASSERT_TRUE(e.LoadImage(TestPicture(2, 2, 3, {{0, 0, 255}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}})));
    EXPECT_EQ(e.RGBRow(0)[0], 0);
    EXPECT_EQ(e.RGBRow(0)[1], 0);
    EXPECT_EQ(e.RGBRow(0)[2], 255);
}

TEST(PicturePlanes, DeleteTwiceGivesTrueThenFalseAndKeepsTheSize) {
    Tracimond e;
    ASSERT_TRUE(e.LoadImage(TestPicture(4, 3, 6)));
    EXPECT_TRUE(e.DeleteRGBArray());
    EXPECT_FALSE(e.DeleteRGBArray());
    // Deleting frees the planes but keeps their recorded size, yet scan and preview still refuse
    // without planes.
    EXPECT_EQ(e.rgb_rows, 3);
    EXPECT_EQ(e.rgb_cols, 4);
    e.SetCoordinates(IdentityCoordinates(0, 0, 3, 2));
    EXPECT_FALSE(e.Scan(true, false, false, false));
    PreviewBuffer target;
    EXPECT_FALSE(e.FilterImage(target, 2));
}

TEST(PicturePlanes, ASecondLoadReplacesThePlanesWholly) {
    RecordedEngine recorded;
    Tracimond& e = recorded.engine;
    ASSERT_TRUE(e.LoadImage(TestPicture(4, 3, 6)));
    ASSERT_TRUE(e.LoadImage(TestPicture(1, 5, 6)));
    // A 1 x 5 picture gets no planes, and the planes of the 4 x 3 picture are released rather than
    // kept.
    EXPECT_FALSE(e.rgb_allocated);
    EXPECT_TRUE(e.rgb.empty());
    EXPECT_FALSE(e.DeleteRGBArray());
    ASSERT_TRUE(e.LoadImage(TestPicture(2, 2, 7)));
    EXPECT_TRUE(e.rgb_allocated);
    // For a width of 2 the stride is 3 x 2 + 2 = 8, so the planes hold 16 bytes.
    EXPECT_EQ(e.rgb.size(), 2 * e.rgb_stride);
    EXPECT_TRUE(recorded.boxes.empty());
}

// A picture that hands out no row.
class RowlessPicture : public TestPicture {
public:
    RowlessPicture() : TestPicture(3, 3, 6) {}
    const std::uint8_t* ScanLine(int) const override { return nullptr; }
};

TEST(PicturePlanes, MissingRowsGiveNoPlanesAndOneBox) {
    RecordedEngine recorded;
    // Only the planes box appears, not the memory box, because allocation succeeded and only the
    // rows were missing.
    EXPECT_FALSE(recorded.engine.LoadImage(RowlessPicture()));
    EXPECT_FALSE(recorded.engine.rgb_allocated);
    EXPECT_EQ(recorded.boxes, (std::vector<Box>{{"Unable to create a dynamic RGB array", "Program Error"}}));
}

TEST(PicturePlanes, ScanAndPreviewRefuseAPictureSizeThatIsNotThePlanes) {
    Tracimond e;
    ASSERT_TRUE(e.LoadImage(TestPicture(4, 4, 6, std::vector<Bgr>(16, Bgr{0, 0, 0}))));
    // With a width of 400 against 4-column planes, scan and preview refuse rather than reading
    // past the planes.
    e.param.image.width = 400;  // written past SetParameters, which never would
    e.SetCoordinates(IdentityCoordinates(0, 0, 300, 3));
    EXPECT_FALSE(e.Scan(true, true, true, true));
    PreviewBuffer target;
    EXPECT_FALSE(e.FilterImage(target, 2));
    e.param.image.width = 4;
    e.SetCoordinates(IdentityCoordinates(0, 0, 3, 3));
    EXPECT_TRUE(e.Scan(true, true, true, true));
    // Columns 0 to 3 give 4 points once the width matches the planes.
    EXPECT_EQ(e.count, 4);
}

TEST(PicturePlanes, CreateWithoutMeasurementsChangesNothing) {
    RecordedEngine recorded;
    // On a fresh engine, where no load has recorded a picture size, CreateRGBArray fails without a
    // box.
    EXPECT_FALSE(recorded.engine.CreateRGBArray(TestPicture(4, 4, 6)));
    EXPECT_FALSE(recorded.engine.rgb_allocated);
    EXPECT_TRUE(recorded.boxes.empty());
}

TEST(ParameterExchange, SetKeepsVersionAndPictureGetGivesEverything) {
    Tracimond e;
    ASSERT_TRUE(e.LoadImage(TestPicture(640, 2, 6)));
    KParameters p;
    p.version = "9.9";
    p.image.file_path = "C:\\graph.bmp";
    p.image.width = 5;
    p.image.height = 6;
    p.image.bits_per_pixel = 3;
    p.options.scan_width = 4;
    p.options.inverse = true;
    p.coordinates = IdentityCoordinates(1, 0, 9, 1);
    p.decimal_symbol = ",";
    p.delimiter = "\t";
    p.firstline_labels = true;
    p.labels.sdevY = "s/y";
    p.program.missing_py = 7.0;
    p.program.option_sheet = 3;
    EXPECT_TRUE(e.SetParameters(p));

    KParameters out;
    EXPECT_TRUE(e.GetParameters(out));
    // The engine keeps its own version over the "9.9" passed in.
    EXPECT_EQ(out.version, "2.1.1");
    EXPECT_EQ(out.image.file_path, "C:\\graph.bmp");
    // Width, height and format come from the loaded 640 x 2 picture, not from the values passed
    // in.
    EXPECT_EQ(out.image.width, 640);
    EXPECT_EQ(out.image.height, 2);
    EXPECT_EQ(out.image.bits_per_pixel, 6);
    EXPECT_EQ(out.options.scan_width, 4);
    EXPECT_TRUE(out.options.inverse);
    EXPECT_EQ(out.coordinates.end_x, 9);
    EXPECT_EQ(out.coordinates.img_ref_x, 1);
    EXPECT_EQ(out.decimal_symbol, ",");
    EXPECT_EQ(out.delimiter, "\t");
    EXPECT_TRUE(out.firstline_labels);
    EXPECT_EQ(out.labels.sdevY, "s/y");
    EXPECT_EQ(out.program.missing_py, 7.0);
    EXPECT_EQ(out.program.option_sheet, 3);

    KCoordinates moved = IdentityCoordinates(2, 0, 3, 1);
    moved.real_ref_y = 5.0;
    // SetCoordinates replaces only the coordinates and leaves the other settings as SetParameters
    // left them.
    EXPECT_TRUE(e.SetCoordinates(moved));
    EXPECT_EQ(e.param.coordinates.start_x, 2);
    EXPECT_EQ(e.param.coordinates.real_ref_y, 5.0);
    EXPECT_EQ(e.param.options.scan_width, 4);  // the rest stays
}

}  // namespace
