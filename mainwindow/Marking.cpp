// Marking with the mouse: the three calibration points with their tools, and the scan area
// drawn as a rectangle when no tool is down. A press starts, moves follow and the release
// commits into the marker copy, the working record, the edits and the engine.
#include <algorithm>
#include <cmath>

#include "NumberText.h"
#include "uTracimond2.h"

namespace {

// The edit text of a pixel coordinate.
std::string Px(int value) { return IntToStr(value); }

// Mouse positions become bitmap pixels by truncation toward zero.
int Trunc(double value) { return static_cast<int>(std::trunc(value)); }

constexpr const char* kNoPictureSize = "Marks cannot be set: not enough memory for the image";

}  // namespace

std::string TfrmTracimond::PixelColourText(int column, int rowFromTop) const {
    const std::uint32_t colour = mgImage->Picture().Pixel(column, rowFromTop);
    return "  RGB: (" + Px(colour & 0xFF) + " , " + Px((colour >> 8) & 0xFF) + " , " +
           Px((colour >> 16) & 0xFF) + ")";
}

// The pointer hides once per press, however many buttons go down before the release, so
// that the release that shows it again always balances the hide.
void TfrmTracimond::HidePointer() {
    if (CursorHidden) return;
    desktop_.HideCursor();
    CursorHidden = true;
}

void TfrmTracimond::RestorePointer() {
    if (!CursorHidden) return;
    desktop_.ShowCursor();
    CursorHidden = false;
}

void TfrmTracimond::tlbtnMarkOClick(controls::ToolButton* sender) {
    controls::ToolButton* tools[3] = {tlbtnMarkO.get(), tlbtnMarkX.get(), tlbtnMarkY.get()};
    unsigned char mode = 0;
    for (unsigned char i = 0; i < 3; ++i)
        if (tools[i] == sender) mode = i + 1;
    if (mode == 0) return;

    controls::Shape* lines[4] = {shpOrefx.get(), shpOrefy.get(), shpXref.get(), shpYref.get()};
    if (sender->Down()) {
        for (controls::ToolButton* tool : tools)
            if (tool != sender) tool->SetEnabled(false);
        MarkMode = mode;
        for (controls::Shape* line : lines) line->SetVisible(LineMayShow(*line));
        shpScan->SetVisible(false);
    } else {
        MarkMode = 0;
        for (controls::ToolButton* tool : tools) tool->SetEnabled(true);
        // While the tool was down the window may have changed size or an area may have been
        // typed: the rectangle is placed from the marks before it shows again.
        FormResize();
        for (controls::Shape* line : lines) line->SetVisible(LineMayShow(*line));
    }
}

// Marks are kept inside the picture size of the working record. An engine that found no
// memory for the picture records none, though the picture shows; then nothing is marked and
// the status line says why.
bool TfrmTracimond::PictureSizeKnown() {
    if (Parameters.image.width > 1 && Parameters.image.height > 1) return true;
    StatusBar->SetSimpleText(kNoPictureSize);
    return false;
}

void TfrmTracimond::mgImageMouseDown(controls::MouseButton button, controls::ShiftState, int x, int y) {
    if (!ImageShown || button == controls::MouseButton::Right) return;
    if (MarkMode == 0) {
        if (AreaLocked || !AreaFree || !PictureSizeKnown()) return;
        DragStartX = x + mgImage->Left();
        DragStartY = y + mgImage->Top();
        DraggingArea = true;
        shpScan->SetVisible(true);
        HidePointer();
        return;
    }
    if (!PictureSizeKnown()) return;
    MouseX = x + mgImage->Left();
    MouseY = y + mgImage->Top();
    HidePointer();
    TrackMarker();
    Marking = true;
}

void TfrmTracimond::TrackMarker() {
    const int W = Parameters.image.width;
    const int H = Parameters.image.height;
    int bx = ScreenToBitmapX(MouseX);
    int by = ScreenToBitmapY(MouseY);
    const int left = mgImage->Left();
    const int top = mgImage->Top();
    const int w = mgImage->Width();
    const int h = mgImage->Height();

    std::string text;
    switch (MarkMode) {
    case 1:
        if (bx >= W - 1) bx = W - 2;
        if (by >= H - 1) by = H - 2;
        shpOrefx->SetBounds(BitmapToScreenX(bx), top, 1, h);
        shpOrefy->SetBounds(left, BitmapToScreenY(by), w, 1);
        text = "Origin: (" + Px(bx) + " , " + Px(by) + ")" + PixelColourText(bx, H - 1 - by);
        break;
    case 2:
        if (bx <= 0) bx = 1;
        if (bx >= W) bx = W - 1;
        shpXref->SetBounds(BitmapToScreenX(bx), top, 1, h);
        text = "X1=" + Px(bx);
        break;
    case 3:
        if (by <= 0) by = 1;
        if (by >= H) by = H - 1;
        shpYref->SetBounds(left, BitmapToScreenY(by), w, 1);
        text = "Y1=" + Px(by);
        break;
    default:
        return;
    }
    MarkerPos[0][MarkMode - 1] = bx;
    MarkerPos[1][MarkMode - 1] = by;
    StatusBar->SetSimpleText(text);
}

void TfrmTracimond::mgImageMouseMove(controls::ShiftState, int x, int y) {
    // The mouse is captured during a press, so the pointer may lie outside the picture.
    x = std::clamp(x, 0, mgImage->Width());
    y = std::clamp(y, 0, mgImage->Height());
    if (Marking) {
        MouseX = x + mgImage->Left();
        MouseY = y + mgImage->Top();
        TrackMarker();
    } else if (DraggingArea && !AreaLocked) {
        DragEndX = x + mgImage->Left();
        DragEndY = y + mgImage->Top();
        const int x0 = std::min(DragStartX, DragEndX);
        const int x1 = std::max(DragStartX, DragEndX);
        const int y0 = std::min(DragStartY, DragEndY);
        const int y1 = std::max(DragStartY, DragEndY);
        shpScan->SetBounds(x0, y0, x1 - x0, y1 - y0);
        const int lastColumn = Parameters.image.width - 1;
        const int lastRow = Parameters.image.height - 1;
        const int c0 = std::min(ScreenToBitmapX(x0), lastColumn);
        const int r0 = std::min(ScreenToBitmapY(y1), lastRow);
        const int c1 = std::min(ScreenToBitmapX(x1), lastColumn);
        const int r1 = std::min(ScreenToBitmapY(y0), lastRow);
        StatusBar->SetSimpleText("(" + Px(c0) + "," + Px(r0) + ")-(" + Px(c1) + "," + Px(r1) + ")");
    }
}

void TfrmTracimond::mgImageMouseUp(controls::MouseButton button, controls::ShiftState, int, int) {
    if (button == controls::MouseButton::Right) return;
    RestorePointer();
    if (Marking)
        CommitPoint();
    else if (DraggingArea && !AreaLocked)
        CommitArea();
}

void TfrmTracimond::CommitPoint() {
    Marking = false;
    Updating = true;
    const int W = Parameters.image.width;
    const int H = Parameters.image.height;
    KCoordinates& m = MarkerShadow;
    KCoordinates& p = Parameters.coordinates;
    std::string text;

    if (MarkMode == 1) {
        int bx = Trunc(MarkerPos[0][0]);
        int by = Trunc(MarkerPos[1][0]);
        if (bx >= W - 1) bx = W - 2;
        if (by >= H - 1) by = H - 2;
        m.img_origin_x = bx;
        m.img_origin_y = by;
        dtX0->SetText(Px(bx));
        dtY0->SetText(Px(by));
        text = "Origin set to: (" + Px(bx) + " , " + Px(by) + ")" +
               PixelColourText(bx, mgImage->Picture().Height() - 1 - by);
        m.img_ref_x = p.img_ref_x;
        m.img_ref_y = p.img_ref_y;
        if (!IsXReferenceValid() && m.img_ref_x >= 0) {
            p.img_ref_x = m.img_ref_x = -1;
            dtX1->SetText("");
            Park(*shpXref);
            text += ", X1 removed";
        }
        if (!IsYReferenceValid() && m.img_ref_y >= 0) {
            p.img_ref_y = m.img_ref_y = -1;
            dtY1->SetText("");
            Park(*shpYref);
            text += ", Y1 removed";
        }
    } else if (MarkMode == 2) {
        int bx = Trunc(MarkerPos[0][1]);
        if (bx == 0) bx = 1;
        m.img_ref_x = bx;
        dtX1->SetText(Px(bx));
        text = "X1 set to: " + Px(bx);
        m.img_origin_x = p.img_origin_x;
        m.img_origin_y = p.img_origin_y;
        m.img_ref_y = p.img_ref_y;
        if (!IsOriginXValid() && m.img_origin_x >= 0) {
            p.img_origin_x = m.img_origin_x = -1;
            dtX0->SetText("");
            Park(*shpOrefx);
            Park(*shpOrefy);
            text += ", X0 removed";
        }
    } else if (MarkMode == 3) {
        int by = Trunc(MarkerPos[1][2]);
        if (by == 0) by = 1;
        m.img_ref_y = by;
        text = "Y1 set to: " + Px(by);
        dtY1->SetText(Px(by));
        m.img_origin_x = p.img_origin_x;
        m.img_origin_y = p.img_origin_y;
        m.img_ref_x = p.img_ref_x;
        if (!IsOriginYValid() && m.img_origin_y >= 0) {
            p.img_origin_y = m.img_origin_y = -1;
            dtY0->SetText("");
            Park(*shpOrefx);
            Park(*shpOrefy);
            text += ", Y0 removed";
        }
    }
    Updating = false;

    Parameters.coordinates = MarkerShadow;
    if (HasEngine && Engine) Engine->SetCoordinates(MarkerShadow);
    StatusBar->SetSimpleText(text);
    FormResize();
}

void TfrmTracimond::CommitArea() {
    if (shpScan->Width() != 0 && shpScan->Height() != 0) {
        const double lastColumn = Parameters.image.width - 1;
        const double lastRow = Parameters.image.height - 1;
        AreaX0 = std::min<double>(ScreenToBitmapX(DragStartX), lastColumn);
        AreaX1 = std::min<double>(ScreenToBitmapX(DragEndX), lastColumn);
        AreaY0 = std::min<double>(ScreenToBitmapY(DragStartY), lastRow);
        AreaY1 = std::min<double>(ScreenToBitmapY(DragEndY), lastRow);

        KCoordinates& m = MarkerShadow;
        m.start_x = Trunc(AreaX0);
        m.start_y = Trunc(AreaY0);
        m.end_x = Trunc(AreaX1);
        m.end_y = Trunc(AreaY1);
        if (m.start_x > m.end_x) std::swap(m.start_x, m.end_x);
        if (m.start_y > m.end_y) std::swap(m.start_y, m.end_y);  // start_y is the bottom row

        Updating = true;
        dtSX0->SetText(Px(m.start_x));
        dtSY0->SetText(Px(m.start_y));
        dtSX1->SetText(Px(m.end_x));
        dtSY1->SetText(Px(m.end_y));
        Updating = false;

        Parameters.coordinates = MarkerShadow;
        if (HasEngine && Engine) Engine->SetCoordinates(MarkerShadow);
        StatusBar->SetSimpleText("Scan area: (" + Px(m.start_x) + "," + Px(m.start_y) + ")-(" +
                                 Px(m.end_x) + "," + Px(m.end_y) + ")");
        DraggingArea = false;
        AreaFree = false;
        FormResize();
        return;
    }

    // A click, or a drag along one line: no area.
    ForgetScanArea();
    if (HasEngine && Engine) Engine->SetCoordinates(MarkerShadow);
    Updating = true;
    for (controls::Edit* edit : {dtSX0.get(), dtSY0.get(), dtSX1.get(), dtSY1.get()}) edit->SetText("");
    Updating = false;
    AreaFree = true;
    DraggingArea = false;
}

// The rectangle, its mirror and the four area values of both records; nothing else.
void TfrmTracimond::ForgetScanArea() {
    Park(*shpScan);
    AreaX0 = AreaX1 = AreaY0 = AreaY1 = -1.0;
    MarkerShadow.start_x = MarkerShadow.start_y = MarkerShadow.end_x = MarkerShadow.end_y = -1;
    KCoordinates& p = Parameters.coordinates;
    p.start_x = p.start_y = p.end_x = p.end_y = -1;
}

void TfrmTracimond::RemoveScanArea() {
    if (AreaLocked) return;
    AreaFree = true;
    DraggingArea = false;
    ForgetScanArea();
    for (controls::Edit* edit : {dtSX0.get(), dtSY0.get(), dtSX1.get(), dtSY1.get()}) edit->SetText("");
    // The button works without a picture as well.
    if (HasEngine && Engine) Engine->SetCoordinates(MarkerShadow);
}

void TfrmTracimond::btnRemoveScanClick() { RemoveScanArea(); }

void TfrmTracimond::shpScanMouseUp(controls::MouseButton button, controls::ShiftState, int, int) {
    // Only the rectangle on show is the user's to remove.
    if (button == controls::MouseButton::Right && AreaMayShow() && shpScan->Visible()) RemoveScanArea();
}

void TfrmTracimond::btnScanLockClick() {
    const int d = AreaLocked ? -1 : +1;
    btnScanLock->SetImageIndex(btnScanLock->ImageIndex() + d);
    btnRemoveScan->SetImageIndex(btnRemoveScan->ImageIndex() + d);
    AreaLocked = !AreaLocked;
    btnRemoveScan->SetEnabled(!btnRemoveScan->Enabled());
}
