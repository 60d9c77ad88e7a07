// Preview into the small image and the Preview sheet in every mode, a refused render, and
// Reset of the calibration, the scan area, the marking tools and the parameters.
#include <QTest>
#include <ostream>

#include "PictureFixture.h"

namespace {

constexpr int kW = 40;
constexpr int kH = 30;
constexpr std::uint32_t kDarkRed = 0x960000;  // grey 50: kept by the default window

// Left half dark red, right half white.
std::uint32_t Halves(int x, int) { return x < kW / 2 ? kDarkRed : 0xFFFFFF; }

// The colour of a picture's pixel as 0xRRGGBB.
std::uint32_t ColourAt(const picture::Picture& p, int x, int row) {
    // QImage::pixel returns the colour with its alpha in the top byte, so the mask drops the alpha
    // so that the result can be compared with plain 0xRRGGBB constants such as kDarkRed.
    return p.Image().pixel(x, row) & 0xFFFFFFu;
}

// Each test starts with the form shown and a 40 by 30 Halves picture opened, so columns 0 to 19
// are dark red and columns 20 to 39 white.
class PreviewTest : public PictureFormTest {
protected:
    void SetUp() override {
        PictureFormTest::SetUp();
        ShowPicture(kW, kH, Halves);
        KCoordinates& c = form->Parameters.coordinates;
        // Twelve values that make the marks pass validation, as the "Preview done" and
        // "Validation: PASS" statuses of the mode cases show. AFailedValidationDrawsNothing breaks
        // them by making real_ref_x equal to real_origin_x.
        c = KCoordinates{0, 0, kW - 1, kH - 1, 0, 0, 1, 1, 0, 0, kW - 1, kH - 1};
    }
    // Going by the mode cases, 0 hides a target, 1 renders black and white, 2 grey and 3 colour;
    // window drives the small image and sheet drives the Preview sheet.
    void Options(int window, int sheet) {
        form->Parameters.program.option_window = window;
        form->Parameters.program.option_sheet = sheet;
    }
};

struct ModeCase {
    const char* name;
    int window, sheet;
    bool smallShown, sheetShown;
    // A hidden target's values are left 0, because the test skips any image whose shown flag is
    // false.
    std::uint32_t smallDark, sheetDark;    // the dark pixel as each image shows it
    std::uint32_t smallWhite, sheetWhite;  // the white pixel
    const char* status;
};

// Lets gtest print a failing case by its name instead of dumping its bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class PreviewModeTest : public PreviewTest, public ::testing::WithParamInterface<ModeCase> {};

}  // namespace

TEST_P(PreviewModeTest, RendersEachTargetInItsMode) {
    const ModeCase& c = GetParam();
    Options(c.window, c.sheet);
    // Both images are made visible first, so a mode of 0 can be seen to hide them.
    form->mgSmall->SetVisible(true);
    form->mgPreview->SetVisible(true);
    form->btnPreview->Click();

    EXPECT_TRUE(desktop.Boxes.empty());
    EXPECT_EQ(Status(), c.status);
    EXPECT_EQ(form->pgctrlMain->ActivePageIndex(), 0) << "the page stays";
    EXPECT_EQ(form->mgSmall->Visible(), c.smallShown);
    EXPECT_EQ(form->mgPreview->Visible(), c.sheetShown);
    struct Shown {
        bool shown;
        const controls::Image& image;
        std::uint32_t dark, white;
    };
    // (3, 4) lies in the dark left half and (39, 29) in the white right half. The size stays 40 by
    // 30 because the scan area covers the whole picture.
    for (const Shown& s : {Shown{c.smallShown, *form->mgSmall, c.smallDark, c.smallWhite},
                           Shown{c.sheetShown, *form->mgPreview, c.sheetDark, c.sheetWhite}}) {
        if (!s.shown) continue;
        const picture::Picture& p = s.image.Picture();
        ASSERT_EQ(p.Width(), kW);
        ASSERT_EQ(p.Height(), kH);
        EXPECT_EQ(ColourAt(p, 3, 4), s.dark);
        EXPECT_EQ(ColourAt(p, kW - 1, kH - 1), s.white);
    }
}

// The test name is taken from each case's name, so names must stay unique and valid as
// identifiers. In colour mode the white half is expected as 0x000000, and in black and white mode
// dark red becomes black.
INSTANTIATE_TEST_SUITE_P(
    Modes, PreviewModeTest,
    ::testing::Values(
        ModeCase{"DefaultsGreyInTheSmallImage", 2, 0, true, false, 0x323232, 0, 0xFFFFFF, 0, "Preview done"},
        ModeCase{"NoneHidesBoth", 0, 0, false, false, 0, 0, 0, 0, "Validation: PASS"},
        ModeCase{"BlackAndWhiteAndColour", 1, 3, true, true, 0x000000, kDarkRed, 0xFFFFFF, 0x000000, "Preview done"},
        ModeCase{"ColourInBoth", 3, 3, true, true, kDarkRed, kDarkRed, 0x000000, 0x000000, "Preview done"},
        ModeCase{"GreyOnTheSheetOnly", 0, 2, false, true, 0, 0x323232, 0, 0xFFFFFF, "Preview done"}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// x 18..21 and y 5..7 give a 4 by 3 preview. Column 1 is picture x 19, still dark red. Column 2 is
// x 20, in the white half, which colour mode shows as 0x000000.
TEST_F(PreviewTest, ThePreviewShowsTheScanAreaTopRowFirst) {
    form->Parameters.coordinates.start_x = 18;
    form->Parameters.coordinates.end_x = 21;
    form->Parameters.coordinates.start_y = 5;
    form->Parameters.coordinates.end_y = 7;
    Options(3, 0);
    form->mnPreview->Click();
    const picture::Picture& p = form->mgSmall->Picture();
    ASSERT_EQ(p.Width(), 4);
    ASSERT_EQ(p.Height(), 3);
    EXPECT_EQ(ColourAt(p, 1, 0), kDarkRed);
    EXPECT_EQ(ColourAt(p, 2, 0), 0x000000u);
}

TEST_F(PreviewTest, WithoutAPictureOnlyTheBoxShows) {
    // Create gives a fresh form that has no picture open, overriding the picture that SetUp
    // opened.
    Create();
    Show();
    form->StatusBar->SetSimpleText("before");
    const bool smallShown = form->mgSmall->Visible();
    form->btnPreview->Click();
    ASSERT_EQ(desktop.Boxes.size(), 1u);
    EXPECT_EQ(desktop.Boxes[0].Text, "Unable to generate a preview without an image.");
    EXPECT_EQ(desktop.Boxes[0].Caption, "Preview Error");
    EXPECT_EQ(desktop.Boxes[0].Kind, desktop::MB_ICONWARNING);
    EXPECT_EQ(Status(), "before");
    // Beyond the warning box, nothing changes: not the status, not the small image's visibility,
    // and no picture is drawn.
    EXPECT_EQ(form->mgSmall->Visible(), smallShown);
    EXPECT_TRUE(form->mgSmall->Picture().Empty());
}

// A first grey preview leaves the small image visible. Hiding mgPreview before the second try
// shows that a failed validation neither shows nor hides either image.
TEST_F(PreviewTest, AFailedValidationDrawsNothing) {
    Options(2, 2);
    form->btnPreview->Click();
    const picture::Picture first = form->mgSmall->Picture();
    desktop.Boxes.clear();
    form->Parameters.coordinates.real_ref_x = form->Parameters.coordinates.real_origin_x;
    form->mgPreview->SetVisible(false);
    form->btnPreview->Click();
    ASSERT_EQ(desktop.Boxes.size(), 1u);
    EXPECT_EQ(desktop.Boxes[0].Caption, "Validation Failure");
    EXPECT_EQ(Status(), "Validation: FAIL");
    EXPECT_FALSE(form->mgPreview->Visible()) << "no image is shown or hidden";
    EXPECT_TRUE(form->mgSmall->Visible());
}

TEST_F(PreviewTest, ARefusedRenderLeavesTheImagesAndSaysSo) {
    Options(1, 0);
    form->btnPreview->Click();
    ASSERT_TRUE(form->mgSmall->Visible());
    // The picture is copied so the refused render can be compared against it afterwards.
    const QImage before = form->mgSmall->Picture().Image();
    form->mgPreview->SetVisible(false);

    // An engine that lost its planes refuses every render.
    form->Engine->DeleteRGBArray();
    // Colour in both targets, so a refused render would otherwise have shown the hidden Preview
    // sheet.
    Options(3, 3);
    form->btnPreview->Click();
    EXPECT_EQ(Status(), "Unable to draw the preview");
    EXPECT_TRUE(form->mgSmall->Visible());
    EXPECT_EQ(form->mgSmall->Picture().Image(), before) << "the former picture stays";
    EXPECT_FALSE(form->mgPreview->Visible()) << "an image that nothing was drawn into stays hidden";
}

TEST_F(PreviewTest, ResetBringsBackTheDefaultsAndKeepsThePicture) {
    // Each step below moves some piece of state away from its default before Reset: area lock,
    // mark mode, pages, the Leave Options box, a colour position and the status text.
    Options(2, 0);
    form->btnPreview->Click();
    form->ShowParameters(form->Parameters);
    form->SyncMarkersFromParameters();
    form->FormResize();
    form->btnScanLockClick();
    ASSERT_TRUE(form->AreaLocked);
    QTest::mouseClick(form->tlbtnMarkX->Widget(), Qt::LeftButton);
    ASSERT_EQ(form->MarkMode, 2);
    form->pgctrCoordinates->SetActivePageIndex(2);
    form->pgctrlOptions->SetActivePageIndex(3);
    form->chkLeaveOptions->SetChecked(false);
    form->RgbWindowPositions[0] = 40;
    form->StatusBar->SetSimpleText("kept");
    // The engine's parameters are captured so the test can show that Reset changes only the form's
    // record and never pushes into the engine.
    const KParameters engineBefore = [&] {
        KParameters p;
        form->Engine->GetParameters(p);
        return p;
    }();
    const KImage image = form->Parameters.image;

    form->btnReset->Click();

    EXPECT_FALSE(form->AreaLocked);
    EXPECT_TRUE(form->AreaFree);
    EXPECT_FALSE(form->DraggingArea);
    EXPECT_EQ(form->MarkMode, 0);
    EXPECT_FALSE(form->Marking);
    EXPECT_EQ(form->AreaX0, -1.0);
    EXPECT_EQ(form->AreaY1, -1.0);
    for (const auto& axis : form->MarkerPos)
        for (double position : axis) EXPECT_EQ(position, -1.0);
    EXPECT_EQ(form->MouseX, -1);
    for (controls::Shape* shape : {form->shpOrefx.get(), form->shpOrefy.get(), form->shpXref.get(),
                                   form->shpYref.get(), form->shpScan.get()}) {
        EXPECT_EQ(shape->Left(), -1);
        EXPECT_EQ(shape->Width(), 0);
        EXPECT_EQ(shape->Height(), 0);
    }
    EXPECT_EQ(form->pgctrCoordinates->ActivePageIndex(), 0);
    EXPECT_EQ(form->pgctrlOptions->ActivePageIndex(), 0);
    for (controls::ToolButton* tool : {form->btnRemoveScan.get(), form->btnScanLock.get(),
                                       form->tlbtnMarkO.get(), form->tlbtnMarkX.get(), form->tlbtnMarkY.get()})
        EXPECT_TRUE(tool->Enabled());
    EXPECT_EQ(form->btnRemoveScan->ImageIndex(), 0);
    EXPECT_EQ(form->btnScanLock->ImageIndex(), 2);
    EXPECT_FALSE(form->tlbtnMarkX->Down());
    EXPECT_TRUE(form->chkLeaveOptions->Checked());
    EXPECT_FALSE(form->Updating);

    // After Reset the record is a default KParameters except version, the loaded image and the
    // decimal symbol ".".
    KParameters expected;
    expected.version = form->Parameters.version;
    expected.image = image;
    expected.decimal_symbol = ".";
    EXPECT_EQ(Fields(form->Parameters), Fields(expected));
    KParameters shadow;
    shadow.coordinates = form->MarkerShadow;
    EXPECT_EQ(Fields(shadow), Fields(KParameters()));
    // Each colour's min and max positions return to 0 and 255.
    EXPECT_EQ(std::vector<int>(std::begin(form->RgbWindowPositions), std::end(form->RgbWindowPositions)),
              (std::vector<int>{0, 255, 0, 255, 0, 255}));
    EXPECT_EQ(form->dtX0->Text(), "");
    EXPECT_EQ(form->dtRX1->Text(), "1");
    EXPECT_EQ(form->cmbxPreviewSmall->ItemIndex(), 2);
    EXPECT_EQ(form->cmbxPreviewSheet->ItemIndex(), 0);

    // What Reset leaves alone.
    EXPECT_TRUE(form->HasEngine);
    EXPECT_TRUE(form->ImageShown);
    EXPECT_TRUE(form->mgSmall->Visible());
    EXPECT_EQ(Status(), "kept");
    KParameters engineAfter;
    form->Engine->GetParameters(engineAfter);
    EXPECT_EQ(Fields(engineAfter), Fields(engineBefore));
    // rfind with a start of 0 matches only at the beginning, so this checks that the info text
    // still begins with the picture's name.
    EXPECT_EQ(form->mImageInfo->Text().rfind("Image Name: picture.bmp\r\n", 0), 0u);

    // Nothing is marked now: the next Preview fails validation.
    desktop.Boxes.clear();
    // Reset cleared the coordinates that SetUp set, so the marks no longer pass validation.
    form->btnPreview->Click();
    EXPECT_EQ(Status(), "Validation: FAIL");
}
