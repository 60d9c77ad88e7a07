/*
 * Tests how Picture loads BMP files that MakeBmp builds in memory, each written into a fresh
 * temporary folder made for that test. The cases cover every pixel depth and the format code it
 * gets: 1 for 1 bit, 2 for 4 bits, 3 for 8 bits (plain or RLE8), 4 for 16-bit 5-5-5, 5 for 5-6-5,
 * 6 for 24 bits, 7 for 32 bits and 8 for other 16-bit masks. Codes 6 and 7 expose rows through
 * ScanLine in blue, green, red byte order; the other codes return null there and are read through
 * Pixel, whose colours the tests pack with Colour. Failed loads raise EInvalidGraphic and leave
 * the previous picture in place, and the file extension decides how a file is read. The last tests
 * compare how the Tracimond engine loads rows read whole against rows built one Pixel read at a
 * time.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>

#include "BmpWriter.h"
#include "Picture.h"
#include "Tracimo.h"

using bmptest::BmpSpec;
using bmptest::MakeBmp;
using picture::EInvalidGraphic;
using picture::Picture;

namespace {

// Gives each test its own folder: SetUp makes it with mkdtemp, TearDown deletes it with everything
// in it, and Write puts bytes into a named file there and returns the full path.
class TempFiles : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = dir_ + "/" + name;
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    void SetUp() override {
        char pattern[] = "/tmp/tracimond-picture-XXXXXX";
        // mkdtemp replaces the XXXXXX in pattern in place, so pattern then holds the folder's real
        // path.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    std::string dir_;
};

// Packs a colour in the layout the tests expect from Pixel, red in the low byte: Colour(0x10,
// 0x20, 0x30) is 0x302010.
std::uint32_t Colour(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

// A 3 x 2 picture: top row red, green, blue; bottom row white, black, grey.
constexpr std::uint32_t kRgb[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFFFF, 0x000000, 0x808080}};

// One parameter of PictureDepth: code is the expected header code and PixelFormat, and value gives
// MakeBmp each stored pixel.
struct DepthCase {
    const char* name;
    BmpSpec layout;
    int code;
    std::function<std::uint32_t(int, int)> value;
    bool exactColours;  // palette and 24/32 bits keep colours exactly
};

// Builds the cases by changing one BmpSpec step by step, so each case keeps every field set before
// it: 8bitRle is 8bit with compression 1, the 16-bit cases drop the palette, and 24bitTopDown only
// adds topDown. Every case is 3 x 2 and draws kRgb, except 1bit, which is a checkerboard.
std::vector<DepthCase> DepthCases() {
    const std::vector<std::uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF,
                                                0xFFFFFF, 0x000000, 0x808080};
    // The index is row * 3 + column, and the palette lists kRgb in that order, so each pixel picks
    // its own colour: (2,1) gives index 5, grey 0x808080.
    auto index = [](int x, int y) { return static_cast<std::uint32_t>(y * 3 + x); };
    // Keeps the top five bits of each channel, red at bits 10 to 14: grey 0x808080 gives 16 per
    // channel, (16 << 10) | (16 << 5) | 16 = 0x4210.
    auto to555 = [](int x, int y) {
        const std::uint32_t c = kRgb[y][x];
        return (((c >> 19) & 31) << 10) | (((c >> 11) & 31) << 5) | ((c >> 3) & 31);
    };
    // Like to555, but green keeps six bits at bits 5 to 10: pure green gives 63 << 5 = 0x07E0.
    auto to565 = [](int x, int y) {
        const std::uint32_t c = kRgb[y][x];
        return (((c >> 19) & 31) << 11) | (((c >> 10) & 63) << 5) | ((c >> 3) & 31);
    };
    auto rgb = [](int x, int y) { return kRgb[y][x]; };
    std::vector<DepthCase> cases;
    BmpSpec s;
    s.width = 3;
    s.height = 2;
    s.bits = 1;
    s.palette = {0x000000, 0xFFFFFF};
    cases.push_back({"1bit", s, 1, [](int x, int y) { return std::uint32_t((x + y) % 2); }, true});
    s.bits = 4;
    s.palette = palette;
    cases.push_back({"4bit", s, 2, index, true});
    s.bits = 8;
    cases.push_back({"8bit", s, 3, index, true});
    s.compression = 1;
    cases.push_back({"8bitRle", s, 3, index, true});
    s.compression = 0;
    s.palette.clear();
    s.bits = 16;
    cases.push_back({"16bit555", s, 4, to555, false});
    // BI_BITFIELDS with the 5-5-5 masks must give the same code 4 as plain 16 bits.
    s.compression = 3;
    s.masks = {0x7C00, 0x03E0, 0x001F};
    cases.push_back({"16bit555Fields", s, 4, to555, false});
    s.masks = {0xF800, 0x07E0, 0x001F};
    cases.push_back({"16bit565", s, 5, to565, false});
    s.compression = 0;
    s.masks.clear();
    s.bits = 24;
    cases.push_back({"24bit", s, 6, rgb, true});
    s.bits = 32;
    cases.push_back({"32bit", s, 7, rgb, true});
    s.bits = 24;
    s.topDown = true;
    cases.push_back({"24bitTopDown", s, 6, rgb, true});
    return cases;
}

// Parameterised on DepthCase and built on TempFiles, so each depth writes into its own folder.
class PictureDepth : public TempFiles, public ::testing::WithParamInterface<DepthCase> {};

// The expected colour of a pixel: exact, or within the 5- and 6-bit steps of 16-bit pictures.
void ExpectColour(std::uint32_t got, std::uint32_t rrggbb, bool exact, int x, int y) {
    // Moves the expected 0x00RRGGBB value into the Colour layout before the channels are compared.
    const std::uint32_t want = Colour((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((got >> shift) & 0xFF);
        const int b = static_cast<int>((want >> shift) & 0xFF);
        // 16-bit pictures keep five or six bits per channel, so each channel may differ by up to
        // 8, one 5-bit step.
        EXPECT_LE(std::abs(a - b), exact ? 0 : 8) << "pixel " << x << "," << y << " channel " << shift;
    }
}

}  // namespace

// Checks the code twice, on the raw bytes and on the loaded picture, then every pixel: codes 6 and
// 7 through ScanLine bytes, the others through Pixel with ScanLine returning null.
TEST_P(PictureDepth, LoadsWithTheHeadersCodeAndItsPixels) {
    const DepthCase& c = GetParam();
    const std::string bytes = MakeBmp(c.layout, c.value);
    EXPECT_EQ(picture::BmpPixelFormatCode(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          bytes.size()),
              c.code);
    Picture p;
    p.LoadFromFile(Write("p.bmp", bytes));
    EXPECT_EQ(p.Width(), 3);
    EXPECT_EQ(p.Height(), 2);
    EXPECT_EQ(p.PixelFormat(), c.code);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            std::uint32_t rrggbb = kRgb[y][x];
            // The 1-bit palette is black then white, and its checkerboard puts white where x + y
            // is odd.
            if (c.code == 1) rrggbb = (x + y) % 2 ? 0xFFFFFF : 0;
            if (c.code == 6 || c.code == 7) {
                const std::uint8_t* line = p.ScanLine(y);
                ASSERT_NE(line, nullptr);
                // 32-bit rows hold four bytes per pixel; only the first three are checked.
                const int bpp = c.code == 6 ? 3 : 4;
                const std::uint8_t* px = line + x * bpp;
                EXPECT_EQ(px[0], rrggbb & 0xFF) << "blue first";
                EXPECT_EQ(px[1], (rrggbb >> 8) & 0xFF);
                EXPECT_EQ(px[2], (rrggbb >> 16) & 0xFF);
            } else {
                EXPECT_EQ(p.ScanLine(y), nullptr);
                ExpectColour(p.Pixel(x, y), rrggbb, c.exactColours, x, y);
            }
        }
}

// Names each instance after its case, such as 8bitRle, in place of a number.
INSTANTIATE_TEST_SUITE_P(EveryDepth, PictureDepth, ::testing::ValuesIn(DepthCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Other 16-bit masks give code 8; input that is not a bitmap, or is too short for its headers,
// gives -1.
TEST(BmpHeaderCode, OtherLayoutsAndNonBitmaps) {
    BmpSpec s;
    s.bits = 16;
    s.compression = 3;
    s.masks = {0x0F00, 0x00F0, 0x000F};  // 4-4-4
    std::string bytes = MakeBmp(s, [](int, int) { return 0u; });
    auto code = [](const std::string& b) {
        return picture::BmpPixelFormatCode(reinterpret_cast<const unsigned char*>(b.data()), b.size());
    };
    EXPECT_EQ(code(bytes), 8);
    EXPECT_EQ(code("GIF89a..............................."), -1);
    // Ten bytes do not even hold the 14-byte file header.
    EXPECT_EQ(code(bytes.substr(0, 10)), -1);
    // The 40-byte info header starts at offset 14, so 40 bytes stop inside it, well before the
    // masks that follow it at 54.
    EXPECT_EQ(code(bytes.substr(0, 40)), -1) << "masks cut off";
}

TEST_F(TempFiles, BadFilesRaiseAndKeepThePreviousPicture) {
    BmpSpec s;
    s.width = 4;
    s.height = 4;
    // Column 0 is black and the others 0x102030, so Pixel(1,0) and the row bytes can show which
    // picture is held.
    const std::string good = MakeBmp(s, [](int x, int) { return x ? 0x102030u : 0u; });
    Picture p;
    p.LoadFromFile(Write("good.bmp", good));
    ASSERT_EQ(p.PixelFormat(), 6);

    // The same small file with a header that claims another size.
    const auto claiming = [&good](std::uint32_t width, std::uint32_t height) {
        std::string bytes = good;
        for (int i = 0; i < 4; ++i) {
            // Width and height are stored little-endian at offsets 18 and 22, right after the
            // 14-byte file header and the 4-byte header size.
            bytes[static_cast<std::size_t>(18 + i)] = static_cast<char>((width >> (8 * i)) & 0xFF);
            bytes[static_cast<std::size_t>(22 + i)] = static_cast<char>((height >> (8 * i)) & 0xFF);
        }
        return bytes;
    };
    struct Bad {
        const char* name;
        std::string bytes;
        const char* words;
    } bad[] = {
        {"truncated.bmp", good.substr(0, good.size() - 7), "damaged"},
        {"header-only.bmp", good.substr(0, 30), ""},
        {"huge.bmp", claiming(100000, 100000), "too large"},
        {"giant.bmp", claiming(0x7FFFFFFF, 0x7FFFFFFF), "too large"},
        {"text.bmp", "hello, not a picture", "not a bitmap"},
        {"empty.bmp", "", "not a bitmap"},
    };
    // Each bad file must raise EInvalidGraphic with a message holding the path and the expected
    // words; afterwards size, code, one pixel and one row byte must all still match the good
    // picture.
    for (const Bad& b : bad) {
        const std::string path = Write(b.name, b.bytes);
        try {
            p.LoadFromFile(path);
            ADD_FAILURE() << b.name << " was taken";
        } catch (const EInvalidGraphic& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(b.words), std::string::npos) << e.what();
        }
        EXPECT_EQ(p.Width(), 4) << b.name;
        EXPECT_EQ(p.PixelFormat(), 6) << b.name;
        EXPECT_EQ(p.Pixel(1, 0), Colour(0x10, 0x20, 0x30));
        // Byte 3 of row 0 is the blue byte of pixel 1, 0x30.
        EXPECT_EQ(p.ScanLine(0)[3], 0x30);
    }
    // A missing file and a folder both raise, and the picture still keeps its size.
    EXPECT_THROW(p.LoadFromFile(dir_ + "/missing.bmp"), EInvalidGraphic);
    EXPECT_THROW(p.LoadFromFile(dir_), EInvalidGraphic);
    EXPECT_EQ(p.Width(), 4);
}

// A lower ceiling refuses through the same checks as MaxPixels, whether the pixels are stored
// whole or run-length coded; a ceiling above MaxPixels is held to it.
TEST_F(TempFiles, ALowerCeilingRefusesLargerPicturesAsTooLarge) {
    // plain is an 8 x 4 picture of 32 pixels; runs claims 300 x 200, 60000 pixels, in RLE8.
    BmpSpec plain;
    plain.width = 8;
    plain.height = 4;
    BmpSpec runs = plain;
    runs.width = 300;
    runs.height = 200;
    runs.bits = 8;
    runs.compression = 1;
    runs.palette = {0xFFFFFF};
    // 00 01 ends the bitmap at once, so the file is tiny while its header still claims 60000
    // pixels.
    runs.data = std::string("\x00\x01", 2);  // the end at once: every pixel index 0
    std::string huge = MakeBmp(plain, [](int, int) { return 0u; });
    // Bytes 20 and 24 are the third bytes of width and height; setting each to 1 adds 65536, which
    // is where the claimed size comes from.
    huge[20] = huge[24] = 1;  // claims 65544 x 65540 pixels, more than MaxPixels
    struct Case {
        const char* name;
        std::string bytes;
        std::int64_t ceiling;
        bool taken;
    } cases[] = {
        {"at-ceiling.bmp", MakeBmp(plain, [](int, int) { return 0u; }), 32, true},
        {"over-ceiling.bmp", MakeBmp(plain, [](int, int) { return 0u; }), 31, false},
        {"rle-at-ceiling.bmp", MakeBmp(runs, [](int, int) { return 0u; }), 60000, true},
        {"rle-over-ceiling.bmp", MakeBmp(runs, [](int, int) { return 0u; }), 59999, false},
        {"over-max.bmp", huge, std::numeric_limits<std::int64_t>::max(), false},
    };
    for (const Case& c : cases) {
        // Starts from a 3 x 3 picture so a refused load shows as width 3.
        Picture p = Picture::FromImage(QImage(3, 3, QImage::Format_RGB32));
        try {
            p.LoadFromFile(Write(c.name, c.bytes), c.ceiling);
            EXPECT_TRUE(c.taken) << c.name;
            // Every accepted case here sits exactly at its ceiling, so the area must equal it.
            EXPECT_EQ(std::int64_t(p.Width()) * p.Height(), c.ceiling) << c.name;
        } catch (const EInvalidGraphic& e) {
            EXPECT_FALSE(c.taken) << c.name;
            EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
            EXPECT_EQ(p.Width(), 3) << c.name;
        }
    }
}

// The name holds bytes E9 and FF, which are not valid UTF-8; a successful load shows the path
// reached the system unconverted.
TEST_F(TempFiles, NamesGoToTheSystemByteForByte) {
    BmpSpec s;
    const std::string name = "caf\xE9 \xFF.bmp";  // not valid UTF-8
    Picture p;
    p.LoadFromFile(Write(name, MakeBmp(s, [](int, int) { return 0xFFFFFFu; })));
    EXPECT_EQ(p.Width(), 2);
}

// Each case converts one 3 x 2 RGB32 image, whose pixel (1,0) is (200,100,50), into another format
// and checks the code FromImage gives and that colour.
TEST(PictureFromImage, CodesFollowTheFormat) {
    struct Case {
        QImage::Format format;
        int code;
    } cases[] = {
        {QImage::Format_RGB888, 6},  {QImage::Format_BGR888, 6},   {QImage::Format_RGB32, 7},
        {QImage::Format_ARGB32, 7},  {QImage::Format_RGBA8888, 7}, {QImage::Format_Indexed8, 3},
        {QImage::Format_Mono, 1},    {QImage::Format_RGB16, 5},    {QImage::Format_RGB555, 4},
        {QImage::Format_RGB444, 8},
    };
    for (const Case& c : cases) {
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(QColor(10, 20, 30));
        image.setPixel(1, 0, qRgb(200, 100, 50));
        const QImage converted = image.convertToFormat(c.format);
        const Picture p = Picture::FromImage(converted);
        EXPECT_EQ(p.PixelFormat(), c.code) << c.format;
        EXPECT_EQ(p.Width(), 3);
        if (c.code == 6 || c.code == 7) {
            // Pixel 1 of row 0 starts 3 bytes in at 24 bits and 4 bytes in at 32.
            const std::uint8_t* px = p.ScanLine(0) + (c.code == 6 ? 3 : 4);
            EXPECT_EQ(px[0], 50);
            EXPECT_EQ(px[1], 100);
            EXPECT_EQ(px[2], 200);
        } else if (c.code != 1) {
            // Mono is skipped, as one bit cannot hold this colour; the low byte of Pixel is red,
            // and 16 leaves room for the coarsest format, 4 bits per channel.
            const std::uint32_t got = p.Pixel(1, 0);
            EXPECT_NEAR(static_cast<int>(got & 0xFF), 200, 16) << c.format;
        }
    }
    // A null QImage gives an empty picture with code 0.
    EXPECT_TRUE(Picture::FromImage(QImage()).Empty());
    EXPECT_EQ(Picture::FromImage(QImage()).PixelFormat(), 0);
}

// Damaged files of every kind: each one loads or raises EInvalidGraphic, and nothing else.
TEST_F(TempFiles, MutatedHeadersAndPixelsNeverCrash) {
    // One valid seed file per depth case, taken in turn round after round.
    std::vector<std::string> seeds;
    for (const DepthCase& c : DepthCases()) seeds.push_back(MakeBmp(c.layout, c.value));
    // A fixed-seed linear congruential generator, so every run makes the same 600 files; next
    // drops the low 8 bits.
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    int loaded = 0, refused = 0;
    for (int round = 0; round < 600; ++round) {
        std::string bytes = seeds[static_cast<std::size_t>(round) % seeds.size()];
        const int edits = 1 + static_cast<int>(next() % 4);
        for (int e = 0; e < edits; ++e) {
            // Mostly the headers, where the sizes and counts live.
            const std::size_t at = next() % 3 ? next() % 70 : next() % bytes.size();
            if (at < bytes.size()) bytes[at] = static_cast<char>(next());
        }
        // One round in five also cuts the file to a random shorter length.
        if (next() % 5 == 0) bytes.resize(next() % bytes.size());
        Picture p;
        try {
            p.LoadFromFile(Write("m.bmp", bytes));
            ++loaded;
            // A picture that loads must be readable up to its last row and last pixel.
            EXPECT_GT(p.Width(), 0);
            EXPECT_GE(p.PixelFormat(), 1);
            if (p.PixelFormat() == 6 || p.PixelFormat() == 7) {
                EXPECT_NE(p.ScanLine(p.Height() - 1), nullptr);
            } else {
                p.Pixel(p.Width() - 1, p.Height() - 1);
            }
        } catch (const EInvalidGraphic&) {
            ++refused;
        }
    }
    // Both counts above zero show the edits led to both outcomes.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}

namespace {

// A picture whose rows come through the engine's default: one Pixel read at a time.
class PixelByPixel : public PictureSource {
public:
    // Holds a reference, so the Picture must outlive this source.
    explicit PixelByPixel(const Picture& p) : p_(p) {}
    int Width() const override { return p_.Width(); }
    int Height() const override { return p_.Height(); }
    int PixelFormat() const override { return p_.PixelFormat(); }
    // Forwards ScanLine unchanged; for the depths tested with this source Picture returns null
    // there, which leaves Pixel as the engine's way in.
    const std::uint8_t* ScanLine(int row) const override { return p_.ScanLine(row); }
    std::uint32_t Pixel(int x, int row) const override { return p_.Pixel(x, row); }

private:
    const Picture& p_;
};

// Counts only Qt warnings while CountWarnings is installed; reset before each use.
int qtWarnings = 0;
void CountWarnings(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type == QtWarningMsg) ++qtWarnings;
}

}  // namespace

// Rows read whole give the engine exactly the planes that one Pixel read per pixel gives,
// for every depth read through Pixel, with palette indices past the colour table as black.
TEST_F(TempFiles, RowReadsMatchPixelReadsForEveryDepth) {
    // Each case loads one picture and compares every Pixel with what QImage shows, then has two
    // engines load it, one from the Picture and one through PixelByPixel, and compares their rgb
    // buffers.
    struct RowCase {
        const char* name;
        int bits;
        std::uint32_t compression;
        std::vector<std::uint32_t> masks;
        int code;
        // 37 pixels fill 4 bytes and 5 bits of a fifth at 1 bit, and 18 bytes and half of a 19th
        // at 4 bits.
        int width = 37;  // not a whole number of bytes at 1 and 4 bits
        int height = 5;
    } cases[] = {
        {"1bit", 1, 0, {}, 1},
        {"4bit", 4, 0, {}, 2},
        {"8bit", 8, 0, {}, 3},
        {"8bitRle", 8, 1, {}, 3},
        {"8bitLarge", 8, 0, {}, 3, 517, 509},  // large enough for the two-pixel lookup
        {"16bit555", 16, 0, {}, 4},
        {"16bit565", 16, 3, {0xF800, 0x07E0, 0x001F}, 5},
    };
    for (const RowCase& c : cases) {
        BmpSpec s;
        s.width = c.width;
        s.height = c.height;
        s.bits = c.bits;
        s.compression = c.compression;
        s.masks = c.masks;
        // Fewer colours than the indices used: the rest lie past the table.
        if (c.bits == 1) s.palette = {0x123456};
        if (c.bits == 4 || c.bits == 8) s.palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x808080, 0x0A0B0C};
        // Each run draws the same pseudo-random values; MakeBmp keeps only as many low bits as the
        // depth holds.
        std::uint32_t state = 99;
        const std::string bytes = MakeBmp(s, [&state](int, int) {
            state = state * 1103515245u + 12345u;
            return state >> 12;
        });
        Picture p;
        p.LoadFromFile(Write("rows.bmp", bytes));
        ASSERT_EQ(p.PixelFormat(), c.code) << c.name;

        const QImage& image = p.Image();
        const bool indexed = image.colorCount() > 0;
        bool pastTableSeen = false;
        for (int y = 0; y < p.Height(); ++y)
            for (int x = 0; x < p.Width(); ++x) {
                // An index past the colour table is expected to read as black through Pixel.
                const bool pastTable = indexed && image.pixelIndex(x, y) >= image.colorCount();
                pastTableSeen = pastTableSeen || pastTable;
                const QRgb shown = pastTable ? qRgb(0, 0, 0) : image.pixel(x, y);
                ASSERT_EQ(p.Pixel(x, y), Colour(qRed(shown), qGreen(shown), qBlue(shown)))
                    << c.name << " pixel " << x << "," << y;
            }
        EXPECT_EQ(pastTableSeen, c.bits <= 8) << c.name;

        qtWarnings = 0;
        // Installed only around byRows.LoadImage, and the previous handler is back before any
        // ASSERT could end the test early.
        const QtMessageHandler previous = qInstallMessageHandler(CountWarnings);
        Tracimond byRows;
        Tracimond byPixels;
        const bool rowsLoaded = byRows.LoadImage(p);
        qInstallMessageHandler(previous);
        ASSERT_TRUE(rowsLoaded);
        ASSERT_TRUE(byPixels.LoadImage(PixelByPixel(p)));
        EXPECT_EQ(qtWarnings, 0) << c.name;
        ASSERT_EQ(byRows.rgb.size(), byPixels.rgb.size());
        // The two engines must fill their rgb buffers byte for byte alike.
        EXPECT_EQ(0, std::memcmp(byRows.rgb.data(), byPixels.rgb.data(), byRows.rgb.size())) << c.name;
    }
}

// The extension chooses the kind: bitmaps load, icons and metafiles read as an empty picture,
// any other extension raises and leaves the picture as it was.
TEST_F(TempFiles, TheExtensionChoosesThePictureKind) {
    BmpSpec s;
    const std::string bitmap = MakeBmp(s, [](int, int) { return 0x102030u; });
    // Bitmap: the file's pixels load; NoPixels: an empty picture with code 0; Raises:
    // EInvalidGraphic and the earlier picture stays.
    enum Outcome { Bitmap, NoPixels, Raises };
    struct KindCase {
        const char* name;
        std::string bytes;
        Outcome outcome;
        const char* words;  // in the message when it raises
    } cases[] = {
        {"a.bmp", bitmap, Bitmap, ""},
        {"a.BMP", bitmap, Bitmap, ""},
        {"a.Bmp", bitmap, Bitmap, ""},
        {"a.ico", "not examined", NoPixels, ""},
        {"a.ICO", bitmap, NoPixels, ""},
        {"a.wmf", "", NoPixels, ""},
        {"a.Emf", "\x01\x00\x00\x00", NoPixels, ""},
        {"a.png", bitmap, Raises, "\".png\""},
        {"a.txt", "text", Raises, "\".txt\""},
        {"a.bmp.txt", bitmap, Raises, "\".txt\""},
        {"bitmap", bitmap, Raises, "no extension"},
        {"dotted.dir/bitmap", bitmap, Raises, "no extension"},
        {"a.", bitmap, Raises, "\".\""},
    };
    // Makes a folder with a dot in its name, so the file "bitmap" inside it must still count as
    // having no extension.
    ASSERT_EQ(mkdir((dir_ + "/dotted.dir").c_str(), 0700), 0);
    for (const KindCase& c : cases) {
        Picture p;
        // Each case first loads a white 2 x 2 bitmap, so a raising case can show that it stays.
        p.LoadFromFile(Write("previous.bmp", MakeBmp(s, [](int, int) { return 0xFFFFFFu; })));
        const std::string path = Write(c.name, c.bytes);
        try {
            p.LoadFromFile(path);
            EXPECT_NE(c.outcome, Raises) << c.name << " was taken";
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(c.outcome, Raises) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
        }
        switch (c.outcome) {
        case Bitmap:
            EXPECT_EQ(p.Pixel(0, 0), Colour(0x10, 0x20, 0x30)) << c.name;
            break;
        case NoPixels:
            EXPECT_TRUE(p.Empty()) << c.name;
            EXPECT_EQ(p.Width(), 0) << c.name;
            EXPECT_EQ(p.Height(), 0) << c.name;
            EXPECT_EQ(p.PixelFormat(), 0) << c.name;
            break;
        case Raises:
            EXPECT_EQ(p.Pixel(0, 0), Colour(0xFF, 0xFF, 0xFF)) << c.name << ": the previous picture stays";
            break;
        }
    }
}

// An icon or metafile that cannot be opened raises as an unreadable bitmap does.
TEST_F(TempFiles, AnUnreadableIconOrMetafileRaises) {
    BmpSpec s;
    Picture p;
    p.LoadFromFile(Write("previous.bmp", MakeBmp(s, [](int, int) { return 0xFFFFFFu; })));
    // A folder with an icon name cannot be opened as a file.
    ASSERT_EQ(mkdir((dir_ + "/folder.ico").c_str(), 0700), 0);
    const std::string locked = Write("locked.emf", "x");
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    // Files with no permissions are refused, unless the user can read anything.
    const bool lockedReadable = access(locked.c_str(), R_OK) == 0;  // a superuser reads anything
    for (const std::string& name : {dir_ + "/missing.ico", dir_ + "/missing.WMF", dir_ + "/folder.ico", locked}) {
        // Skipped when the locked file can still be read, as it would then load.
        if (name == locked && lockedReadable) continue;
        try {
            p.LoadFromFile(name);
            ADD_FAILURE() << name << " was taken";
        } catch (const EInvalidGraphic& e) {
            // Each message must begin the same way, followed by the full name.
            EXPECT_NE(std::string(e.what()).find("Cannot open the picture " + name), std::string::npos) << e.what();
        }
        EXPECT_EQ(p.Width(), 2) << name;
    }
}

// Messages are 8-bit text: a name spelt in the system's file-name encoding shows as the user
// wrote it, while the file itself is opened by its bytes.
TEST_F(TempFiles, MessagesSpellTheFileNameAsTheUserWroteIt) {
    BmpSpec s;
    const std::string utf8Name = "Kurve_\xC3\xA4";
    for (const char* extension : {".png", ".bmp"}) {
        // The .png file raises for its extension and the .bmp file for its contents, so both kinds
        // of message are checked.
        const std::string path = Write(utf8Name + extension, extension == std::string(".bmp") ? "BM damaged" : "x");
        Picture p;
        try {
            p.LoadFromFile(path);
            ADD_FAILURE() << path << " was taken";
        } catch (const EInvalidGraphic& e) {
            const std::string message = e.what();
            // The message must hold the one-byte spelling E4 in place of the two bytes in the
            // file's name, and never those two bytes.
            EXPECT_NE(message.find("Kurve_\xE4" + std::string(extension)), std::string::npos) << message;
            EXPECT_EQ(message.find(utf8Name), std::string::npos) << message;
        }
    }
}
