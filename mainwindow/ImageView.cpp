// The picture view: the mapping between positions in the picture panel and bitmap pixels,
// the placing of the marker lines and the scan rectangle, and the validity of the marks.
// Bitmap rows count up from the bottom of the picture; panel positions down from the top.
#include <algorithm>

#include "TruncatedToInt.h"
#include "uTracimond2.h"

// Hides the shape and moves it to the rectangle -1,-1,-1,-1, off the panel, so it keeps no earlier
// position.
void TfrmTracimond::Park(controls::Shape& shape) {
    shape.SetVisible(false);
    shape.SetBoundsRect(controls::Rect{-1, -1, -1, -1});
}

// A line may show only while a picture is shown. With a tool down, only that tool's lines may
// show: both origin lines for mode 1, X1 for mode 2, Y1 for mode 3. With no tool down, every line
// may show.
bool TfrmTracimond::LineMayShow(const controls::Shape& line) const {
    if (!ImageShown) return false;
    switch (MarkMode) {
    case 1: return &line == shpOrefx.get() || &line == shpOrefy.get();
    case 2: return &line == shpXref.get();
    case 3: return &line == shpYref.get();
    default: return true;
    }
}

bool TfrmTracimond::AreaMayShow() const { return ImageShown && MarkMode == 0; }

// Scales the panel offset by picture width over panel width, then truncates. For example, a
// 200-pixel picture in a 400-wide panel at Left 10 maps x = 111 to 0.5 * 101 = 50.5, which is
// column 50.
int TfrmTracimond::ScreenToBitmapX(int x) const {
    const double wp = mgImage->Picture().Width();
    const double scale = wp / mgImage->Width();
    return TruncatedToInt(scale * (x - mgImage->Left()));
}

// Flips the axis, so the fraction of panel height from the top becomes rows from the bottom. With
// picture height 100 and a panel 200 tall at Top 0, y = 50 gives 100 * (1 - 0.25) = 75. The
// panel's bottom edge gives 0, and its top edge gives the picture height itself.
int TfrmTracimond::ScreenToBitmapY(int y) const {
    const double hp = mgImage->Picture().Height();
    const double fromTop = double(y - mgImage->Top()) / mgImage->Height();
    return TruncatedToInt(hp * (1 - fromTop));
}

// Puts a column at its pixel centre, column + 0.5. A value past the right edge is pulled back one.
// Column 50 of 200 in a 400-wide panel at Left 10 gives 2 * 50.5 + 10 = 111.
int TfrmTracimond::BitmapToScreenX(double column) const {
    const int left = mgImage->Left();
    const int w = mgImage->Width();
    double v = (double(w) / mgImage->Picture().Width()) * (column + 0.5) + left;
    if (v > left + w) v = v - 1;
    return TruncatedToInt(v);
}

// Row 75 of 100 in a panel 200 tall at Top 0 gives (1 - 75.5 / 100) * 200 = 49, the inverse
// direction of ScreenToBitmapY.
int TfrmTracimond::BitmapToScreenY(double row) const {
    const int top = mgImage->Top();
    const int h = mgImage->Height();
    double v = (1 - (row + 0.5) / mgImage->Picture().Height()) * h + top;
    if (v > top + h) v = v - 1;
    return TruncatedToInt(v);
}

// Places the rectangle and the marker lines again from MarkerShadow in the panel's current size
// and place. Without a shown picture nothing moves.
void TfrmTracimond::FormResize() {
    if (!ImageShown) return;
    const KCoordinates& m = MarkerShadow;
    AreaX0 = m.start_x;
    AreaY0 = m.start_y;
    AreaX1 = m.end_x;
    AreaY1 = m.end_y;
    // Row 0 of MarkerPos holds columns and row 1 holds rows, with one column per tool: origin 0,
    // X1 1, Y1 2. Only these four cells are filled from the record.
    MarkerPos[0][0] = m.img_origin_x;
    MarkerPos[1][0] = m.img_origin_y;
    MarkerPos[0][1] = m.img_ref_x;
    MarkerPos[1][2] = m.img_ref_y;

    // The rectangle is placed only for a set area while no tool is down, and it stays hidden while
    // its bounds change.
    if (!AreaFree && MarkMode == 0) {
        // From the centre of the first pixel to the centre of the last one.
        shpScan->SetVisible(false);
        const int a = BitmapToScreenX(AreaX0);
        const int b = BitmapToScreenX(AreaX1);
        const int c = BitmapToScreenY(AreaY0);
        const int d = BitmapToScreenY(AreaY1);
        // The min and max calls absorb the flip: the bottom row AreaY0 maps to the larger panel y.
        shpScan->SetBounds(std::min(a, b), std::min(c, d), std::max(a, b) - std::min(a, b),
                           std::max(c, d) - std::min(c, d));
        shpScan->SetVisible(true);
    }

    const int left = mgImage->Left();
    const int top = mgImage->Top();
    const int w = mgImage->Width();
    const int h = mgImage->Height();
    // A negative value means unset. Both origin lines are placed only when both halves of the
    // origin are set, and each line spans the whole panel.
    if (MarkerPos[0][0] >= 0 && MarkerPos[1][0] >= 0) {
        shpOrefx->SetBounds(BitmapToScreenX(MarkerPos[0][0]), top, 1, h);
        shpOrefy->SetBounds(left, BitmapToScreenY(MarkerPos[1][0]), w, 1);
    }
    if (MarkerPos[0][1] >= 0) shpXref->SetBounds(BitmapToScreenX(MarkerPos[0][1]), top, 1, h);
    if (MarkerPos[1][2] >= 0) shpYref->SetBounds(left, BitmapToScreenY(MarkerPos[1][2]), w, 1);
}

// Starts are pixel indexes 0..W-1 and 0..H-1, ends run 1..W and 1..H, and each end must lie past
// its start. Any value left at -1 fails.
bool TfrmTracimond::IsScanAreaValid() const {
    const int W = Parameters.image.width;
    const int H = Parameters.image.height;
    const KCoordinates& m = MarkerShadow;
    return m.start_x >= 0 && m.start_x < W && m.start_y >= 0 && m.start_y < H &&
           m.end_x >= 1 && m.end_x <= W && m.end_y >= 1 && m.end_y <= H &&
           m.start_x < m.end_x && m.start_y < m.end_y;
}

bool TfrmTracimond::IsOriginValid() const { return IsOriginXValid() && IsOriginYValid(); }

// The origin must lie inside the picture and left of X1 whenever X1 is set, that is, not negative.
bool TfrmTracimond::IsOriginXValid() const {
    const KCoordinates& m = MarkerShadow;
    return m.img_origin_x >= 0 && m.img_origin_x < Parameters.image.width &&
           (m.img_ref_x < 0 || m.img_ref_x > m.img_origin_x);
}

// The origin must lie inside the picture and below Y1 whenever Y1 is set, since rows count up from
// the bottom.
bool TfrmTracimond::IsOriginYValid() const {
    const KCoordinates& m = MarkerShadow;
    return m.img_origin_y >= 0 && m.img_origin_y < Parameters.image.height &&
           (m.img_ref_y < 0 || m.img_ref_y > m.img_origin_y);
}

// X1 runs 1..W, so column 0 never qualifies, and it must lie right of a set origin. IsOriginXValid
// checks the same order from the origin's side.
bool TfrmTracimond::IsXReferenceValid() const {
    const KCoordinates& m = MarkerShadow;
    return m.img_ref_x >= 1 && m.img_ref_x <= Parameters.image.width &&
           (m.img_origin_x < 0 || m.img_origin_x < m.img_ref_x);
}

bool TfrmTracimond::IsYReferenceValid() const {
    const KCoordinates& m = MarkerShadow;
    return m.img_ref_y >= 1 && m.img_ref_y <= Parameters.image.height &&
           (m.img_origin_y < 0 || m.img_origin_y < m.img_ref_y);
}

// Returns to the no-tool state: drags and marking end, the lock opens, and the lock and remove
// buttons take glyphs 2 and 0, the unlocked and usable forms.
void TfrmTracimond::ResetMarkingTools() {
    // This is read before MarkMode is cleared, because only a down tool hides lines.
    const bool toolWasDown = MarkMode != 0;
    DraggingArea = false;
    Marking = false;
    AreaLocked = false;
    MarkMode = 0;
    btnScanLock->SetImageIndex(2);
    btnRemoveScan->SetImageIndex(0);
    btnRemoveScan->SetEnabled(true);
    for (controls::ToolButton* tool : {tlbtnMarkO.get(), tlbtnMarkX.get(), tlbtnMarkY.get()}) {
        tool->SetDown(false);
        tool->SetEnabled(true);
    }
    // The lines the tool hid come back, as when the tool is let up; the callers place the
    // rectangle.
    if (toolWasDown)
        for (controls::Shape* line : {shpOrefx.get(), shpOrefy.get(), shpXref.get(), shpYref.get()})
            line->SetVisible(LineMayShow(*line));
    StatusBar->SetSimpleText("");
}

// Copies the record's coordinates into MarkerShadow, then shows or parks each line by whether its
// mark is set. No shown line is moved here.
void TfrmTracimond::SyncMarkersFromParameters() {
    MarkerShadow = Parameters.coordinates;
    const KCoordinates& m = MarkerShadow;

    if (m.img_origin_x < 0 || m.img_origin_y < 0) {
        Park(*shpOrefx);
        Park(*shpOrefy);
    } else {
        shpOrefx->SetVisible(LineMayShow(*shpOrefx));
        shpOrefy->SetVisible(LineMayShow(*shpOrefy));
    }
    // An X1 or Y1 of 0 also counts as unset, matching the 1-based range of the reference checks.
    if (m.img_ref_x <= 0)
        Park(*shpXref);
    else
        shpXref->SetVisible(LineMayShow(*shpXref));
    if (m.img_ref_y <= 0)
        Park(*shpYref);
    else
        shpYref->SetVisible(LineMayShow(*shpYref));

    // The rectangle needs all four values set; otherwise the area is dropped.
    if (m.start_x >= 0 && m.start_y >= 0 && m.end_x >= 0 && m.end_y >= 0) {
        shpScan->SetVisible(AreaMayShow());
        AreaFree = false;
    } else {
        // A partial area is dropped in both records.
        ForgetScanArea();
        // Updating is raised around the clearing, as around other writes by code, so handlers that
        // test it stay idle.
        Updating = true;
        for (controls::Edit* edit : {dtSX0.get(), dtSY0.get(), dtSX1.get(), dtSY1.get()})
            edit->SetText("");
        Updating = false;
        AreaFree = true;
    }
    DraggingArea = false;
}
