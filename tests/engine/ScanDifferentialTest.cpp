// The row-sweeping scan and preview against plain pixel-by-pixel walks, on random pictures and
// parameters: every point member and every preview byte must agree exactly.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "EngineTestSupport.h"
#include "ReferenceScan.h"

namespace {

// Doubles are compared by their bits, so 0.0 against -0.0, or two different NaNs, count as
// different.
std::uint64_t Bits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A seeded mt19937 makes every run draw the same cases, so a failing case number can be replayed.
class RandomCases {
public:
    explicit RandomCases(unsigned seed) : rng_(seed) {}

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // True with the given chance in percent, drawn from 0..99.
    bool Chance(int percent) { return Int(0, 99) < percent; }

    // Pictures of a few kinds: noise, a dark curve on a light ground, or a handful of colours.
    std::vector<Bgr> Picture(int w, int h) {
        // Kind 0 is noise, kind 1 a dark sine curve on a light ground with 10% gaps, and kind 2
        // four random colours.
        std::vector<Bgr> pixels(static_cast<std::size_t>(w) * h);
        const int kind = Int(0, 2);
        std::vector<Bgr> palette;
        for (int i = 0; i < 4; ++i) palette.push_back({Byte(0, 255), Byte(0, 255), Byte(0, 255)});
        const double phase = Int(0, 100) / 10.0;
        for (int r = 0; r < h; ++r) {
            for (int x = 0; x < w; ++x) {
                Bgr& p = pixels[static_cast<std::size_t>(r) * w + x];
                if (kind == 0) {
                    p = {Byte(0, 255), Byte(0, 255), Byte(0, 255)};
                } else if (kind == 1) {
                    // The curve centres on the middle row with amplitude h / 3, and pixels within
                    // one row of it are dark.
                    const int curve = static_cast<int>(h / 2 + (h / 3) * std::sin(phase + x / 5.0));
                    if (std::abs(r - curve) <= 1 && !Chance(10))
                        p = {Byte(0, 90), Byte(0, 90), Byte(0, 90)};
                    else
                        p = {Byte(200, 255), Byte(200, 255), Byte(200, 255)};
                } else {
                    p = palette[static_cast<std::size_t>(Int(0, 3))];
                }
            }
        }
        return pixels;
    }

    // A quarter of the bounds are -1, which switches a channel off.
    int Bound() { return Chance(25) ? -1 : Int(0, 255); }

    void Options(KOptions& o, int width) {
        // A 5% chance of a group wider than the picture exercises the refusal.
        o.scan_width = Chance(5) ? width + 1 : Int(1, 7);
        o.threshold_min = Int(0, 255);
        // In a fifth of the cases the maximum is drawn freely and may fall below the minimum.
        o.threshold_max = Chance(80) ? Int(o.threshold_min, 255) : Int(0, 255);
        o.red_min = Bound();
        o.red_max = Bound();
        o.green_min = Bound();
        o.green_max = Bound();
        o.blue_min = Bound();
        o.blue_max = Bound();
        o.rgb_threshold_mode = Chance(50);
        o.filter_outside = Chance(50);
        o.inverse = Chance(50);
        o.weighted_x = Chance(50);
        o.weighted_y = Chance(50);
    }

    // Areas often touch the picture's edges; a few lie outside it.
    void Area(KCoordinates& c, int w, int h) {
        // About 40% of the edges sit on the picture's border. The 3% draws push end X or start Y
        // off the picture.
        c.start_x = Chance(40) ? 0 : Int(0, w - 1);
        c.end_x = Chance(40) ? w - 1 : Int(c.start_x, w - 1);
        c.start_y = Chance(40) ? 0 : Int(0, h - 1);
        c.end_y = Chance(40) ? h - 1 : Int(c.start_y, h - 1);
        if (Chance(3)) c.end_x = w;
        if (Chance(3)) c.start_y = -1;
    }

    void Calibration(KCoordinates& c, int w, int h) {
        c.img_origin_x = Int(0, w - 1);
        c.img_origin_y = Int(0, h - 1);
        c.img_ref_x = Int(0, w - 1);
        c.img_ref_y = Int(0, h - 1);
        // Equal marks are mostly moved apart by one pixel, but 5% stay equal so that the refusal
        // for no distance is reached.
        if (c.img_ref_x == c.img_origin_x && !Chance(5)) c.img_ref_x = c.img_origin_x + 1;
        if (c.img_ref_y == c.img_origin_y && !Chance(5)) c.img_ref_y = c.img_origin_y - 1;
        c.real_origin_x = Int(-1000, 1000) / 7.0;
        c.real_origin_y = Int(-1000, 1000) / 3.0;
        // Equal real marks give a zero slope and so a constant coordinate.
        c.real_ref_x = Chance(5) ? c.real_origin_x : Int(-1000, 1000) / 11.0;
        c.real_ref_y = Chance(5) ? c.real_origin_y : Int(-1000, 1000) / 13.0;
    }

private:
    std::uint8_t Byte(int lo, int hi) { return static_cast<std::uint8_t>(Int(lo, hi)); }

    std::mt19937 rng_;
};

// Count and capacity must agree, and then every member of every slot of the buffer is compared,
// including slots past count.
void ExpectSamePoints(const Tracimond& engine, const ReferenceScanResult& reference, const std::string& where) {
    ASSERT_EQ(engine.count, reference.count) << where;
    ASSERT_EQ(engine.capacity, static_cast<int>(reference.points.size())) << where;
    for (std::size_t i = 0; i < reference.points.size(); ++i) {
        const KDataPoint& a = engine.points[i];
        const KDataPoint& b = reference.points[i];
        const std::string at = where + " point " + std::to_string(i);
        EXPECT_EQ(Bits(a.x), Bits(b.x)) << at << " x " << a.x << " vs " << b.x;
        EXPECT_EQ(Bits(a.y), Bits(b.y)) << at << " y " << a.y << " vs " << b.y;
        EXPECT_EQ(a.missingPoint, b.missingPoint) << at;
        EXPECT_EQ(Bits(a.sdev), Bits(b.sdev)) << at << " sdev " << a.sdev << " vs " << b.sdev;
        EXPECT_EQ(Bits(a.sdevY), Bits(b.sdevY)) << at << " sdevY " << a.sdevY << " vs " << b.sdevY;
        EXPECT_EQ(a.px, b.px) << at;
        EXPECT_EQ(a.py, b.py) << at;
    }
}

struct Stats {
    int ran = 0;
    long points = 0;
    long missing = 0;
};

// One random case, scanned with integer sums and again with sums in doubles.
void RunScanCase(RandomCases& random, int caseNo, Stats& stats) {
    const int w = random.Chance(50) ? random.Int(17, 200) : random.Int(2, 16);
    const int h = random.Int(2, 24);
    Tracimond engine;
    ASSERT_TRUE(engine.LoadImage(TestPicture(w, h, 6, random.Picture(w, h))));
    KParameters p;
    random.Options(p.options, w);
    random.Area(p.coordinates, w, h);
    random.Calibration(p.coordinates, w, h);
    engine.SetParameters(p);
    engine.SetMissingDataMode(random.Chance(60), random.Chance(40), random.Chance(40));
    // missing_py is drawn from 0..h, so it can be one past the last row.
    engine.missing_y = random.Int(-50, 50) / 4.0;
    engine.missing_py = random.Int(0, h);
    const bool real = random.Chance(70);
    const bool sdev = random.Chance(50);
    const bool sdevY = random.Chance(50);
    const bool bitmap = random.Chance(60);

    const ReferenceScanResult reference = ReferenceScan(engine, real, sdev, sdevY, bitmap);
    if (reference.ran) {
        ++stats.ran;
        stats.points += reference.count;
        for (int i = 0; i < reference.count; ++i) stats.missing += reference.points[i].missingPoint;
    }
    for (int pass = 0; pass < 2; ++pass) {
        LimitGuard guard;
        if (pass == 1) engine_limits::SetIntegerSumLimit(0.0);
        const std::string where = "case " + std::to_string(caseNo) + (pass == 0 ? " integer sums" : " double sums");
        const bool ran = engine.Scan(real, sdev, sdevY, bitmap);
        // A refusal must match as well. After it the points are not compared.
        ASSERT_EQ(ran, reference.ran) << where;
        if (!ran) continue;
        EXPECT_EQ(engine.scan_calc_real, real);
        EXPECT_EQ(engine.scan_calc_sdev, sdev);
        EXPECT_EQ(engine.scan_calc_sdevY, sdevY);
        EXPECT_EQ(engine.scan_calc_bitmap, bitmap);
        ExpectSamePoints(engine, reference, where);
    }
}

// A fixed seed and 2500 cases. The loop stops at the first failure so that one fault does not
// print thousands of messages.
TEST(ScanDifferential, RowSweepMatchesColumnWalkOnRandomCases) {
    RandomCases random(20261215);
    Stats stats;
    for (int i = 0; i < 2500; ++i) {
        RunScanCase(random, i, stats);
        if (HasFatalFailure() || HasFailure()) return;
    }
    // The cases must reach real, substituted and interpolated points, not only refusals.
    EXPECT_GT(stats.ran, 1500);
    EXPECT_GT(stats.points, 10000);
    EXPECT_GT(stats.missing, 2000) << stats.ran << " " << stats.points;
}

// The preview drawn pixel by pixel through the engine's own window tests.
std::vector<std::uint8_t> PlainPreview(const Tracimond& e, int mode) {
    const KCoordinates& c = e.param.coordinates;
    const int H = e.param.image.height;
    std::vector<std::uint8_t> out;
    for (int j = 0; j < c.end_y - c.start_y + 1; ++j) {
        for (int i = 0; i < c.end_x - c.start_x + 1; ++i) {
            // Bitmap row start_y + ... maps to stored row H - end_y - 1 + j, so the top area row
            // comes first.
            const std::uint8_t* p = e.RGBRow(H - c.end_y - 1 + j) + 3 * (c.start_x + i);
            int blue = p[0];
            int green = p[1];
            int red = p[2];
            int g = (red + green + blue) / 3;
            if (mode == 2) {
                const bool kept = e.RGBFilter(g, red, green, blue);
                const bool inv = e.param.options.inverse;
                // Under inverse the colour test leaves inverted channels, and 255 - v turns them
                // back. A removed pixel shows black.
                auto back = [&](int v) { return static_cast<std::uint8_t>(kept ? (inv ? 255 - v : v) : 0); };
                out.push_back(back(blue));
                out.push_back(back(green));
                out.push_back(back(red));
                continue;
            }
            int o = 255;
            if (!e.param.options.rgb_threshold_mode) {
                // A kept pixel is black in mode 0, or 255 minus the value left by the grey test in
                // mode 1. A removed one stays white.
                if (e.GrayFilter(g)) o = mode == 0 ? 0 : 255 - g;
            } else if (e.RGBFilter(g, red, green, blue)) {
                // In colour mode mode 1 shows the mean of the channels after the test, which
                // inverse has inverted.
                o = mode == 0 ? 0 : (red + green + blue) / 3;
            }
            out.insert(out.end(), 3, static_cast<std::uint8_t>(o));
        }
    }
    return out;
}

TEST(PreviewDifferential, BlockSweepMatchesPlainWalkOnRandomCases) {
    RandomCases random(77);
    for (int i = 0; i < 1000; ++i) {
        const int w = random.Int(2, 200);
        const int h = random.Int(2, 12);
        Tracimond engine;
        ASSERT_TRUE(engine.LoadImage(TestPicture(w, h, 6, random.Picture(w, h))));
        KParameters p;
        random.Options(p.options, w);
        random.Area(p.coordinates, w, h);
        engine.SetParameters(p);
        const int mode = random.Int(0, 2);
        PreviewBuffer target;
        // Only the off-picture draws of Area make the preview fail. Scan width and calibration
        // play no part.
        const bool inside = p.coordinates.start_y >= 0 && p.coordinates.end_x < w;
        ASSERT_EQ(engine.FilterImage(target, mode), inside) << "case " << i;
        if (!inside) continue;
        ASSERT_EQ(target.width, p.coordinates.end_x - p.coordinates.start_x + 1);
        ASSERT_EQ(target.height, p.coordinates.end_y - p.coordinates.start_y + 1);
        ASSERT_EQ(Bytes(target.bgr), PlainPreview(engine, mode)) << "case " << i << " mode " << mode;
    }
}

}  // namespace
