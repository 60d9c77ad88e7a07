// The mapping between panel positions and bitmap pixels, the placing of the marker shapes,
// the validity predicates, and the two resets of the marking state.
#include "PictureFixture.h"

namespace {

// Selects which of the four form conversions a case calls.
enum class Map { ScreenToX, ScreenToY, XToScreen, YToScreen };

// One row of the mapping table: a picture of pictureW by pictureH pixels shown in an image control
// at the given panel bounds, one conversion, its argument and the expected result.
struct MappingCase {
    const char* what;
    int pictureW, pictureH;  // Wp, Hp
    int left, top, w, h;     // bounds of the image control in the panel
    Map map;
    // Cast to int as a screen coordinate for the ScreenTo cases, and passed whole as a bitmap
    // coordinate for the ToScreen cases.
    double argument;
    int expected;
};

// The cases fit column = (x - left) * Wp / w and row = (top + h - y) * Hp / h, and screen x = left
// + (column + 0.5) * w / Wp and y = top + (Hp - row - 0.5) * h / Hp, each truncated toward zero
// and held to the control's last pixel. Enlarged, x = 6 gives 5 * 4 / 10 = 2. Unscaled, column 4
// gives 1 + 4.5 = 5, pulled back to 4.
const MappingCase kMappings[] = {
    // An unscaled view at (1, 1).
    {"column under the pointer", 4, 4, 1, 1, 4, 4, Map::ScreenToX, 3, 2},
    {"its line under the pointer", 4, 4, 1, 1, 4, 4, Map::XToScreen, 2, 3},
    {"row from the bottom", 4, 4, 1, 1, 4, 4, Map::ScreenToY, 2, 3},
    {"row line one pixel above the pointer", 4, 4, 1, 1, 4, 4, Map::YToScreen, 3, 1},
    {"top edge gives Hp", 4, 4, 1, 1, 4, 4, Map::ScreenToY, 1, 4},
    {"bottom edge gives 0", 4, 4, 1, 1, 4, 4, Map::ScreenToY, 5, 0},
    {"left edge gives column 0", 4, 4, 1, 1, 4, 4, Map::ScreenToX, 1, 0},
    {"right edge gives Wp", 4, 4, 1, 1, 4, 4, Map::ScreenToX, 5, 4},
    {"column one past the picture is pulled back", 4, 4, 1, 1, 4, 4, Map::XToScreen, 4, 4},
    {"last column is not pulled back", 4, 4, 1, 1, 4, 4, Map::XToScreen, 3, 4},
    {"row -1 lies below the picture and is pulled back", 4, 4, 1, 1, 4, 4, Map::YToScreen, -1, 4},
    {"row 0 is not pulled back", 4, 4, 1, 1, 4, 4, Map::YToScreen, 0, 4},
    // Scaled views: the division comes first, truncation toward zero last.
    {"enlarged 2.5 times", 4, 4, 1, 1, 10, 10, Map::ScreenToX, 6, 2},
    {"enlarged column centre", 4, 4, 1, 1, 10, 10, Map::XToScreen, 2, 7},
    {"enlarged row", 4, 4, 1, 1, 10, 10, Map::ScreenToY, 4, 2},
    {"enlarged row centre", 4, 4, 1, 1, 10, 10, Map::YToScreen, 2, 4},
    {"reduced three times", 300, 30, 1, 1, 100, 10, Map::ScreenToX, 51, 150},
    {"reduced rows", 300, 30, 1, 1, 100, 10, Map::ScreenToY, 8, 9},
    {"left of the image truncates toward zero", 4, 4, 1, 1, 10, 10, Map::ScreenToX, 0, 0},
};

class MappingTest : public PictureFormTest, public ::testing::WithParamInterface<MappingCase> {};

}  // namespace

TEST_P(MappingTest, FollowsTheFormulas) {
    const MappingCase& c = GetParam();
    ShowPicture(c.pictureW, c.pictureH);
    // Placed by hand for the test; no event runs before the mapping is read.
    form->mgImage->SetBounds(c.left, c.top, c.w, c.h);
    int got = 0;
    switch (c.map) {
    // The ScreenTo conversions take a whole screen coordinate, so the table holds only whole
    // numbers for them.
    case Map::ScreenToX: got = form->ScreenToBitmapX(int(c.argument)); break;
    case Map::ScreenToY: got = form->ScreenToBitmapY(int(c.argument)); break;
    case Map::XToScreen: got = form->BitmapToScreenX(c.argument); break;
    case Map::YToScreen: got = form->BitmapToScreenY(c.argument); break;
    }
    // c.what names the row, since parameterized instances are otherwise reported only by their
    // index.
    EXPECT_EQ(got, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, MappingTest, ::testing::ValuesIn(kMappings));

// The bounds are read after ShowPicture has laid the control out, so the check holds for whatever
// size the layout gave it rather than a size set by hand.
TEST_F(PictureFormTest, EveryPixelOfThePictureMapsInsideTheImage) {
    ShowPicture(37, 23);
    const int left = form->mgImage->Left(), top = form->mgImage->Top();
    const int w = form->mgImage->Width(), h = form->mgImage->Height();
    for (int column = 0; column < 37; ++column) {
        const int x = form->BitmapToScreenX(column);
        EXPECT_GE(x, left);
        EXPECT_LT(x, left + w);
        EXPECT_EQ(form->ScreenToBitmapX(x), column) << "the centre of a column maps back to it";
    }
    for (int row = 0; row < 23; ++row) {
        const int y = form->BitmapToScreenY(row);
        EXPECT_GE(y, top);
        EXPECT_LT(y, top + h);
    }
}

TEST_F(PictureFormTest, FormResizePlacesTheRectangleAndTheSetLines) {
    ShowPicture(40, 30);
    // Every mark is set directly on MarkerShadow. img_ref_y is -1, so shpYref should stay parked,
    // and shpOrefx is hidden first to show that FormResize moves lines without touching their
    // visibility.
    form->MarkerShadow.img_origin_x = 2;
    form->MarkerShadow.img_origin_y = 3;
    form->MarkerShadow.img_ref_x = 35;
    form->MarkerShadow.img_ref_y = -1;
    form->MarkerShadow.start_x = 5;
    form->MarkerShadow.start_y = 4;
    form->MarkerShadow.end_x = 30;
    form->MarkerShadow.end_y = 25;
    form->AreaFree = false;
    form->shpOrefx->SetVisible(false);
    form->shpYref->SetBoundsRect(controls::Rect{-1, -1, -1, -1});
    const controls::Rect parked{-1, -1, -1, -1};
    form->FormResize();

    const int left = form->mgImage->Left(), top = form->mgImage->Top();
    const int w = form->mgImage->Width(), h = form->mgImage->Height();
    // Bitmap rows count from the bottom, so the rectangle's top edge d comes from end_y 25 and its
    // bottom edge c from start_y 4. Its sides run from the centre of column 5 to the centre of
    // column 30.
    const int a = form->BitmapToScreenX(5), b = form->BitmapToScreenX(30);
    const int c = form->BitmapToScreenY(4), d = form->BitmapToScreenY(25);
    EXPECT_EQ(form->shpScan->BoundsRect(), (controls::Rect{a, d, b, c})) << "centre to centre";
    EXPECT_TRUE(form->shpScan->Visible());
    // An origin line is one pixel wide and spans the control's whole height; shpOrefy is one pixel
    // high and spans its whole width.
    EXPECT_EQ(form->shpOrefx->BoundsRect(), (controls::Rect{form->BitmapToScreenX(2), top,
                                                            form->BitmapToScreenX(2) + 1, top + h}));
    EXPECT_EQ(form->shpOrefy->BoundsRect(), (controls::Rect{left, form->BitmapToScreenY(3), left + w,
                                                            form->BitmapToScreenY(3) + 1}));
    EXPECT_EQ(form->shpXref->Left(), form->BitmapToScreenX(35));
    EXPECT_EQ(form->shpYref->BoundsRect(), parked) << "an unset line keeps its parked bounds";
    EXPECT_FALSE(form->shpOrefx->Visible()) << "FormResize never changes a line's visibility";
    EXPECT_EQ(form->AreaX1, 30.0);
    EXPECT_EQ(form->MarkerPos[0][1], 35.0);

    // With a marking tool down the rectangle is left alone.
    form->MarkMode = 1;
    form->shpScan->SetVisible(false);
    form->MarkerShadow.end_x = 10;
    form->FormResize();
    EXPECT_FALSE(form->shpScan->Visible());
    EXPECT_EQ(form->shpScan->Left() + form->shpScan->Width(), b);
}

TEST_F(PictureFormTest, FormResizeDoesNothingWithoutAShownPicture) {
    // ShowPicture is not called here, so the shape and MarkerPos keep the -1 values they start
    // with even though img_ref_x is set.
    form->MarkerShadow.img_ref_x = 3;
    form->FormResize();
    EXPECT_EQ(form->shpXref->BoundsRect(), (controls::Rect{-1, -1, -1, -1}));
    EXPECT_EQ(form->MarkerPos[0][1], -1.0);
}

namespace {

// Expected outcomes of the six validity predicates for one picture size and one set of marks.
struct PredicateCase {
    const char* what;
    int width, height;
    KCoordinates marks;  // origin x, origin y, ref x, ref y, reals, start x, start y, end x, end y
    bool area, origin, originX, originY, xReference, yReference;
};

// The reals are fixed at 0, 0, 1, 1 so that only the pixel marks vary. The argument order differs
// from KCoordinates, which puts the reals between the references and the area.
KCoordinates Marks(int ox, int oy, int rx, int ry, int sx, int sy, int ex, int ey) {
    return KCoordinates{ox, oy, rx, ry, 0.0, 0.0, 1.0, 1.0, sx, sy, ex, ey};
}

// The rows fit these rules: an origin coordinate is valid from 0 to W - 1 (or H - 1), a reference
// from 1 to W (or H), and the origin only when both its coordinates are. A reference equal to its
// origin coordinate makes both invalid, while an unset origin of -1 does not. On 10 by 10, the
// area 0, 0, 10, 10 passes but 0, 0, 10, 11 fails, and start_x equal to end_x fails.
const PredicateCase kPredicates[] = {
    {"all unset", 10, 10, Marks(-1, -1, -1, -1, -1, -1, -1, -1), false, false, false, false, false, false},
    {"a plain set", 10, 10, Marks(1, 1, 8, 8, 0, 0, 9, 9), true, true, true, true, true, true},
    {"origin at W-1 passes", 10, 10, Marks(9, 0, -1, -1, 0, 0, 10, 10), true, true, true, true, false, false},
    {"origin at W fails", 10, 10, Marks(10, 0, -1, -1, 0, 0, 10, 11), false, false, false, true, false, false},
    {"references up to W and H", 10, 10, Marks(-1, -1, 10, 10, 0, 0, 1, 1), true, false, false, false, true, true},
    {"reference 0 fails, unset origin is no reason", 10, 10, Marks(-1, -1, 0, 1, 3, 3, 3, 4), false, false,
     false, false, false, true},
    {"reference at the origin fails both", 10, 10, Marks(4, 4, 4, 4, -1, -1, -1, -1), false, false, false,
     false, false, false},
    {"tall picture Y1 250", 100, 300, Marks(0, 20, 50, 250, 0, 0, 99, 299), true, true, true, true, true, true},
    {"area start_x = end_x", 10, 10, Marks(0, 0, 5, 5, 4, 0, 4, 9), false, true, true, true, true, true},
    {"area on the bottom row", 10, 10, Marks(0, 0, 5, 5, 0, 0, 9, 1), true, true, true, true, true, true},
};

// Based on FormTest with no picture shown: the cases set only the recorded width and height and
// MarkerShadow before calling the predicates.
class PredicateTest : public FormTest, public ::testing::WithParamInterface<PredicateCase> {};

}  // namespace

TEST_P(PredicateTest, ReadTheMarkerCopyAndTheRecordedSize) {
    const PredicateCase& c = GetParam();
    form->Parameters.image.width = c.width;
    form->Parameters.image.height = c.height;
    form->MarkerShadow = c.marks;
    EXPECT_EQ(form->IsScanAreaValid(), c.area) << c.what;
    EXPECT_EQ(form->IsOriginValid(), c.origin) << c.what;
    EXPECT_EQ(form->IsOriginXValid(), c.originX) << c.what;
    EXPECT_EQ(form->IsOriginYValid(), c.originY) << c.what;
    EXPECT_EQ(form->IsXReferenceValid(), c.xReference) << c.what;
    EXPECT_EQ(form->IsYReferenceValid(), c.yReference) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, PredicateTest, ::testing::ValuesIn(kPredicates));

TEST_F(FormTest, SyncDropsAPartialAreaFromBothRecordsAndParksRefZero) {
    form->ImageShown = true;  // the shapes show only over a picture
    // end_y of -1 leaves the area partial, and img_ref_x is 0, which is no valid reference. dtSX0,
    // AreaFree and Updating are set to the values the sync is expected to change.
    form->Parameters.coordinates = Marks(2, 3, 0, 7, 1, 2, 3, -1);
    form->dtSX0->SetText("1");
    form->AreaFree = false;
    form->Updating = true;
    form->SyncMarkersFromParameters();

    const KCoordinates& m = form->MarkerShadow;
    EXPECT_EQ((std::vector<int>{m.start_x, m.start_y, m.end_x, m.end_y}), (std::vector<int>{-1, -1, -1, -1}));
    const KCoordinates& p = form->Parameters.coordinates;
    EXPECT_EQ((std::vector<int>{p.start_x, p.start_y, p.end_x, p.end_y}), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_EQ(m.img_origin_x, 2) << "the points come over whole";
    EXPECT_EQ(form->dtSX0->Text(), "");
    EXPECT_TRUE(form->AreaFree);
    EXPECT_FALSE(form->Updating) << "cleared whatever it was";
    EXPECT_FALSE(form->shpXref->Visible()) << "a reference needs at least 1";
    EXPECT_EQ(form->shpXref->BoundsRect(), (controls::Rect{-1, -1, -1, -1}));
    EXPECT_TRUE(form->shpYref->Visible());
    EXPECT_TRUE(form->shpOrefx->Visible());
    EXPECT_FALSE(form->shpScan->Visible());
}

TEST_F(FormTest, SyncWithAWholeAreaShowsTheRectangleAndLeavesUpdatingAlone) {
    form->ImageShown = true;
    // Origin x is -1, so neither origin line shows. The area 1, 2 to 3, 4 is whole, so the
    // rectangle shows and AreaFree turns false.
    form->Parameters.coordinates = Marks(-1, 3, 4, -1, 1, 2, 3, 4);
    form->Updating = true;
    form->SyncMarkersFromParameters();
    EXPECT_FALSE(form->AreaFree);
    EXPECT_TRUE(form->shpScan->Visible());
    EXPECT_TRUE(form->Updating);
    EXPECT_FALSE(form->shpOrefx->Visible()) << "the origin needs both coordinates";
    EXPECT_FALSE(form->shpOrefy->Visible());
    EXPECT_EQ(form->MarkerShadow.end_y, 4);
}

TEST_F(FormTest, ResetMarkingToolsEndsEveryModeAndKeepsTheMarks) {
    // Clicking the X mark tool and then the scan lock leaves the form in a marking mode with the
    // area locked, the state the reset must undo.
    form->tlbtnMarkX->Click();
    form->btnScanLock->Click();
    form->StatusBar->SetSimpleText("X1=4");
    form->AreaFree = false;
    form->MarkerShadow.img_ref_x = 4;
    form->ResetMarkingTools();
    EXPECT_EQ(form->MarkMode, 0);
    EXPECT_FALSE(form->AreaLocked);
    EXPECT_FALSE(form->AreaFree) << "not changed";
    EXPECT_EQ(form->btnScanLock->ImageIndex(), 2);
    EXPECT_EQ(form->btnRemoveScan->ImageIndex(), 0);
    EXPECT_TRUE(form->btnRemoveScan->Enabled());
    for (controls::ToolButton* tool : {form->tlbtnMarkO.get(), form->tlbtnMarkX.get(), form->tlbtnMarkY.get()}) {
        EXPECT_FALSE(tool->Down());
        EXPECT_TRUE(tool->Enabled());
    }
    EXPECT_EQ(form->StatusBar->SimpleText(), "");
    EXPECT_EQ(form->MarkerShadow.img_ref_x, 4);
}

TEST_F(PictureFormTest, TheShapesFollowTheWindowWhileAnotherPageIsShown) {
    ShowPicture(40, 30);
    form->MarkerShadow = KCoordinates{2, 3, 35, 25, 0.0, 0.0, 1.0, 1.0, 5, 4, 30, 20};
    form->Parameters.coordinates = form->MarkerShadow;
    form->SyncMarkersFromParameters();
    form->FormResize();
    const int widthBefore = form->mgImage->Width();

    // Page 1 hides the picture's page, yet resizing the window must still move the shapes along
    // with the picture.
    form->pgctrlMain->SetActivePageIndex(1);
    form->resize(1200, 900);
    // Lets the resize events run so that the layout answers the new size before the positions are
    // read.
    QApplication::processEvents();
    // Stops here if the picture did not grow, since the equalities below would then hold without
    // anything having moved.
    ASSERT_GT(form->mgImage->Width(), widthBefore) << "the picture follows the window";
    EXPECT_EQ(form->pgctrlMain->ActivePageIndex(), 1);
    EXPECT_EQ(form->shpXref->Left(), form->BitmapToScreenX(35));
    EXPECT_EQ(form->shpYref->Top(), form->BitmapToScreenY(25));
    EXPECT_EQ(form->shpScan->Left() + form->shpScan->Width(), form->BitmapToScreenX(30));
    EXPECT_EQ(form->shpScan->Top(), form->BitmapToScreenY(20));
}
