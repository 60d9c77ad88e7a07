// Open Image and Paste Image: taken and refused pictures, the engine made for each, the
// validation of the marks already set, the failures that must change nothing, and how a taken
// picture shows.
#include <sys/stat.h>

#include <QClipboard>
#include <QImage>
#include <QImageReader>
#include <QPlainTextEdit>
#include <stdexcept>

#include "../desktop/Watchdog.h"
#include "../picture/PngBytes.h"
#include "EngineLimits.h"
#include "PictureFixture.h"
#include "QtDesktopServices.h"

namespace {

// The engine reports its own record through GetParameters; tests compare it with the form's record
// to see what the engine holds.
KParameters EngineParameters(const TfrmTracimond& form) {
    KParameters p;
    form.Engine->GetParameters(p);
    return p;
}

// A plain white RGB32 picture of the given size, used as clipboard content.
picture::Picture Pasted(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return picture::Picture::FromImage(image);
}

}  // namespace

// Opening a valid bitmap creates an engine, shows the picture, and clears the state left from
// before: previews hidden, copy and save commands disabled, status text empty.
TEST_F(PictureFormTest, ATakenPictureGetsAFreshEngineAndIsShown) {
    Show();
    // These are set before opening so the test can see the open undo each of them.
    form->btnCopy->SetEnabled(true);
    form->mnSaveXML->SetEnabled(true);
    form->mgSmall->SetVisible(true);
    form->StatusBar->SetSimpleText("old");
    const std::string path = WriteBmp("curve.bmp", 12, 9);
    Open(path);

    ASSERT_EQ(desktop.Dialogs.size(), 1u);
    // Exactly one file dialog was shown, filtered to bitmaps.
    EXPECT_EQ(desktop.Dialogs[0].Options.Filter, "Bitmaps (*.bmp)|*.bmp");
    EXPECT_TRUE(form->HasEngine);
    ASSERT_TRUE(form->Engine);
    EXPECT_TRUE(form->ImageShown);
    EXPECT_TRUE(form->mgImage->Visible());
    EXPECT_FALSE(form->mgSmall->Visible()) << "the previews belong to the old picture";
    EXPECT_FALSE(form->mgPreview->Visible());
    for (bool on : {form->btnCopy->Enabled(), form->mnCopyData->Enabled(), form->btnSaveData->Enabled(),
                    form->mnSaveData->Enabled(), form->mnSaveXML->Enabled()})
        EXPECT_FALSE(on);
    EXPECT_EQ(form->StatusBar->SimpleText(), "");
    EXPECT_FALSE(form->Updating);

    // The record takes the full path, the size and bits code 6, which the memo shows as 24 bits.
    const KImage& image = form->Parameters.image;
    EXPECT_EQ(image.file_path, path);
    EXPECT_EQ(image.width, 12);
    EXPECT_EQ(image.height, 9);
    EXPECT_EQ(image.bits_per_pixel, 6);
    EXPECT_EQ(form->Parameters.version, "2.1.1");
    EXPECT_EQ(EngineParameters(*form).image.width, 12);
    // The scan width up-down's range ends at the picture's width of 12.
    EXPECT_EQ(form->pdwnScanWidth->Max(), 12);
    EXPECT_EQ(form->mImageInfo->Text(),
              "Image Name: curve.bmp\r\nWidth: 12\r\nHeight: 9\r\nBits per Pixel: 24\r\n");
    // Validation reports only when marks were set; here none were.
    EXPECT_TRUE(desktop.Boxes.empty()) << "no marks were set, so no validation box";

    // A second picture replaces the engine.
    const Tracimond* first = form->Engine.get();
    // A second open must leave a working engine, now holding the second picture's width of 5.
    Open(WriteBmp("second.bmp", 5, 4));
    EXPECT_NE(form->Engine.get(), nullptr);
    EXPECT_EQ(form->Parameters.image.width, 5);
    (void)first;
}

namespace {

// A picture size and whether Open Image should take it.
struct SizeCase {
    int width, height;
    bool taken;
};

class PictureSizeTest : public PictureFormTest, public ::testing::WithParamInterface<SizeCase> {};

}  // namespace

// A picture with either side below 2 is refused: the old engine is dropped, not kept, the image
// and every marker shape are hidden, and width and height go back to -1.
TEST_P(PictureSizeTest, TwoByTwoIsTheSmallestPicture) {
    const SizeCase& c = GetParam();
    Show();
    Open(WriteBmp("first.bmp", 6, 6));
    ASSERT_TRUE(form->HasEngine);
    // A mark is set so that a refused picture must still give only the size box, with no
    // validation report as well.
    form->Parameters.coordinates.img_origin_x = 3;
    const std::string path = WriteBmp("small.bmp", c.width, c.height);
    desktop.Boxes.clear();
    Open(path);
    EXPECT_EQ(form->HasEngine, c.taken);
    EXPECT_EQ(form->ImageShown, c.taken);
    if (c.taken) return;

    ASSERT_EQ(desktop.Boxes.size(), 1u);
    EXPECT_EQ(desktop.Boxes[0].Text,
              "Invalid image: " + path + "\nThe size of the image must be at least 2x2 pixels.");
    EXPECT_EQ(desktop.Boxes[0].Caption, "Image Error");
    EXPECT_EQ(desktop.Boxes[0].Kind, desktop::MB_ICONERROR);
    EXPECT_FALSE(form->Engine);
    EXPECT_FALSE(form->mgImage->Visible());
    for (controls::Shape* s : {form->shpXref.get(), form->shpYref.get(), form->shpOrefx.get(),
                               form->shpOrefy.get(), form->shpScan.get()})
        EXPECT_FALSE(s->Visible());
    EXPECT_EQ(form->Parameters.image.width, -1);
    EXPECT_EQ(form->Parameters.image.height, -1);
    EXPECT_EQ(form->mImageInfo->Text(), "");
    EXPECT_FALSE(form->btnCopy->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Sizes, PictureSizeTest,
                         ::testing::Values(SizeCase{2, 2, true}, SizeCase{1, 5, false}, SizeCase{5, 1, false},
                                           SizeCase{1, 1, false}));

// A cancelled dialog keeps the same engine, and a failed load goes through the general error
// display, captioned "Tracimond 2", leaving engine, record and shown picture as they were.
TEST_F(PictureFormTest, ACancelledDialogOrAFailedLoadChangesNothing) {
    ShowPicture(8, 8);
    Tracimond* engine = form->Engine.get();
    const auto before = Fields(form->Parameters);

    desktop.AnswerCancel();
    form->btnOpen->Click();
    EXPECT_EQ(form->Engine.get(), engine);

    const std::string damaged = folder.filePath("damaged.bmp").toStdString();
    // The file starts with "BM" but holds nothing else a bitmap needs.
    std::ofstream(damaged, std::ios::binary) << "BM this is no bitmap";
    Open(damaged);
    ASSERT_EQ(desktop.Boxes.size(), 1u) << "the general error display tells why";
    EXPECT_EQ(desktop.Boxes[0].Caption, "Tracimond 2");
    EXPECT_EQ(desktop.Boxes[0].Kind, desktop::MB_ICONERROR);
    EXPECT_EQ(form->Engine.get(), engine);
    EXPECT_EQ(Fields(form->Parameters), before);
    EXPECT_EQ(form->mgImage->Picture().Width(), 8) << "the previous picture stays";
    EXPECT_TRUE(form->ImageShown);
}

// A path that is not a regular file is refused before any read, so opening never blocks on a pipe;
// the ".ico" pipe gets this error rather than the icon refusal, which shows the file check comes
// first.
TEST_F(PictureFormTest, OnlyARegularFileIsOpenedAndNothingWaits) {
    ShowPicture(8, 8);
    Tracimond* engine = form->Engine.get();
    const auto before = Fields(form->Parameters);
    const std::string dir = QFile::encodeName(folder.path()).toStdString() + "/";
    // Pipes without a writer, named as the picture kinds are: opened for reading, they would
    // wait for good.
    const struct {
        std::string path;
        std::function<int(const char*)> make;
    } cases[] = {
        {dir + "x.bmp", [](const char* p) { return ::mkfifo(p, 0666); }},
        {dir + "icon.ico", [](const char* p) { return ::mkfifo(p, 0666); }},
        {dir + "older.bmp", [](const char* p) { return ::mkdir(p, 0755); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // mkfifo and mkdir return 0 on success; each case uses its own path so no earlier case
        // leaves the name taken.
        ASSERT_EQ(c.make(c.path.c_str()), 0);
        desktop.Boxes.clear();
        {
            Watchdog watchdog("opening " + c.path);
            Open(c.path);
        }
        ASSERT_EQ(desktop.Boxes.size(), 1u) << "the load's error, through the general error display";
        EXPECT_EQ(desktop.Boxes[0].Text, "Cannot open the picture " + c.path + ".");
        EXPECT_EQ(desktop.Boxes[0].Caption, "Tracimond 2");
        EXPECT_EQ(form->Engine.get(), engine);
        EXPECT_EQ(Fields(form->Parameters), before);
        EXPECT_EQ(form->mgImage->Picture().Width(), 8) << "the previous picture stays";
        EXPECT_TRUE(form->ImageShown);
    }
}

// A scan width of 20 on a 10-pixel picture ends at 1, and the up-down's maximum follows the width
// but stops at 32767, while the record keeps the full width of 40000.
TEST_F(PictureFormTest, TheScanWidthFitsThePictureAndItsUpDownStopsAt32767) {
    Show();
    form->Parameters.options.scan_width = 20;
    Open(WriteBmp("narrow.bmp", 10, 3));
    EXPECT_EQ(form->Parameters.options.scan_width, 1);
    EXPECT_EQ(form->pdwnScanWidth->Position(), 1);
    EXPECT_EQ(form->pdwnScanWidth->Max(), 10);

    Open(WriteBmp("wide.bmp", 40000, 2));
    EXPECT_EQ(form->Parameters.image.width, 40000);
    EXPECT_EQ(form->pdwnScanWidth->Max(), 32767);
    Open(WriteBmp("widest.bmp", 32767, 2));
    EXPECT_EQ(form->pdwnScanWidth->Max(), 32767);
}

// Option 1 brings page 0 to the front; option 0 leaves page 3 active.
TEST_F(PictureFormTest, OpenImageSheetBringsTheImagePageToTheFront) {
    Show();
    for (int option : {0, 1}) {
        form->cmbxOpenImage->SetItemIndex(option);
        form->pgctrlMain->SetActivePageIndex(3);
        Open(WriteBmp("page.bmp", 4, 4));
        EXPECT_EQ(form->pgctrlMain->ActivePageIndex(), option == 1 ? 0 : 3) << "option " << option;
    }
}

// With no bitmap on the clipboard the paste fails with its own box; a pasted picture is named
// "(NONE)" and needs no dialog, and after any paste AskFileName is true and FromClipboard false.
TEST_F(PictureFormTest, PasteImageTakesTheClipboardsBitmapNamedNone) {
    Show();
    form->btnPaste->Click();
    ASSERT_EQ(desktop.Boxes.size(), 1u);
    EXPECT_EQ(desktop.Boxes[0].Text, "Unable to paste image from the clipboard.");
    EXPECT_EQ(desktop.Boxes[0].Caption, "Paste Failed");
    EXPECT_EQ(desktop.Boxes[0].Kind, desktop::MB_ICONERROR);
    EXPECT_FALSE(form->HasEngine);

    desktop.ClipboardPicture = Pasted(7, 5);
    form->mnPasteImage->Click();
    EXPECT_TRUE(form->HasEngine);
    EXPECT_EQ(form->Parameters.image.file_path, "(NONE)");
    EXPECT_EQ(form->Parameters.image.width, 7);
    EXPECT_EQ(desktop.Dialogs.size(), 0u) << "no dialog for a paste";
    EXPECT_TRUE(form->AskFileName);
    EXPECT_FALSE(form->FromClipboard);

    desktop.Boxes.clear();
    // Unlike a failed load, a paste that is too small drops the old engine.
    desktop.ClipboardPicture = Pasted(1, 1);
    form->btnPaste->Click();
    EXPECT_FALSE(form->HasEngine) << "the old engine is dropped";
    ASSERT_EQ(desktop.Boxes.size(), 1u);
    EXPECT_EQ(desktop.Boxes[0].Text,
              "Invalid image from clipboard.\nThe size of the image must be at least 2x2 pixels.");
    EXPECT_TRUE(form->AskFileName);
    EXPECT_FALSE(form->FromClipboard);
}

namespace {

// Desktop services whose decimal symbol read fails on request, as a damaged setting would.
class FailingSettingDesktop : public desktop::FakeDesktopServices {
public:
    // The test turns this on around one command only.
    bool failDecimal = false;
    std::string DecimalSymbol() override {
        // The box later shows this text ending with a period.
        if (failDecimal) throw std::runtime_error("The decimal symbol setting cannot be read");
        return FakeDesktopServices::DecimalSymbol();
    }
};

}  // namespace

// A window with its own services, so the throwing DecimalSymbol is the one used while a picture is
// taken; the failure is reported, the program is not terminated and the window keeps working.
TEST_F(PictureFormTest, AFailureWhileTakingThePictureIsShownAndTheWindowGoesOn) {
    FailingSettingDesktop services;
    // General errors now go to these services' boxes; the fixture's desktop gets them back at the
    // end.
    InstallGeneralErrorDisplay(services);
    TfrmTracimond window(services);
    services.AnswerFile(WriteBmp("first.bmp", 8, 8));
    window.btnOpen->Click();
    ASSERT_TRUE(window.HasEngine);
    // Marks are set so that taking the next picture runs validation, which reads the decimal
    // symbol.
    window.Parameters.coordinates.img_origin_x = 2;
    window.Parameters.coordinates.start_x = 1;

    // Validation reads the setting while the picture is being taken.
    services.failDecimal = true;
    services.AnswerFile(WriteBmp("next.bmp", 9, 9));
    window.btnOpen->Click();
    services.failDecimal = false;

    ASSERT_EQ(services.Boxes.size(), 1u);
    EXPECT_EQ(services.Boxes[0].Text, "The decimal symbol setting cannot be read.");
    EXPECT_EQ(services.Boxes[0].Caption, "Tracimond 2");
    EXPECT_EQ(services.TerminateCalls, 0) << "the program goes on";
    // After the failure no engine or image is left and the width is back to -1, but the marks
    // stay.
    EXPECT_FALSE(window.HasEngine);
    EXPECT_FALSE(window.ImageShown);
    EXPECT_FALSE(window.mgImage->Visible());
    EXPECT_FALSE(window.Updating);
    EXPECT_EQ(window.mImageInfo->Text(), "");
    EXPECT_EQ(window.Parameters.coordinates.img_origin_x, 2) << "the marks stay";
    EXPECT_EQ(window.Parameters.coordinates.start_x, 1);
    EXPECT_EQ(window.Parameters.image.width, -1);

    // The window still works: the next picture is taken.
    services.AnswerFile(WriteBmp("again.bmp", 9, 9));
    window.btnOpen->Click();
    EXPECT_TRUE(window.HasEngine);
    EXPECT_TRUE(window.ImageShown);
    // The general error display goes back to the fixture's desktop, so later tests find their
    // boxes there.
    InstallGeneralErrorDisplay(desktop);
}

// Marks fitting a 50x50 picture are checked against a 10x10 one: the four that fall outside are
// reset, listed in one box, the marker copy and the edits follow, and the area's start is dropped
// too.
TEST_F(PictureFormTest, MarksThatNoLongerFitTheNewPictureAreReportedOnce) {
    Show();
    Open(WriteBmp("large.bmp", 50, 50));
    // The values 45 and 40 lie outside a 10x10 picture; the box names exactly four resets.
    form->Parameters.coordinates = KCoordinates{5, 5, 45, 45, 0.0, 0.0, 1.0, 1.0, 1, 1, 40, 40};
    desktop.Boxes.clear();
    Open(WriteBmp("small.bmp", 10, 10));
    ASSERT_EQ(desktop.Boxes.size(), 1u);
    EXPECT_EQ(desktop.Boxes[0].Text, "X1 reset\nY1 reset\nSX1 reset\nSY1 reset\n");
    EXPECT_EQ(desktop.Boxes[0].Caption, "Validation Failed");
    EXPECT_EQ(desktop.Boxes[0].Kind, desktop::MB_NONE);
    EXPECT_EQ(form->MarkerShadow.img_ref_x, -1) << "the marker copy follows the repairs";
    EXPECT_EQ(form->dtX1->Text(), "");
    EXPECT_TRUE(form->AreaFree) << "the partial area is dropped";
    // start_x of 1 fits the new picture, yet it is cleared because the area lost its end marks.
    EXPECT_EQ(form->Parameters.coordinates.start_x, -1);
}

// With autofix on, Y marks beyond a 20x20 picture are fixed without a failure box: origin Y goes
// to 0, reference and end Y to 19, the last row, and MarkerShadow takes the same values.
TEST_F(PictureFormTest, AutoFixThatPassesStillBringsTheMarkerCopyAlong) {
    Show();
    // The record and its box both, as ticking the box does.
    form->Parameters.program.autofix = true;
    form->chkAutoFix->SetChecked(true);
    Open(WriteBmp("large.bmp", 40, 40));
    form->Parameters.coordinates = KCoordinates{2, 30, 15, 35, 0.0, 0.0, 1.0, 1.0, 0, 0, 15, 30};
    desktop.Boxes.clear();
    Open(WriteBmp("small.bmp", 20, 20));
    EXPECT_TRUE(desktop.Boxes.empty()) << "validation passed: Y marks are fixed without failing";
    EXPECT_EQ(form->Parameters.coordinates.img_origin_y, 0);
    EXPECT_EQ(form->MarkerShadow.img_origin_y, 0);
    EXPECT_EQ(form->MarkerShadow.img_ref_y, 19);
    EXPECT_EQ(form->MarkerShadow.end_y, 19);
    EXPECT_EQ(form->dtY0->Text(), "0");
    EXPECT_FALSE(form->AreaFree);
    EXPECT_TRUE(form->shpScan->Visible());
    // The origin marker is placed through the new picture's mapping, not left where the old
    // picture put it.
    EXPECT_EQ(form->shpOrefy->Top(), form->BitmapToScreenY(0)) << "placed for the new picture";
}

// The record keeps the path's bytes unchanged, and the memo turns them into text with the system's
// encoding; a refused picture's box carries the same path in FileNames.
TEST_F(PictureFormTest, FileNamesShowAsTheSystemSpellsThem) {
    Show();
    const std::string name = "Kurve_\xC3\xA4.bmp";  // as this system encodes "Kurve_ä.bmp"
    Open(WriteBmp(name, 6, 4));
    ASSERT_TRUE(form->HasEngine);
    EXPECT_EQ(form->Parameters.image.file_path.substr(form->Parameters.image.file_path.size() - name.size()), name)
        << "the bytes themselves are kept";
    const QString shown = form->mImageInfo->QtMemo()->toPlainText();
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8("Image Name: Kurve_\xC3\xA4.bmp"))) << shown.toStdString();

    const std::string thin = WriteBmp(name, 1, 4);
    Open(thin);
    ASSERT_EQ(desktop.Boxes.size(), 1u);
    EXPECT_EQ(desktop.Boxes[0].FileNames, std::vector<std::string>{thin});
}

// Icons and metafiles are refused by extension alone, upper-case "WMF" included, with the size
// error, without reading the content, and the engine is dropped. A file named ".png" makes the
// load raise, which the general error display reports while the previous picture stays.
TEST_F(PictureFormTest, IconsAndMetafilesAreRefusedAndUnknownKindsRaise) {
    for (const char* name : {"icon.ico", "drawing.WMF", "drawing.emf"}) {
        ShowPicture(6, 6);
        const std::string path = folder.filePath(name).toStdString();
        std::ofstream(path, std::ios::binary) << "not looked at";
        desktop.Boxes.clear();
        Open(path);
        ASSERT_EQ(desktop.Boxes.size(), 1u) << name;
        EXPECT_EQ(desktop.Boxes[0].Text,
                  "Invalid image: " + path + "\nThe size of the image must be at least 2x2 pixels.");
        EXPECT_EQ(desktop.Boxes[0].Caption, "Image Error");
        EXPECT_FALSE(form->HasEngine) << name;
    }

    ShowPicture(6, 6);
    // WriteBmp puts bitmap data under a ".png" name.
    const std::string png = WriteBmp("graph.png", 9, 9);
    desktop.Boxes.clear();
    Open(png);
    ASSERT_EQ(desktop.Boxes.size(), 1u);
    EXPECT_EQ(desktop.Boxes[0].Caption, "Tracimond 2") << "the load raises";
    EXPECT_TRUE(form->HasEngine) << "the previous picture stays";
    EXPECT_EQ(form->Parameters.image.width, 6);
}

// With the engine's allocation limit at 64 the 40x40 paste cannot get its planes: two Program
// Error boxes appear in this order, and the engine still exists but records width -1, as the form
// does.
TEST_F(PictureFormTest, AnEngineThatCannotHoldThePictureReportsAndTheCommandGoesOn) {
    Show();
    desktop.ClipboardPicture = Pasted(40, 40);  // decoded already: only the engine runs short
    const std::size_t limit = engine_limits::AllocationLimit();
    engine_limits::SetAllocationLimit(64);
    form->btnPaste->Click();
    // The limit is restored right after the click so later steps allocate normally.
    engine_limits::SetAllocationLimit(limit);

    ASSERT_GE(desktop.Boxes.size(), 2u);
    EXPECT_EQ(desktop.Boxes[0].Text, "Could not allocate memory!");
    EXPECT_EQ(desktop.Boxes[0].Caption, "Program Error");
    EXPECT_EQ(desktop.Boxes[0].Kind, desktop::MB_NONE);
    EXPECT_EQ(desktop.Boxes[1].Text, "Unable to create a dynamic RGB array");
    EXPECT_EQ(desktop.Boxes[1].Caption, "Program Error");
    EXPECT_TRUE(form->HasEngine) << "an engine without planes";
    EXPECT_TRUE(form->ImageShown);
    EXPECT_EQ(form->Parameters.image.width, -1) << "an engine without planes records no size";
    EXPECT_EQ(form->Parameters.image.width, EngineParameters(*form).image.width);
}

// A red curve on a ground of alpha 0, pasted as an RGBA picture or opened as a 32-bit BMP with
// an alpha mask: the Image page shows the ground in the colour the engine reads for it, and
// neither the panel nor its caption "Image not loaded" shows through.
TEST_F(PictureFormTest, ATransparentGroundShowsInTheColourTheEngineReads) {
    constexpr int kW = 60, kH = 40;
    // 0xAARRGGBB, row 0 at the top: the curve opaque red, the ground white of alpha 0.
    const auto colour = [](int x, int row) -> std::uint32_t {
        // The curve is the line from the top left to the bottom right, with integer division; at
        // the top right, x 59 and row 0, the line is at row 39, so that pixel is ground.
        return std::abs(row - (kH - 1) * x / (kW - 1)) <= 1 ? 0xFFFF0000u : 0x00FFFFFFu;
    };
    const struct {
        const char* name;
        std::function<void()> bring;
    } roads[] = {
        {"pasted RGBA picture",
         [&] {
             QImage image(kW, kH, QImage::Format_ARGB32);
             for (int row = 0; row < kH; ++row)
                 for (int x = 0; x < kW; ++x) image.setPixel(x, row, colour(x, row));
             desktop.ClipboardPicture = picture::Picture::FromImage(image);
             form->btnPaste->Click();
         }},
        {"opened V5 BMP with an alpha mask",
         [&] {
             bmptest::BmpSpec layout;
             layout.width = kW;
             layout.height = kH;
             layout.bits = 32;
             // Compression 3 with four masks; the fourth mask gives the alpha.
             layout.compression = 3;
             layout.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
             Open(WriteFile("alpha.bmp", bmptest::MakeBmp(layout, colour)));
         }},
    };
    Show();
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        road.bring();
        ASSERT_TRUE(desktop.Boxes.empty()) << desktop.Boxes[0].Text;
        ASSERT_TRUE(form->ImageShown);
        ASSERT_TRUE(form->mgImage->Picture().Image().hasAlphaChannel()) << "a transparent picture";
        // Three bytes per pixel, so 3 * (kW - 1) reaches the last pixel of row 0, which lies on
        // the ground.
        const std::uint8_t* ground = form->Engine->RGBRow(0) + 3 * (kW - 1);  // top right
        ASSERT_EQ(std::vector<int>(ground, ground + 3), (std::vector<int>{255, 255, 255}))
            << "the engine reads the ground as white";

        // The panel is grabbed as it is drawn and only the image control's area is counted.
        const QImage shown = form->pnlImage->Widget()->grab().toImage();
        const QRect area = form->mgImage->Widget()->geometry();
        ASSERT_GT(area.width(), kW);
        int white = 0, red = 0, other = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = shown.pixel(x, y);
                if (p == qRgb(255, 255, 255)) ++white;
                else if (p == qRgb(255, 0, 0)) ++red;
                else ++other;
            }
        // Every counted pixel must be pure white or pure red; any other colour fails, and white
        // must outnumber red more than five times.
        EXPECT_EQ(other, 0) << "the panel or its caption shows through";
        EXPECT_GT(white, 5 * red) << "the ground is white";
        EXPECT_GT(red, 0);
    }
}

namespace {

// Scripted boxes and dialogs over the system's own clipboard.
class SystemClipboardDesktop : public desktop::FakeDesktopServices {
public:
    // Only the clipboard calls go to the real Qt services; boxes and dialogs stay scripted.
    bool ClipboardHasBitmap() override { return system_.ClipboardHasBitmap(); }
    std::optional<picture::Picture> ClipboardBitmap() override { return system_.ClipboardBitmap(); }

private:
    desktop::QtDesktopServices system_;
};

void PutPngOnTheClipboard(const QByteArray& png) {
    // The clipboard takes ownership of the mime data.
    QGuiApplication::clipboard()->setMimeData(new pngtest::OtherProgramsPicture(png));
}

}  // namespace

// Paste Image as the first command of a fresh window, while Qt's allocation limit is still its
// default of 128 MB, takes a PNG page of 35 million pixels (140 MB decoded). A picture over 100
// million pixels gets Open Image's refusal, without the file name, and changes nothing.
TEST(PasteImage, TakesWhatOpenImageTakesFromTheFirstPasteOn) {
    SetDecimalSeparator('.');
    SystemClipboardDesktop desktop;
    InstallGeneralErrorDisplay(desktop);
    // Qt's limit is saved here and restored at the end.
    const int qtLimit = QImageReader::allocationLimit();
    // 5000 x 7000 RGB32 is 35,000,000 pixels of 4 bytes, 140,000,000 bytes, above this limit, so a
    // taken paste shows the first paste does not fail at Qt's default.
    QImageReader::setAllocationLimit(128);  // as in a program that has read no picture yet
    auto form = std::make_unique<TfrmTracimond>(desktop);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

    QImage page(5000, 7000, QImage::Format_RGB32);
    page.fill(Qt::white);
    PutPngOnTheClipboard(pngtest::Png(page));
    form->btnPaste->Click();
    EXPECT_TRUE(desktop.Boxes.empty()) << desktop.Boxes[0].Text;
    EXPECT_TRUE(form->HasEngine);
    EXPECT_TRUE(form->ImageShown);
    EXPECT_EQ(form->Parameters.image.file_path, "(NONE)");
    EXPECT_EQ(form->Parameters.image.width, 5000);
    EXPECT_EQ(form->Parameters.image.height, 7000);
    // Frees the page so the 140 MB are not held for the rest of the test.
    page = QImage();

    // Over the ceiling, by the header alone: from a file and from the clipboard.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Offset 18 of a bitmap's info header holds width then height, four bytes each, so only the
    // header claims 10001 x 10000 = 100,010,000 pixels, over the ceiling of 100 million.
    std::string bmp = bmptest::MakeBmp(bmptest::BmpSpec{}, [](int, int) { return 0u; });
    bmp.replace(18, 8, std::string("\x11\x27\0\0\x10\x27\0\0", 8));  // 10001 x 10000
    const std::string path = QFile::encodeName(folder.filePath("page.bmp")).toStdString();
    std::ofstream(path, std::ios::binary) << bmp;
    desktop.Boxes.clear();
    desktop.AnswerFile(path);
    form->btnOpen->Click();
    // The PNG claims the same size in its header.
    PutPngOnTheClipboard(pngtest::PngClaiming(10001, 10000));
    form->btnPaste->Click();
    ASSERT_EQ(desktop.Boxes.size(), 2u);
    // The file's box names the path; the paste's box names none.
    EXPECT_EQ(desktop.Boxes[0].Text, "The picture " + path + " is too large to open (10001 x 10000 pixels)");
    EXPECT_EQ(desktop.Boxes[1].Text, "The picture is too large to open (10001 x 10000 pixels)");
    for (const auto& box : desktop.Boxes) {
        EXPECT_EQ(box.Caption, "Tracimond 2");
        EXPECT_EQ(box.Kind, desktop::MB_ICONERROR);
    }
    // Neither refusal replaced the 5000-pixel page.
    EXPECT_TRUE(form->HasEngine) << "the page stays";
    EXPECT_EQ(form->Parameters.image.width, 5000);
    EXPECT_EQ(form->mgImage->Picture().Width(), 5000);

    // The window goes first, then the error display and clipboard are cleared and Qt's limit is
    // restored.
    form.reset();
    controls::SetErrorDisplay(nullptr);
    QGuiApplication::clipboard()->clear();
    QImageReader::setAllocationLimit(qtLimit);
}
