// The Scan command on a small drawn graph: the series and grid rows it fills per calculation
// switch, the show boxes, the page choice, the refusals, and the logarithmic switch.
#include <QChartView>
#include <QXYSeries>
#include <QTest>
#include <gtest/gtest-spi.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "../controls/AxisLabels.h"
#include "../desktop/LocaleEnvironment.h"
#include "TextFiles.h"
#include "PictureFixture.h"

namespace {

// The picture is 40 by 30 pixels, and every column and row number in these tests is a bitmap pixel
// of it.
constexpr int kW = 40;
constexpr int kH = 30;
// The scan covers columns 1 to 38, which is 38 points; with the three gap columns empty, 35 of
// them are found.
constexpr int kFirst = 1;  // scan area columns
constexpr int kLast = 38;
constexpr int kPoints = kLast - kFirst + 1;
constexpr int kGap[] = {10, 11, 12};  // columns without a curve pixel
constexpr int kFound = kPoints - 3;

// Repeats the range of kGap as literals, so the two must be changed together.
bool InGap(int column) { return column >= 10 && column <= 12; }
// Integer division puts two columns on each row: columns 1 and 38 give rows 2 and 21, and columns
// 2 and 3 both give row 3.
int CurveRow(int column) { return column / 2 + 2; }  // bitmap row, counted from the bottom

// White with one black pixel per column on the curve, except in the gap.
std::uint32_t Graph(int x, int rowFromTop) {
    // Flips the row from the top that the picture loader passes into a row from the bottom:
    // rowFromTop 0 is row 29.
    const int row = kH - 1 - rowFromTop;
    return !InGap(x) && row == CurveRow(x) ? 0x000000 : 0xFFFFFF;
}

// Adds mouse and switch helpers for one marked graph to the picture form fixture; OpenGraph must
// run before any helper that reads the marks.
class ScanCommandTest : public PictureFormTest {
protected:
    // The picture opened and marked with the tools and the mouse: origin (0, 0), X1 at column
    // 20, Y1 at row 20, the area from column 1 to 38 over rows 1 to 28.
    void OpenGraph() {
        // Draws the curve picture with Graph and shows it in the form, so the marks below land on
        // a loaded image.
        ShowPicture(kW, kH, Graph);
        Place(*form->tlbtnMarkO, 0, 0);
        Place(*form->tlbtnMarkX, 20, 0);
        Place(*form->tlbtnMarkY, 0, 20);
        // Drags from the first to the last scan column to set the scan area by mouse, not by
        // writing the parameters.
        Drag(At(kFirst, 1), At(kLast, 28));
        // These checks confirm that the mouse work above really set the marks; later expectations
        // assume exactly these values.
        ASSERT_EQ(form->Parameters.coordinates.start_x, kFirst);
        ASSERT_EQ(form->Parameters.coordinates.end_x, kLast);
        ASSERT_EQ(form->Parameters.coordinates.img_ref_x, 20);
        ASSERT_EQ(form->Parameters.coordinates.img_ref_y, 20);
        // Real X is the column, real Y half the row.
        form->Parameters.coordinates.real_ref_x = 20;
        // With the origin at real 0 and Y1 at row 20 set to 10, the mapping is linear, so row 21
        // reads as 10.5.
        form->Parameters.coordinates.real_ref_y = 10;
    }
    // Turns a bitmap column and a row from the bottom into the widget point at that pixel's
    // centre, scaled by the shown size. At a width of 400, column 1 gives int(1.5 * 400 / 40) =
    // 15.
    QPoint At(int column, int row) const {
        const int w = form->mgImage->Width(), h = form->mgImage->Height();
        return QPoint(int((column + 0.5) * w / kW), int((kH - row - 0.5) * h / kH));
    }
    // The first click arms the tool, and another test shows one click leaves it down. A press and
    // release at the pixel then sets the mark, and a last click goes to the tool again.
    void Place(controls::ToolButton& tool, int column, int row) {
        QTest::mouseClick(tool.Widget(), Qt::LeftButton);
        Press(At(column, row));
        Release(At(column, row));
        QTest::mouseClick(tool.Widget(), Qt::LeftButton);
    }
    // Writes the switches straight into the parameters, bypassing the window's boxes. As the cases
    // below use it, primary 0 is real, 1 SDEV, 2 SDEV/Y and 3 bitmap.
    void SetGroups(bool real, bool sdev, bool sdevY, bool bitmap, int primary) {
        KProgram& p = form->Parameters.program;
        p.calc_real = real;
        p.calc_sdev = sdev;
        p.calc_sdevY = sdevY;
        p.calc_bitmap = bitmap;
        p.primary_calc = primary;
    }
    void Scan() { QTest::mouseClick(form->btnScan->Widget(), Qt::LeftButton); }
    void Click(controls::CheckBox& box) {
        // Clicks 6 pixels in from the box's left edge, halfway down, so the click lands on the box
        // and not on its caption text.
        QTest::mouseClick(box.Widget(), Qt::LeftButton, {}, QPoint(6, box.Height() / 2));
    }
    // Index s pairs series s + 1 with ShowBoxes()[s], so the show box for a series sits at the
    // same index.
    std::array<controls::PointSeries*, 5> Series() const {
        return {form->Series1, form->Series2, form->Series3, form->Series4, form->Series5};
    }
    std::array<controls::CheckBox*, 5> ShowBoxes() const {
        return {form->chkShowReal.get(), form->chkShowSdev.get(), form->chkShowSdevY.get(),
                form->chkShowBitmap.get(), form->chkShowCalculated.get()};
    }
    bool OutputCommandsEnabled() const {
        return form->btnCopy->Enabled() && form->mnCopyData->Enabled() &&
               form->btnSaveData->Enabled() && form->mnSaveData->Enabled() &&
               form->mnSaveXML->Enabled();
    }
    bool AnyOutputCommandEnabled() const {
        return form->btnCopy->Enabled() || form->mnCopyData->Enabled() ||
               form->btnSaveData->Enabled() || form->mnSaveData->Enabled() ||
               form->mnSaveXML->Enabled();
    }
    // Reads grid columns 0 to 6: row number, real X, real Y, SDEV, SDEV/Y, bitmap X and bitmap Y,
    // in the order the row checks below expect them.
    std::vector<std::string> Row(int r) const {
        std::vector<std::string> cells;
        for (int c = 0; c < 7; ++c) cells.push_back(form->grid->Cells(c, r));
        return cells;
    }
};

// One row of expected results for a set of calculation switches, a primary group and the
// missing-data mode.
struct GroupCase {
    const char* name;
    bool real, sdev, sdevY, bitmap;
    int primary;
    bool missing;
    std::array<int, 5> counts;    // points per series
    std::array<bool, 5> enabled;  // show boxes: real, sdev, sdevY, bitmap, calculated
    std::array<bool, 5> active;   // series 1 to 5 on a fresh form
    std::array<bool, 7> absent;   // grid columns that read "N/A"
};

// In "everything, bitmap primary, missing" all five boxes are enabled, but only the bitmap series
// is active. The Calculated series holds the 3 gap points, yet stays unticked because the primary
// is not real.
const GroupCase kGroupCases[] = {
    {"real only", true, false, false, false, 0, false, {kFound, 0, 0, 0, 0},
     {true, false, false, false, false}, {true, false, false, false, false},
     {false, false, false, true, true, true, true}},
    {"real with missing points", true, false, false, false, 0, true, {kFound, 0, 0, 0, 3},
     {true, false, false, false, true}, {true, false, false, false, true},
     {false, false, false, true, true, true, true}},
    {"sdevY primary beside real", true, false, true, false, 2, false, {kFound, 0, kFound, 0, 0},
     {true, false, true, false, false}, {false, false, true, false, false},
     {false, false, false, true, false, true, true}},
    {"everything, bitmap primary, missing", true, true, true, true, 3, true,
     {kFound, kPoints, kPoints, kPoints, 3}, {true, true, true, true, true},
     {false, false, false, true, false}, {false, false, false, false, false, false, false}},
    {"bitmap alone", false, false, false, true, 3, false, {0, 0, 0, kFound, 0},
     {false, false, false, true, false}, {false, false, false, true, false},
     {false, true, true, true, true, false, false}},
    {"sdev alone", false, true, false, false, 1, false, {0, kFound, 0, 0, 0},
     {false, true, false, false, false}, {false, true, false, false, false},
     {false, true, true, false, true, true, true}},
};

}  // namespace

TEST_F(ScanCommandTest, SeriesShowBoxesAndGridColumnsFollowTheCalculationSwitches) {
    for (const GroupCase& c : kGroupCases) {
        SCOPED_TRACE(c.name);
        // Without a new form, the ticks left by the previous case would carry over. The show-box
        // test below shows that ticks survive scans.
        Create();  // the show boxes start from the resource state every time
        OpenGraph();
        SetGroups(c.real, c.sdev, c.sdevY, c.bitmap, c.primary);
        form->Parameters.program.missing_mode = c.missing;
        Scan();
        EXPECT_EQ(Status(), "Scan finished");
        // In missing mode the grid lists all 38 columns, gaps included; otherwise it lists only
        // the 35 found.
        const int rows = c.missing ? kPoints : kFound;
        EXPECT_EQ(form->DataRowCount, rows);
        // Row 0 of the grid is the header, so the body rows are numbered 1 to rows.
        EXPECT_EQ(form->grid->RowCount(), rows + 1);
        for (int s = 0; s < 5; ++s) {
            EXPECT_EQ(Series()[s]->Count(), c.counts[s]) << "series " << s + 1;
            EXPECT_EQ(Series()[s]->Active(), c.active[s]) << "series " << s + 1;
            EXPECT_EQ(ShowBoxes()[s]->Enabled(), c.enabled[s]) << "box " << s;
            // A box is expected to be ticked exactly when its series is active, so one table
            // serves both checks.
            EXPECT_EQ(ShowBoxes()[s]->Checked(), c.active[s]) << "box " << s;
        }
        for (int r = 1; r <= rows; ++r) {
            EXPECT_EQ(form->grid->Cells(0, r), std::to_string(r));
            for (int col = 1; col < 7; ++col)
                EXPECT_EQ(form->grid->Cells(col, r) == "N/A", c.absent[col]) << r << "," << col;
        }
        EXPECT_TRUE(OutputCommandsEnabled());
    }
}

TEST_F(ScanCommandTest, GridRowsHoldTheCurveAndTheSeriesItsPoints) {
    OpenGraph();
    SetGroups(true, true, true, true, 0);
    Scan();
    ASSERT_EQ(form->DataRowCount, kFound);
    // Grid row r pairs with engine point r - 1. Gap columns are skipped and do not advance r, so
    // row 10 holds column 13.
    int r = 1;
    for (int column = kFirst; column <= kLast; ++column) {
        if (InGap(column)) continue;
        SCOPED_TRACE(column);
        KDataPoint p;
        // The deviations are not derived here; each is read back from the engine for the same
        // index and compared with the grid and series.
        ASSERT_TRUE(form->Engine->GetDataPoint(p, r - 1));
        // Real Y is half the curve row, so column 1 gives row 2 and Y 1, and column 38 gives row
        // 21 and Y 10.5.
        const double y = CurveRow(column) * 0.5;
        EXPECT_EQ(Row(r), (std::vector<std::string>{
                              std::to_string(r), FloatToStr(column), FloatToStr(y),
                              FloatToStr(p.sdev), FloatToStr(p.sdevY), std::to_string(column),
                              std::to_string(CurveRow(column))}));
        EXPECT_EQ(form->Series1->X(r - 1), column);
        EXPECT_EQ(form->Series1->Y(r - 1), y);
        EXPECT_EQ(form->Series2->Y(r - 1), p.sdev);
        EXPECT_EQ(form->Series3->Y(r - 1), p.sdevY);
        EXPECT_EQ(form->Series4->X(r - 1), column);
        EXPECT_EQ(form->Series4->Y(r - 1), CurveRow(column));
        ++r;
    }
    // ScanParameters holds the parameters the last scan used, apart from the live Parameters.
    EXPECT_EQ(form->ScanParameters.image.width, kW);
    EXPECT_EQ(form->ScanParameters.coordinates.end_x, kLast);
    EXPECT_FALSE(form->ParameterText.empty());
}

TEST_F(ScanCommandTest, MissingPointsGoToTheCalculatedSeriesWithTheSubstitutes) {
    OpenGraph();
    SetGroups(true, false, false, true, 0);
    KProgram& p = form->Parameters.program;
    p.missing_mode = true;
    // missing_y is the real Y and missing_py the bitmap row written for a column with no curve
    // pixel.
    p.missing_y = 2.5;
    p.missing_py = 7;
    Scan();
    ASSERT_EQ(form->DataRowCount, kPoints);
    ASSERT_EQ(form->Series5->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(form->Series5->X(i), kGap[i]);
        EXPECT_EQ(form->Series5->Y(i), 2.5);
        // In missing mode every column has a row, so column 10 sits at row 10 - 1 + 1 = 10.
        const int row = kGap[i] - kFirst + 1;
        EXPECT_EQ(Row(row), (std::vector<std::string>{std::to_string(row),
                                                      std::to_string(kGap[i]), "2.5", "N/A",
                                                      "N/A", std::to_string(kGap[i]), "7"}));
    }
    // The Real series takes only found pixels; the substitutes go to series 5 alone.
    for (int i = 0; i < form->Series1->Count(); ++i)
        EXPECT_FALSE(InGap(int(form->Series1->X(i)))) << "never in the Real series";
    // The grid lists every point in column order.
    for (int row = 1; row <= kPoints; ++row)
        EXPECT_EQ(form->grid->Cells(5, row), std::to_string(kFirst + row - 1));
    // Real is the primary group here, which is the case in which a scan ticks the Calculated box.
    EXPECT_TRUE(form->chkShowCalculated->Checked());
    EXPECT_TRUE(form->Series5->Active());
}

TEST_F(ScanCommandTest, ThePageChoiceComesFirstAlsoWithoutAPicture) {
    Show();
    // Choice 0 keeps page 1; choices 1 to 3 move to pages 2 to 4. The page is reset to 1 before
    // each click, so a choice that keeps the page is told apart from one that moves it.
    const int pages[] = {-1, 2, 3, 4};  // -1: the page stays
    for (int choice = 0; choice < 4; ++choice) {
        SCOPED_TRACE(choice);
        form->pgctrlMain->SetActivePageIndex(1);
        form->cmbxExecute->SetItemIndex(choice);
        // Clearing the boxes before each click makes the size check count only this click's
        // message.
        desktop.Boxes.clear();
        form->btnExecute->Click();
        // The page changes even though the scan is refused for lack of a picture.
        EXPECT_EQ(form->pgctrlMain->ActivePageIndex(), pages[choice] < 0 ? 1 : pages[choice]);
        ASSERT_EQ(desktop.Boxes.size(), 1u);
        EXPECT_EQ(desktop.Boxes[0].Text, "Unable to perform a scan without an image.");
        EXPECT_EQ(desktop.Boxes[0].Caption, "Scan Error");
        EXPECT_EQ(desktop.Boxes[0].Kind, desktop::MB_ICONWARNING);
    }
    EXPECT_EQ(form->DataRowCount, 0);
    EXPECT_FALSE(AnyOutputCommandEnabled());
}

TEST_F(ScanCommandTest, AFailedValidationStopsTheScan) {
    OpenGraph();
    // Makes X1's real value equal the origin's, which the scan's validation rejects before any
    // pixel is read.
    form->Parameters.coordinates.real_ref_x = form->Parameters.coordinates.real_origin_x;
    // Goes through the menu entry rather than the button.
    form->mnScan->Click();
    ASSERT_EQ(desktop.Boxes.size(), 1u);
    EXPECT_EQ(desktop.Boxes[0].Caption, "Validation Failure");
    EXPECT_EQ(Status(), "Validation: FAIL");
    EXPECT_EQ(form->DataRowCount, 0);
    EXPECT_EQ(form->Series1->Count(), 0);
    EXPECT_FALSE(AnyOutputCommandEnabled());
    EXPECT_FALSE(form->chkShowReal->Enabled());
}

TEST_F(ScanCommandTest, AScanWithoutPointsEmptiesTheResultsAndKeepsTheLastScansTexts) {
    OpenGraph();
    SetGroups(true, false, false, true, 0);
    Scan();
    ASSERT_EQ(form->DataRowCount, kFound);
    const std::string parameterText = form->ParameterText;
    const int scannedEnd = form->ScanParameters.coordinates.end_x;
    // A window that removes every tone: no group keeps a pixel.
    form->Parameters.options.threshold_min = 0;
    form->Parameters.options.threshold_max = 255;
    // This changed end column would reach ScanParameters only if the empty scan replaced them; the
    // last check shows it does not.
    form->Parameters.coordinates.end_x = kLast - 1;
    Scan();
    EXPECT_EQ(Status(), "Data points not found");
    EXPECT_EQ(form->DataRowCount, 0);
    // The grid keeps one empty body row below the header, not zero rows.
    EXPECT_EQ(form->grid->RowCount(), 2);
    EXPECT_EQ(Row(1), std::vector<std::string>(7));
    for (controls::PointSeries* s : Series()) EXPECT_EQ(s->Count(), 0);
    EXPECT_TRUE(OutputCommandsEnabled()) << "as the last scan with points left them";
    EXPECT_EQ(form->ParameterText, parameterText);
    EXPECT_EQ(form->ScanParameters.coordinates.end_x, scannedEnd);
}

TEST_F(ScanCommandTest, TheShowBoxesShowAndHideTheirSeriesAndKeepTheUsersTicks) {
    OpenGraph();
    SetGroups(true, true, true, true, 0);
    form->Parameters.program.missing_mode = true;
    Scan();
    for (int s = 0; s < 5; ++s) {
        SCOPED_TRACE(s);
        controls::CheckBox* box = ShowBoxes()[s];
        const bool before = box->Checked();
        Click(*box);
        EXPECT_EQ(box->Checked(), !before);
        EXPECT_EQ(Series()[s]->Active(), !before);
        Click(*box);
        EXPECT_EQ(Series()[s]->Active(), before);
    }
    // The user's ticks on non-primary groups survive the next scan.
    Click(*form->chkShowSdev);
    Click(*form->chkShowCalculated);
    // Each box was clicked twice in the loop, so these ticks are relative to the state the first
    // scan left: real and Calculated ticked, SDEV not.
    ASSERT_TRUE(form->chkShowSdev->Checked());
    ASSERT_FALSE(form->chkShowCalculated->Checked());
    // Makes SDEV/Y the primary group for the next scan, while SDEV stays a non-primary group the
    // user has ticked.
    form->Parameters.program.primary_calc = 2;
    Scan();
    EXPECT_TRUE(form->chkShowSdev->Checked());
    EXPECT_TRUE(form->Series2->Active());
    EXPECT_TRUE(form->chkShowSdevY->Checked()) << "the primary group";
    EXPECT_TRUE(form->chkShowReal->Checked()) << "left ticked by the first scan";
    EXPECT_FALSE(form->chkShowCalculated->Checked()) << "ticked by a scan only for a real primary";
    EXPECT_FALSE(form->Series5->Active());
    // A group switched off ends disabled and unticked.
    SetGroups(true, false, true, true, 2);
    Scan();
    EXPECT_FALSE(form->chkShowSdev->Enabled());
    EXPECT_FALSE(form->chkShowSdev->Checked());
    EXPECT_FALSE(form->Series2->Active());
}

TEST_F(ScanCommandTest, TheLogarithmicSwitchFollowsTheAxisAndRefusesNegativeValues) {
    OpenGraph();
    SetGroups(true, false, false, false, 0);
    Scan();
    // Every real Y of this scan lies between 1 and 10.5, so the logarithmic axis is accepted
    // without a message.
    Click(*form->chkbxLogarith);
    EXPECT_TRUE(form->ChartXY->LeftAxisLogarithmic());
    EXPECT_TRUE(form->chkbxLogarith->Checked());
    Click(*form->chkbxLogarith);
    EXPECT_FALSE(form->ChartXY->LeftAxisLogarithmic());
    EXPECT_TRUE(desktop.Boxes.empty());

    // Real Y shifted below 0.
    form->Parameters.coordinates.real_origin_y = -20;
    // With origin -20 and Y1 at 10 on row 20, real Y is -20 + 1.5 * row, so row 2 reads -17.
    Scan();
    Click(*form->chkbxLogarith);
    EXPECT_FALSE(form->ChartXY->LeftAxisLogarithmic());
    EXPECT_FALSE(form->chkbxLogarith->Checked());
    ASSERT_EQ(desktop.Boxes.size(), 1u);
    EXPECT_EQ(desktop.Boxes[0].Text, "Logarthmic Axis Min and Max values should be >= 0.");
    EXPECT_EQ(desktop.Boxes[0].Caption, "Unable to Change Scale");
    EXPECT_EQ(desktop.Boxes[0].Kind, desktop::MB_ICONWARNING);

    // While the form is updating the box changes nothing.
    form->Updating = true;
    form->chkbxLogarith->SetChecked(true);
    form->Updating = false;
    EXPECT_FALSE(form->ChartXY->LeftAxisLogarithmic());
    EXPECT_EQ(desktop.Boxes.size(), 1u);
}

TEST_F(ScanCommandTest, AScanKeepsTheLogarithmicAxisWhichDrawsThePointsItCanPlace) {
    OpenGraph();
    SetGroups(true, false, false, false, 0);
    Scan();
    Click(*form->chkbxLogarith);
    ASSERT_TRUE(form->ChartXY->LeftAxisLogarithmic());
    // The lowest points of the next scan lie at or below 0.
    form->Parameters.coordinates.real_origin_y = -5;
    Scan();
    EXPECT_TRUE(form->ChartXY->LeftAxisLogarithmic());
    EXPECT_TRUE(form->chkbxLogarith->Checked());
    ASSERT_EQ(form->Series1->Count(), kFound);
    int positive = 0;
    // Counts the points above 0; with the numbers above that is 26 of 35.
    for (int i = 0; i < kFound; ++i) positive += form->Series1->Y(i) > 0;
    ASSERT_GT(positive, 0);
    ASSERT_LT(positive, kFound);
    // After the refresh, the drawn Qt series holds only the points above 0, while Series1 keeps
    // all 35.
    form->ChartXY->Refresh();
    EXPECT_EQ(form->Series1->QtSeries()->count(), positive) << "only what the axis can place";
}

TEST_F(ScanCommandTest, AZoomStaysOverLaterScansUntilADragTowardTheUpperLeftUndoesIt) {
    OpenGraph();
    SetGroups(true, false, false, false, 0);
    Scan();
    ASSERT_EQ(form->pgctrlMain->ActivePage(), form->tbScan);
    controls::Chart& chart = *form->ChartXY;
    chart.Refresh();
    QCoreApplication::processEvents();
    QWidget* view = chart.QtChartView()->viewport();
    // The corners sit at 30% and 70% of the viewport, inside the plot area.
    const QPoint upperLeft(view->width() * 3 / 10, view->height() * 3 / 10);
    const QPoint lowerRight(view->width() * 7 / 10, view->height() * 7 / 10);
    // Press, move and release go straight to the chart's viewport. A drag from upper left to lower
    // right zooms in, and the reverse drag undoes the zoom.
    auto drag = [&](QPoint a, QPoint b) {
        MouseOn(view, QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
        MouseOn(view, QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
        MouseOn(view, QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
    };
    auto range = [&] {
        return std::array<double, 4>{chart.BottomAxisMinimum(), chart.BottomAxisMaximum(),
                                     chart.LeftAxisMinimum(), chart.LeftAxisMaximum()};
    };
    const auto data = range();
    drag(upperLeft, lowerRight);
    const auto zoomed = range();
    ASSERT_LT(zoomed[1] - zoomed[0], data[1] - data[0]) << "zoomed in";

    // The next scan brings points lower down; the zoom stays.
    form->Parameters.coordinates.real_origin_y = -3;
    Scan();
    ASSERT_EQ(Status(), "Scan finished");
    chart.Refresh();
    EXPECT_EQ(range(), zoomed);

    // Back to the data range of the last scan.
    drag(lowerRight, upperLeft);
    // Takes the lowest and highest Y of the last scan, which the undone zoom must show exactly,
    // with no padding.
    double low = form->Series1->Y(0), high = low;
    for (int i = 0; i < form->Series1->Count(); ++i) {
        low = std::min(low, form->Series1->Y(i));
        high = std::max(high, form->Series1->Y(i));
    }
    // Series1 is in column order, so its first and last X are the scan's first and last found
    // columns.
    EXPECT_EQ(range(), (std::array<double, 4>{form->Series1->X(0),
                                              form->Series1->X(form->Series1->Count() - 1), low, high}));
    EXPECT_LT(low, data[2]);
}

TEST_F(ScanCommandTest, TheChartsAxesLabelWithTheDecimalSymbolReadAtStart) {
    for (const char symbol : {',', '.'}) {
        SCOPED_TRACE(std::string("symbol ") + symbol);
        // The decimal symbol is set in two places, the platform number texts and the desktop,
        // before Create reads it at start.
        SetDecimalSeparator(symbol);
        desktop.Decimal = std::string(1, symbol);
        Create();
        desktop.Decimal = "#";  // the user changes the setting after the start
        OpenGraph();
        // Y = -1 + 0.55 * row, so row 2 gives 0.1. Every value stays above 0, which the
        // logarithmic pass needs.
        form->Parameters.coordinates.real_origin_y = -1;  // real Y from 0.1 up
        SetGroups(true, false, false, false, 0);
        Scan();
        ASSERT_EQ(Status(), "Scan finished");
        for (const bool logarithmic : {false, true}) {
            if (logarithmic) {
                Click(*form->chkbxLogarith);
                ASSERT_TRUE(form->ChartXY->LeftAxisLogarithmic());
            }
            const ShownAxisLabels shown = AxisLabelsOf(*form->ChartXY);
            for (const auto& axis : {shown.left, shown.bottom}) {
                ASSERT_FALSE(axis.empty());
                const std::vector<QString> texts = Texts(axis);
                // Counts the axis labels that contain character c.
                const auto with = [&texts](char c) {
                    return std::count_if(texts.begin(), texts.end(),
                                         [c](const QString& t) { return t.contains(QLatin1Char(c)); });
                };
                EXPECT_GT(with(symbol), 0) << texts.front().toStdString() << (logarithmic ? " log" : "");
                EXPECT_EQ(with(symbol == ',' ? '.' : ','), 0) << (logarithmic ? " log" : "");
                EXPECT_EQ(with('#'), 0);
            }
        }
    }
    // Restores the point separator so that later tests do not inherit a comma.
    SetDecimalSeparator('.');
}

TEST_F(ScanCommandTest, ADecimalSymbolNoLatin1CharacterHoldsLeavesEveryOutputAsUnderC) {
    // Pashto's decimal separator is U+066B, which no 8-bit text of the program can hold.
    const CompiledLocale pashto("ps_AF", "UTF-8");
    if (!pashto.Ready()) GTEST_SKIP() << "localedef cannot make ps_AF.UTF-8";
    LocaleEnvironment environment;
    struct Outputs {
        std::vector<std::string> left, bottom;
        std::string block, scanFile;
    };
    // Repeats the start under one locale and returns every output that carries numbers: both axes'
    // labels, the parameter text and the scan document.
    const auto scan = [&](const CompiledLocale* locale) {
        if (locale)
            locale->Use();
        else
            LocaleEnvironment::Set("LC_ALL", "C");
        // The start: the symbol read from the locale, the number texts' separator taken from it.
        desktop.Decimal = desktop::LocaleDecimalSymbol();
        // A symbol of more than one byte leaves the number texts' separator as it was. The C run
        // goes first and sets '.', so the ps_AF run keeps that.
        if (desktop.Decimal.size() == 1) SetDecimalSeparator(desktop.Decimal[0]);
        Create();
        OpenGraph();
        form->Parameters.coordinates.real_origin_y = -1;  // real Y from 0.1 up
        SetGroups(true, true, false, false, 0);
        Scan();
        EXPECT_EQ(Status(), "Scan finished");
        const ShownAxisLabels shown = AxisLabelsOf(*form->ChartXY);
        Outputs out;
        for (const QString& t : Texts(shown.left)) out.left.push_back(t.toStdString());
        for (const QString& t : Texts(shown.bottom)) out.bottom.push_back(t.toStdString());
        out.block = form->ParameterText;
        out.scanFile = form->Engine->CreateXMLDocument();
        return out;
    };
    const Outputs c = scan(nullptr);
    const Outputs ps = scan(&pashto);
    // The C run writes '.' as the symbol in both the parameter text and the scan file.
    EXPECT_NE(c.block.find("decimal_symbol;.\r\n"), std::string::npos);
    EXPECT_NE(c.scanFile.find("<decimal_symbol>.</decimal_symbol>"), std::string::npos);
    ASSERT_FALSE(c.left.empty());
    // Every output under ps_AF must match the C run byte for byte.
    EXPECT_EQ(ps.left, c.left);
    EXPECT_EQ(ps.bottom, c.bottom);
    EXPECT_EQ(ps.block, c.block);
    EXPECT_EQ(ps.scanFile, c.scanFile);
    SetDecimalSeparator('.');
}

namespace {

// Calibrations that validation passes but whose values overflow, scanned after a scan of the
// graph with the usual calibration.
struct OverflowCase {
    const char* name;
    double originX, refX, originY, refY;
    // Rows count from the bottom, so a refRowY of 1 puts Y1 one pixel above the origin's row.
    int refRowY;  // the row of Y1; the origin is at row 0
    int scanWidth;
    bool interpolate;  // missing-data mode with interpolation
    bool sdev;         // SDEV and SDEV/Y beside the real values
    bool refused;
};

// gtest calls this to print a case in a failure message, showing its name only.
void PrintTo(const OverflowCase& c, std::ostream* out) { *out << c.name; }

class ScanOverflowTest : public ScanCommandTest, public ::testing::WithParamInterface<OverflowCase> {
protected:
    void Run(const OverflowCase& c) {
        OpenGraph();
        SetGroups(true, c.sdev, c.sdev, false, 0);
        Scan();
        ASSERT_EQ(Status(), "Scan finished");
        // The engine's point count from the good scan is kept so the refused scan can be shown to
        // leave it unchanged.
        const int earlier = form->Engine->count;
        form->pgctrlMain->SetActivePageIndex(2);  // the chart on screen

        KCoordinates& k = form->Parameters.coordinates;
        k.real_origin_x = c.originX;
        k.real_ref_x = c.refX;
        k.real_origin_y = c.originY;
        k.real_ref_y = c.refY;
        k.img_ref_y = c.refRowY;
        KProgram& p = form->Parameters.program;
        p.missing_mode = c.interpolate;
        p.interpolate = c.interpolate;
        // With copying switched on, a refused scan that copied anything would raise
        // ClipboardTextWrites, which is counted before the scan.
        p.copy_clipboard = true;
        form->Parameters.options.scan_width = c.scanWidth;
        // What Copy Data gives of the earlier scan under the new switches.
        form->mnCopyDataClick();
        const std::string earlierText = desktop.Clipboard;
        ASSERT_FALSE(earlierText.empty());
        const int writes = desktop.ClipboardTextWrites;
        Scan();
        form->ChartXY->Refresh();
        QCoreApplication::processEvents();
        // Grabbing renders the window and the chart view, so a refused or huge value is painted,
        // not just stored.
        EXPECT_FALSE(form->grab().isNull());
        EXPECT_FALSE(form->ChartXY->QtChartView()->grab().isNull());

        if (!c.refused) {
            EXPECT_EQ(Status(), "Scan finished");
            EXPECT_GT(form->Series1->Count(), 0);
            return;
        }
        EXPECT_EQ(Status(), "Data points not found");
        EXPECT_EQ(form->DataRowCount, 0);
        EXPECT_EQ(form->grid->RowCount(), 2);
        EXPECT_EQ(Row(1), std::vector<std::string>(7));
        for (controls::PointSeries* s : Series()) EXPECT_EQ(s->Count(), 0) << s->Title();
        EXPECT_EQ(desktop.ClipboardTextWrites, writes) << "nothing copied";
        // The engine keeps the last scan with points, which Copy Data still gives.
        EXPECT_EQ(form->Engine->count, earlier);
        form->mnCopyDataClick();
        EXPECT_EQ(desktop.Clipboard, earlierText);
        EXPECT_TRUE(OutputCommandsEnabled());
    }
};

// Runs body in a child process, so that a crash fails this test alone; the child's failures
// come back on its stderr.
template <class Body>
void InChildProcess(Body body) {
    // The threadsafe style runs the child as a fresh run of the test binary, not as a fork of this
    // process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The empty pattern accepts any stderr; only exit code 0 counts as a pass.
    EXPECT_EXIT(
        {
            ::testing::TestPartResultArray results;
            {
                const ::testing::ScopedFakeTestPartResultReporter reporter(
                    ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
                body();
            }
            for (int i = 0; i < results.size(); ++i) {
                const ::testing::TestPartResult& r = results.GetTestPartResult(i);
                std::fprintf(stderr, "%s:%d: %s\n", r.file_name() ? r.file_name() : "?", r.line_number(),
                             r.summary());
            }
            std::fflush(nullptr);
            std::_Exit(results.size() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

TEST_P(ScanOverflowTest, IsRefusedAndNeverReachesTheChart) {
    InChildProcess([this] { Run(GetParam()); });
}

// At 1E308 per pixel, row 21 would be 21E308, beyond the largest double, about 1.8E308. At 5E306,
// row 21 gives 1.05E308, which is finite. In the first case the real span of 3E308 already
// overflows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanOverflowTest,
    ::testing::Values(
        OverflowCase{"YFromMinus1point5E308To1point5E308", 0, 20, -1.5E308, 1.5E308, 20, 1, false, false, true},
        OverflowCase{"XFromMinus1E308To1E308", -1E308, 1E308, 0, 10, 20, 1, false, false, true},
        OverflowCase{"Y1At1E308OnePixelAboveTheOrigin", 0, 20, 0, 1E308, 1, 1, false, false, true},
        OverflowCase{"TheSameInterpolated", 0, 20, 0, 1E308, 1, 1, true, false, true},
        OverflowCase{"SquaredDeviations", 0, 20, 0, 1E200, 20, 2, false, true, true},
        // Finite values, the largest beyond what an axis reaches: shown as far as they can be.
        OverflowCase{"LargeButFinite", 0, 20, 0, 5E306, 1, 1, false, false, false}),
    [](const ::testing::TestParamInfo<OverflowCase>& info) { return std::string(info.param.name); });
