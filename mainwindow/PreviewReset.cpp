// Preview: the scan area as the recognition windows see it, in the small preview, on the
// Preview sheet or in both. Reset: calibration, scan area, marking tools and every parameter
// but the picture's description back to their defaults.
#include <memory>
#include <optional>

#include "PreviewPicture.h"
#include "uTracimond2.h"

namespace {

// One render per filter mode, shared by the targets that show the same mode.
struct ModeRender {
    bool tried = false;
    std::optional<picture::Picture> picture;  // nothing when the engine refused
};

}  // namespace

void TfrmTracimond::btnPreviewClick() {
    if (!HasEngine || !Engine) {
        desktop_.MessageBox("Unable to generate a preview without an image.", "Preview Error",
                            desktop::MB_ICONWARNING);
        return;
    }
    btnValidateClick();
    if (!ValidationPassed) return;
    Engine->SetParameters(Parameters);

    struct Target {
        int option;  // 0 none, 1 black and white, 2 grey, 3 colour
        controls::Image* image;
    };
    const Target targets[] = {{Parameters.program.option_window, mgSmall.get()},
                              {Parameters.program.option_sheet, mgPreview.get()}};
    ModeRender renders[3];
    bool drawn = false;
    bool refused = false;
    for (const Target& target : targets) {
        if (target.option <= 0 || target.option > 3) {
            target.image->SetVisible(false);
            continue;
        }
        ModeRender& render = renders[target.option - 1];
        if (!render.tried) {
            render.tried = true;
            const KCoordinates& area = Parameters.coordinates;
            std::unique_ptr<PreviewBuffer> buffer =
                PreviewPool.Take(area.end_x - area.start_x + 1, area.end_y - area.start_y + 1);
            if (Engine->FilterImage(*buffer, target.option - 1)) render.picture = PreviewPool.Show(std::move(buffer));
        }
        // A refused render leaves the image with its picture and visibility: it shows only
        // what this preview drew or what an earlier one did.
        if (!render.picture) {
            refused = true;
            continue;
        }
        target.image->SetPicture(*render.picture);
        target.image->SetVisible(true);
        drawn = true;
    }
    if (drawn)
        StatusBar->SetSimpleText("Preview done");
    else if (refused)
        StatusBar->SetSimpleText("Unable to draw the preview");
}

void TfrmTracimond::btnResetClick() {
    DraggingArea = false;
    AreaFree = true;
    AreaLocked = false;
    AreaX0 = AreaX1 = AreaY0 = AreaY1 = -1.0;
    for (auto& axis : MarkerPos)
        for (double& position : axis) position = -1.0;
    MouseX = MouseY = -1;
    MarkMode = 0;
    Marking = false;

    for (controls::Shape* shape : {shpOrefx.get(), shpOrefy.get(), shpXref.get(), shpYref.get(), shpScan.get()})
        shape->SetBoundsRect(controls::Rect{-1, -1, -1, -1});
    pgctrCoordinates->SetActivePageIndex(0);
    pgctrlOptions->SetActivePageIndex(0);

    for (controls::ToolButton* tool : {btnRemoveScan.get(), btnScanLock.get(), tlbtnMarkO.get(),
                                       tlbtnMarkX.get(), tlbtnMarkY.get()})
        tool->SetEnabled(true);
    btnRemoveScan->SetImageIndex(0);
    btnScanLock->SetImageIndex(2);
    for (controls::ToolButton* tool : {tlbtnMarkO.get(), tlbtnMarkX.get(), tlbtnMarkY.get()})
        tool->SetDown(false);

    SetDefaultParameters(Parameters);
    ShowParameters(Parameters);
    chkLeaveOptions->SetChecked(true);
}
