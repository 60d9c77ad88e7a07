// Marking the calibration points and the scan area with real mouse input on the picture.
#include <QTest>

#include "PictureFixture.h"

namespace {

constexpr int kW = 40;
constexpr int kH = 30;

// Every pixel's colour tells its place: red 5 x column, green 7 x row from the top, blue 51.
std::uint32_t Colour(int x, int rowFromTop) {
    // Packs the pixel's place into its colour so a status line's RGB can be checked against the
    // expected pixel. For column 5, row 7 from the bottom of a 30-row picture, rowFromTop is 22,
    // which gives RGB (25, 154, 51). Red at most 5 x 39 = 195 and green at most 7 x 29 = 203, so
    // neither spills into the next byte.
    return std::uint32_t(x * 5) << 16 | std::uint32_t(rowFromTop * 7) << 8 | 51u;
}

class MarkingTest : public PictureFormTest {
protected:
    void SetUp() override {
        PictureFormTest::SetUp();
        ShowPicture(kW, kH, Colour);
    }

    // The position inside the picture control over the centre of a pixel, worked out from
    // the stretch alone (rows count from the bottom).
    QPoint At(int column, int row) const {
        const int w = form->mgImage->Width(), h = form->mgImage->Height();
        // Scales the pixel centre by the control's current size, so it stays right after any
        // stretch. Row 0 is the bottom row, hence kH - row. With a 400 x 300 control, (5, 7) maps
        // to (55, 225).
        return QPoint(int((column + 0.5) * w / kW), int((kH - row - 0.5) * h / kH));
    }

    void ClickTool(controls::ToolButton& tool) { QTest::mouseClick(tool.Widget(), Qt::LeftButton); }

    // Places a point with a tool and lets the tool up again.
    void Place(controls::ToolButton& tool, int column, int row) {
        // Letting the tool up at the end brings MarkMode back to 0 and enables the other tools
        // again, so the next Place can press a different tool.
        ClickTool(tool);
        Press(At(column, row));
        Release(At(column, row));
        ClickTool(tool);
    }

    // Reads the marks back out of the engine, so tests can check that a commit reached it and not
    // only the form's two copies.
    KCoordinates EngineCoordinates() const {
        KParameters p;
        form->Engine->GetParameters(p);
        return p.coordinates;
    }

    static std::vector<int> Pixels(const KCoordinates& c) {
        return {c.img_origin_x, c.img_origin_y, c.img_ref_x, c.img_ref_y,
                c.start_x,      c.start_y,      c.end_x,     c.end_y};
    }
};

// The bounds every test expects of a shape whose mark is unset or removed.
const controls::Rect kParked{-1, -1, -1, -1};

}  // namespace

TEST_F(MarkingTest, TheOriginFollowsThePointerAndCommitsEverywhere) {
    ClickTool(*form->tlbtnMarkO);
    ASSERT_TRUE(form->tlbtnMarkO->Down());
    // While a press is held, the status line, hidden pointer and both origin lines track the
    // pointer. Nothing is committed until the release.
    Press(At(5, 7));
    EXPECT_EQ(Status(), "Origin: (5 , 7)  RGB: (25 , 154 , 51)");
    EXPECT_EQ(desktop.CursorCount(), -1) << "hidden while placing";
    EXPECT_TRUE(form->Marking);
    EXPECT_EQ(form->shpOrefx->Left(), form->BitmapToScreenX(5));
    EXPECT_EQ(form->shpOrefy->Top(), form->BitmapToScreenY(7));

    MoveTo(At(10, 12));
    EXPECT_EQ(Status(), "Origin: (10 , 12)  RGB: (50 , 119 , 51)");
    EXPECT_EQ(form->shpOrefx->Left(), form->BitmapToScreenX(10));
    Release(At(10, 12));

    // The release writes the point to MarkerShadow, Parameters, the engine and the two edits at
    // once. The RGB is that of the released pixel (10, 12), not of the pressed one.
    EXPECT_EQ(Status(), "Origin set to: (10 , 12)  RGB: (50 , 119 , 51)");
    EXPECT_EQ(desktop.CursorCount(), 0);
    EXPECT_FALSE(form->Marking);
    EXPECT_EQ(form->MarkerShadow.img_origin_x, 10);
    EXPECT_EQ(form->MarkerShadow.img_origin_y, 12);
    EXPECT_EQ(Pixels(form->Parameters.coordinates), Pixels(form->MarkerShadow));
    EXPECT_EQ(Pixels(EngineCoordinates()), Pixels(form->MarkerShadow));
    EXPECT_EQ(form->dtX0->Text(), "10");
    EXPECT_EQ(form->dtY0->Text(), "12");
    EXPECT_TRUE(form->tlbtnMarkO->Down()) << "the tool stays down for further points";
    EXPECT_FALSE(form->Updating);
}

namespace {

// One release position per case, and the committed column and row it must clamp to.
struct LimitCase {
    const char* what;
    int width, height;
    int tool;                // 1 origin, 2 X1, 3 Y1
    double fx, fy;           // where the release happens, as fractions of the control
    int column, row;         // committed value (-1: the tool writes no such value)
};

// The cases together show the clamping: the origin column stays in 0..W-2 and its row in 0..H-2,
// X1 in 1..W-1 and Y1 in 1..H-1. A 2-wide picture therefore leaves only column 0 for the origin
// and only column 1 for X1.
const LimitCase kLimits[] = {
    {"2 wide: origin column always 0", 2, 10, 1, 0.9, 0.5, 0, 5},
    {"2 wide: X1 column always 1", 2, 10, 2, 0.1, 0.5, 1, -1},
    {"X1 at the left edge gives 1", 40, 30, 2, 0.0, 0.5, 1, -1},
    {"X1 past the right edge gives W-1", 40, 30, 2, 3.0, 0.5, 39, -1},
    {"origin in the top row gives H-2", 40, 30, 1, 0.5, 0.0, 20, 28},
    {"origin in the last column gives W-2", 40, 30, 1, 0.999, 0.5, 38, 15},
    {"origin past the bottom gives row 0", 40, 30, 1, 0.5, 5.0, 20, 0},
    {"Y1 past the bottom gives 1", 40, 30, 3, 0.5, 5.0, -1, 1},
    {"Y1 at the top edge gives H-1", 40, 30, 3, 0.5, -2.0, -1, 29},
};

class MarkingLimitTest : public PictureFormTest, public ::testing::WithParamInterface<LimitCase> {};

}  // namespace

TEST_P(MarkingLimitTest, KeepsThePointInsideThePicture) {
    const LimitCase& c = GetParam();
    ShowPicture(c.width, c.height);
    controls::ToolButton* tools[] = {form->tlbtnMarkO.get(), form->tlbtnMarkX.get(), form->tlbtnMarkY.get()};
    QTest::mouseClick(tools[c.tool - 1]->Widget(), Qt::LeftButton);
    // The control's size is read after the picture is shown, so fractions above 1 or below 0 land
    // outside the control. The clamping must then hold the point in.
    const int w = form->mgImage->Width(), h = form->mgImage->Height();
    // Pressed in the middle, released wherever the case says (the mouse stays captured).
    Press(QPoint(w / 2, h / 2));
    const QPoint end(int(c.fx * w), int(c.fy * h));
    MoveTo(end);
    Release(end);
    const KCoordinates& m = form->Parameters.coordinates;
    if (c.tool == 1) {
        EXPECT_EQ(m.img_origin_x, c.column) << c.what;
        EXPECT_EQ(m.img_origin_y, c.row) << c.what;
    } else if (c.tool == 2) {
        EXPECT_EQ(m.img_ref_x, c.column) << c.what;
        // No Y1 is placed in these cases, so -1 shows that X1's release wrote no row.
        EXPECT_EQ(m.img_ref_y, -1) << c.what << ": the row of X1 is never stored";
    } else {
        EXPECT_EQ(m.img_ref_y, c.row) << c.what;
        EXPECT_EQ(m.img_ref_x, -1) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MarkingLimitTest, ::testing::ValuesIn(kLimits));

// X1 sits at column 20 and Y1 at row 15. The origin at (20, 16) is equal on the column and past on
// the row, so both references go. This shows that equality already counts.
TEST_F(MarkingTest, AnOriginBeyondTheReferencesRemovesThem) {
    Place(*form->tlbtnMarkX, 20, 0);
    Place(*form->tlbtnMarkY, 0, 15);
    ASSERT_EQ(form->Parameters.coordinates.img_ref_x, 20);
    ASSERT_EQ(form->Parameters.coordinates.img_ref_y, 15);
    ASSERT_TRUE(form->shpXref->Visible());

    ClickTool(*form->tlbtnMarkO);
    Press(At(20, 16));
    Release(At(20, 16));
    EXPECT_EQ(Status(), "Origin set to: (20 , 16)  RGB: (100 , 91 , 51), X1 removed, Y1 removed");
    for (const KCoordinates* c : {&form->Parameters.coordinates, &form->MarkerShadow}) {
        EXPECT_EQ(c->img_ref_x, -1);
        EXPECT_EQ(c->img_ref_y, -1);
    }
    EXPECT_EQ(form->dtX1->Text(), "");
    EXPECT_EQ(form->dtY1->Text(), "");
    EXPECT_EQ(form->shpXref->BoundsRect(), kParked);
    EXPECT_EQ(form->shpYref->BoundsRect(), kParked);
    EXPECT_EQ(Pixels(EngineCoordinates()), Pixels(form->MarkerShadow));
}

// Here the reference is placed onto the origin's column. Only that coordinate is removed and the
// origin's row 5 stays.
TEST_F(MarkingTest, AnXReferenceAtTheOriginRemovesOnlyTheOriginColumn) {
    Place(*form->tlbtnMarkO, 10, 5);
    ClickTool(*form->tlbtnMarkX);
    Press(At(10, 20));
    EXPECT_EQ(Status(), "X1=10");
    Release(At(10, 20));
    EXPECT_EQ(Status(), "X1 set to: 10, X0 removed");
    EXPECT_EQ(form->Parameters.coordinates.img_origin_x, -1);
    EXPECT_EQ(form->Parameters.coordinates.img_origin_y, 5) << "the origin's row stays";
    EXPECT_EQ(form->Parameters.coordinates.img_ref_x, 10);
    EXPECT_EQ(form->dtX0->Text(), "");
    EXPECT_EQ(form->dtY0->Text(), "5");
    // Both origin lines are parked even though the row is still set.
    EXPECT_EQ(form->shpOrefx->BoundsRect(), kParked);
    EXPECT_EQ(form->shpOrefy->BoundsRect(), kParked);

    // The mirror for Y1.
    ClickTool(*form->tlbtnMarkX);
    Place(*form->tlbtnMarkO, 3, 5);
    ClickTool(*form->tlbtnMarkY);
    Press(At(20, 4));
    Release(At(20, 4));
    EXPECT_EQ(Status(), "Y1 set to: 4, Y0 removed");
    EXPECT_EQ(form->Parameters.coordinates.img_origin_x, 3);
    EXPECT_EQ(form->Parameters.coordinates.img_origin_y, -1);
}

// With no origin nothing is removed. The press at column 0 still clamps X1 to 1.
TEST_F(MarkingTest, AReferenceWithoutAnOriginRemovesNothing) {
    ClickTool(*form->tlbtnMarkX);
    Press(At(0, 3));
    Release(At(0, 3));
    EXPECT_EQ(Status(), "X1 set to: 1");
    ClickTool(*form->tlbtnMarkX);
    ClickTool(*form->tlbtnMarkY);
    Press(At(3, 29));
    Release(At(3, 29));
    EXPECT_EQ(Status(), "Y1 set to: 29");
    EXPECT_EQ(form->dtY1->Text(), "29");
}

TEST_F(MarkingTest, AToolShowsItsOwnLinesAndHidesTheRest) {
    Place(*form->tlbtnMarkO, 4, 4);
    Place(*form->tlbtnMarkX, 30, 0);
    // The area is cleared first because a press while an area exists starts no drag.
    form->btnRemoveScan->Click();
    Drag(At(1, 1), At(20, 20));
    ASSERT_TRUE(form->shpScan->Visible());

    // With a tool down only that tool's own line stays visible, so presses cannot land on the
    // other shapes.
    ClickTool(*form->tlbtnMarkX);
    EXPECT_EQ(form->MarkMode, 2);
    EXPECT_FALSE(form->tlbtnMarkO->Enabled());
    EXPECT_FALSE(form->tlbtnMarkY->Enabled());
    EXPECT_TRUE(form->shpXref->Visible());
    EXPECT_FALSE(form->shpOrefx->Visible());
    EXPECT_FALSE(form->shpOrefy->Visible());
    EXPECT_FALSE(form->shpYref->Visible());
    EXPECT_FALSE(form->shpScan->Visible());

    ClickTool(*form->tlbtnMarkX);
    EXPECT_EQ(form->MarkMode, 0);
    EXPECT_TRUE(form->tlbtnMarkO->Enabled());
    EXPECT_TRUE(form->tlbtnMarkY->Enabled());
    for (controls::Shape* s : {form->shpXref.get(), form->shpYref.get(), form->shpOrefx.get(),
                               form->shpOrefy.get(), form->shpScan.get()})
        EXPECT_TRUE(s->Visible());
    // Visible again but unset, Y1 keeps the parked bounds and draws nothing.
    EXPECT_EQ(form->shpYref->BoundsRect(), kParked) << "an unset line shows nothing";
}

TEST_F(MarkingTest, ADragDrawsTheScanAreaAndCommitsIt) {
    // A plain left press without a tool starts an area drag and hides the pointer (count -1).
    Press(At(5, 20));
    EXPECT_EQ(desktop.CursorCount(), -1);
    MoveTo(At(30, 4));
    // The readout is ordered whatever the drag's direction: from (5,20) to (30,4) it shows min
    // column, min row, then max column, max row.
    EXPECT_EQ(Status(), "(5,4)-(30,20)") << "left column and bottom row first";
    Release(At(30, 4));
    EXPECT_EQ(desktop.CursorCount(), 0);
    EXPECT_EQ(Status(), "Scan area: (5,4)-(30,20)");
    const KCoordinates& m = form->MarkerShadow;
    EXPECT_EQ((std::vector<int>{m.start_x, m.start_y, m.end_x, m.end_y}), (std::vector<int>{5, 4, 30, 20}));
    EXPECT_EQ(Pixels(form->Parameters.coordinates), Pixels(m));
    EXPECT_EQ(Pixels(EngineCoordinates()), Pixels(m));
    EXPECT_EQ(form->dtSX0->Text(), "5");
    EXPECT_EQ(form->dtSY0->Text(), "4");
    EXPECT_EQ(form->dtSX1->Text(), "30");
    EXPECT_EQ(form->dtSY1->Text(), "20");
    EXPECT_FALSE(form->AreaFree);
    EXPECT_FALSE(form->DraggingArea);
    // Rows count from the bottom, so the rectangle's top comes from end_y (20) and its bottom from
    // start_y (4).
    const int a = form->BitmapToScreenX(5), b = form->BitmapToScreenX(30);
    EXPECT_EQ(form->shpScan->BoundsRect(),
              (controls::Rect{a, form->BitmapToScreenY(20), b, form->BitmapToScreenY(4)}))
        << "through the centres of the corner pixels";

    // A press while an area exists does nothing.
    Drag(At(1, 1), At(2, 2));
    // m refers to MarkerShadow, so it reflects whatever the ignored drag might have changed.
    EXPECT_EQ(m.start_x, 5);

    // The opposite drag gives the same area.
    form->btnRemoveScan->Click();
    Drag(At(30, 4), At(5, 20));
    EXPECT_EQ((std::vector<int>{m.start_x, m.start_y, m.end_x, m.end_y}), (std::vector<int>{5, 4, 30, 20}));
}

TEST_F(MarkingTest, AClickOrAFlatDragLeavesNoArea) {
    for (int dy : {0, 1}) {
        // The edit and status text are seeded each round so the test can see what the release
        // clears and what it leaves.
        form->dtSX0->SetText("7");
        form->StatusBar->SetSimpleText("before");
        if (dy == 0) {
            Press(At(5, 5));
            Release(At(5, 5));
        } else {
            Drag(At(5, 5), At(25, 5));  // along one row only
        }
        EXPECT_TRUE(form->AreaFree);
        EXPECT_FALSE(form->shpScan->Visible());
        EXPECT_EQ(form->shpScan->BoundsRect(), kParked);
        EXPECT_EQ(form->dtSX0->Text(), "");
        EXPECT_EQ(form->Parameters.coordinates.start_x, -1);
        // A plain click leaves the seeded text. A flat drag leaves the last live readout, because
        // its release writes nothing new.
        EXPECT_EQ(Status(), dy == 0 ? "before" : "(5,5)-(25,5)") << "the release leaves the status line";
        EXPECT_EQ(desktop.CursorCount(), 0);
    }
}

TEST_F(MarkingTest, ADragPastTheEdgeStopsAtTheLastColumnAndRow) {
    const int w = form->mgImage->Width(), h = form->mgImage->Height();
    Press(At(10, 10));
    // The pointer goes well past the right and top edges. The live rectangle stops at the last
    // column and the top row, so its right edge meets the control's right edge.
    MoveTo(QPoint(w + 80, -60));
    EXPECT_EQ(form->shpScan->Left() + form->shpScan->Width(), form->mgImage->Left() + w);
    EXPECT_EQ(form->shpScan->Top(), form->mgImage->Top());
    EXPECT_EQ(Status(), "(10,10)-(39,29)");
    Release(QPoint(w + 80, -60));
    EXPECT_EQ(Status(), "Scan area: (10,10)-(39,29)");
    (void)h;
}

// The right button never starts a drag. Its release inside an existing rectangle removes the area
// only while the area is unlocked.
TEST_F(MarkingTest, TheRightButtonStartsNothingAndItsReleaseOnTheRectangleRemovesTheArea) {
    Press(At(5, 5), Qt::RightButton);
    MoveTo(At(20, 20), Qt::RightButton);
    Release(At(20, 20), Qt::RightButton);
    EXPECT_TRUE(form->AreaFree);
    EXPECT_EQ(desktop.CursorCount(), 0);

    Drag(At(5, 5), At(30, 25));
    ASSERT_FALSE(form->AreaFree);
    const QPoint inside = At(15, 15);

    // Locked: the area stays, no drag starts, the remove button is off.
    QTest::mouseClick(form->btnScanLock->Widget(), Qt::LeftButton);
    EXPECT_TRUE(form->AreaLocked);
    EXPECT_EQ(form->btnScanLock->ImageIndex(), 3);
    EXPECT_EQ(form->btnRemoveScan->ImageIndex(), 1);
    EXPECT_FALSE(form->btnRemoveScan->Enabled());
    Press(inside, Qt::RightButton);
    Release(inside, Qt::RightButton);
    EXPECT_FALSE(form->AreaFree);
    Place(*form->tlbtnMarkO, 3, 3);
    EXPECT_EQ(form->Parameters.coordinates.img_origin_x, 3) << "points can still be placed";

    QTest::mouseClick(form->btnScanLock->Widget(), Qt::LeftButton);
    EXPECT_EQ(form->btnScanLock->ImageIndex(), 2);
    EXPECT_EQ(form->btnRemoveScan->ImageIndex(), 0);
    EXPECT_TRUE(form->btnRemoveScan->Enabled());
    form->StatusBar->SetSimpleText("kept");
    Press(inside, Qt::RightButton);
    Release(inside, Qt::RightButton);
    // The removal clears the area in the form's two copies and in the engine. The origin and the
    // status line stay as they were.
    EXPECT_TRUE(form->AreaFree);
    EXPECT_EQ(form->shpScan->BoundsRect(), kParked);
    EXPECT_EQ(form->Parameters.coordinates.end_x, -1);
    EXPECT_EQ(form->MarkerShadow.end_x, -1);
    EXPECT_EQ(form->Parameters.coordinates.img_origin_x, 3) << "nothing else changes";
    EXPECT_EQ(EngineCoordinates().end_x, -1);
    EXPECT_EQ(Status(), "kept");
}

TEST_F(MarkingTest, WhileLockedNoDragStarts) {
    QTest::mouseClick(form->btnScanLock->Widget(), Qt::LeftButton);
    Drag(At(5, 5), At(30, 25));
    EXPECT_TRUE(form->AreaFree);
    EXPECT_FALSE(form->DraggingArea);
    EXPECT_EQ(desktop.CursorCount(), 0);
}

TEST_F(MarkingTest, ASecondButtonDuringAPressKeepsThePointerBalanced) {
    ClickTool(*form->tlbtnMarkO);
    Press(At(5, 5));
    // A middle button pressed and released during the left press must not hide or show the pointer
    // a second time. The final left release still commits at (6,6).
    Mouse(QEvent::MouseButtonPress, At(6, 6), Qt::MiddleButton, Qt::LeftButton | Qt::MiddleButton);
    Mouse(QEvent::MouseButtonRelease, At(6, 6), Qt::MiddleButton, Qt::LeftButton);
    Release(At(6, 6));
    EXPECT_EQ(desktop.CursorCount(), 0) << "the pointer shows again";
    EXPECT_EQ(form->Parameters.coordinates.img_origin_x, 6);
}

// Remove clears the area's values, its edits and AreaFree even when no picture has been opened.
TEST_F(FormTest, RemoveWorksWithoutAPicture) {
    form->Parameters.coordinates.start_x = 3;
    form->MarkerShadow.start_x = 3;
    form->dtSX0->SetText("3");
    form->btnRemoveScan->Click();
    EXPECT_EQ(form->Parameters.coordinates.start_x, -1);
    EXPECT_EQ(form->dtSX0->Text(), "");
    EXPECT_TRUE(form->AreaFree);
}

TEST_F(FormTest, PressesWithoutAShownPictureAreIgnored) {
    Show();
    // A direct call with a left press on a form that shows no picture must neither start a drag
    // nor hide the pointer.
    form->mgImageMouseDown(controls::MouseButton::Left, 0, 5, 5);
    EXPECT_FALSE(form->DraggingArea);
    EXPECT_EQ(desktop.CursorCount(), 0);
}
