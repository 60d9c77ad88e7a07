// The main window: every control of the form, the state the form keeps beside them, and the
// handlers of the window as a whole. The controls are built and bound in FormLayout.cpp.
#pragma once

#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

#include "Button.h"
#include "Chart.h"
#include "CheckBox.h"
#include "ComboBox.h"
#include "DesktopServices.h"
#include "Edit.h"
#include "GroupBox.h"
#include "Image.h"
#include "ImageList.h"
#include "KParameters.h"
#include "KXMLParser.h"
#include "Label.h"
#include "Memo.h"
#include "MenuItem.h"
#include "PageControl.h"
#include "Panel.h"
#include "PreviewPicture.h"
#include "Shape.h"
#include "StatusBar.h"
#include "StringGrid.h"
#include "ToolButton.h"
#include "Tracimo.h"
#include "UpDown.h"

class QFrame;
class QMenu;
class QWidget;
class TAboutBox;

// Virtual-key codes the form reacts to.
constexpr unsigned short VK_PRIOR = 33;  // PageUp
constexpr unsigned short VK_NEXT = 34;   // PageDown

// The longest texts the label and delimiter edits accept; validation holds records to them.
constexpr int MaxLabelLength = 62;
constexpr int MaxDelimiterLength = 8;

class TfrmTracimond : public QMainWindow {
public:
    // services must outlive the form.
    explicit TfrmTracimond(desktop::DesktopServices& services, QWidget* owner = nullptr);
    ~TfrmTracimond() override;
    TfrmTracimond(const TfrmTracimond&) = delete;
    TfrmTracimond& operator=(const TfrmTracimond&) = delete;

    // The About box that mnAboutClick shows; the application creates it after the form.
    void SetAboutBox(TAboutBox* box) { AboutBox = box; }

    // Window handlers.
    void ApplicationHint();
    void mnExitClick();
    void FormDestroy();
    void FormKeyDown(unsigned short& key, controls::ShiftState shift);
    std::string ReadDecimalSymbol();

    // Parameter display and adoption.
    void SetDefaultParameters(KParameters& rec);
    void AdoptParameters(const KParameters& rec);
    void ShowParameters(const KParameters& rec);

    // Info page and About box.
    void mnInfoClick();
    void mnAboutClick();

    // Picture commands.
    void mnOpenPicClick();
    void mnPasteImageClick();
    void DisableOutputCommands();

    // Scan file commands.
    void mnSaveXMLClick();
    void mnOpenDataClick();

    // Image view mapping and marker display.
    int ScreenToBitmapX(int x) const;
    int ScreenToBitmapY(int y) const;
    int BitmapToScreenX(double column) const;
    int BitmapToScreenY(double row) const;
    void FormResize();
    bool IsScanAreaValid() const;
    bool IsOriginValid() const;
    bool IsOriginXValid() const;
    bool IsOriginYValid() const;
    bool IsXReferenceValid() const;
    bool IsYReferenceValid() const;
    void ResetMarkingTools();
    void SyncMarkersFromParameters();

    // Mouse marking of the calibration points and the scan area.
    void tlbtnMarkOClick(controls::ToolButton* sender);
    void mgImageMouseDown(controls::MouseButton button, controls::ShiftState shift, int x, int y);
    void mgImageMouseMove(controls::ShiftState shift, int x, int y);
    void mgImageMouseUp(controls::MouseButton button, controls::ShiftState shift, int x, int y);
    void btnRemoveScanClick();
    void shpScanMouseUp(controls::MouseButton button, controls::ShiftState shift, int x, int y);
    void btnScanLockClick();

    // Validation with auto-fix.
    bool ValidateParameters(KParameters& rec, bool autofix, bool imageChecks);
    void btnValidateClick();

    // Scan command and the switches under the chart.
    void mnScanClick();
    void chkbxLogarithClick();
    void chkShowRealClick();
    void chkShowSdevClick();
    void chkShowSdevYClick();
    void chkShowBitmapClick();
    void chkShowCalculatedClick();

    // Parameter block and data text output.
    void BuildParameterText(std::string& text);
    void BuildDataText(std::string& text, const std::string& message);
    void mnSaveDataClick();
    void mnCopyDataClick();

    // Data table commands.
    void dtLabelXExit();
    void btnTableClearClick();
    void btnTableAllClick();
    void btnTableCopyClick();

    // Calibration and scan-area edit fields: each runs when its edit loses the focus.
    void dtX0Exit();
    void dtY0Exit();
    void dtX1Exit();
    void dtY1Exit();
    void dtSX0Exit();
    void dtSY0Exit();
    void dtSX1Exit();
    void dtSY1Exit();
    void dtRX0Exit();
    void dtRY0Exit();
    void dtRX1Exit();
    void dtRY1Exit();
    void dtMissingYExit();
    void dtMissingPYExit();

    // Recognition window controls: the arrows, the typed numbers and the colour switches.
    void pdwnScanWidthChangingEx(bool& allowChange, short newValue, controls::UpDownDirection direction);
    void pdwnThreshold_minChangingEx(bool& allowChange, short newValue, controls::UpDownDirection direction);
    void pdwnThreshold_maxChangingEx(bool& allowChange, short newValue, controls::UpDownDirection direction);
    void pdwnRedMinChangingEx(bool& allowChange, short newValue, controls::UpDownDirection direction);
    void pdwnRedMaxChangingEx(bool& allowChange, short newValue, controls::UpDownDirection direction);
    void pdwnGreenMinChangingEx(bool& allowChange, short newValue, controls::UpDownDirection direction);
    void pdwnGreenMaxChangingEx(bool& allowChange, short newValue, controls::UpDownDirection direction);
    void pdwnBlueMinChangingEx(bool& allowChange, short newValue, controls::UpDownDirection direction);
    void pdwnBlueMaxChangingEx(bool& allowChange, short newValue, controls::UpDownDirection direction);
    void dtScanWidthExit();
    void dtThresMinExit();
    void dtThresMaxExit();
    void dtRedMinExit();
    void dtRedMaxExit();
    void dtGreenMinExit();
    void dtGreenMaxExit();
    void dtBlueMinExit();
    void dtBlueMaxExit();
    void chkRedClick();
    void chkGreenClick();
    void chkBlueClick();
    void chkRGBmodeClick();

    // Option switches.
    void cmbxExecuteChange();
    void cmbxOpenImageChange();
    void cmbxDataFileChange();
    void cmbxPreviewSmallChange();
    void cmbxPreviewSheetChange();
    void chkAutoFixClick();
    void chkOutsideFLTClick();
    void chkInverseClick();
    void chkWeightedXClick();
    void chkWeightedYClick();
    void dtDelimiterChange();
    void chkClipboardClick();
    void chkScanParamsClick();
    void chkColumnsClick();
    void chkRealClick();
    void chkSdevClick();
    void chkSdevYClick();
    void chkBitmapClick();
    void cmbxPrimaryChange();
    void chkEnableMissingDataClick();
    void chkInterpolateClick();
    void chkLastValueClick();
    void pgctrlMainChange();
    void mnOptionsClick();

    // Preview and Reset.
    void btnPreviewClick();
    void btnResetClick();

    desktop::DesktopServices& Desktop() { return desktop_; }

    // ---- Components, parents before children. ----
    QMenu* File1 = nullptr;
    QMenu* Edit1 = nullptr;
    QMenu* Scan1 = nullptr;
    QMenu* Help1 = nullptr;
    std::unique_ptr<controls::MenuItem> mnOpenPic, mnOpenData, mnSaveXML, mnSaveData;
    QAction* N2 = nullptr;
    std::unique_ptr<controls::MenuItem> mnExit;
    std::unique_ptr<controls::MenuItem> mnCopyData, mnPasteImage;
    std::unique_ptr<controls::MenuItem> mnOptions, mnPreview, mnScan;
    std::unique_ptr<controls::MenuItem> mnInfo, mnAbout;

    controls::ImageList mglstBtnOn;
    controls::ImageList mglstScan;

    std::unique_ptr<controls::Panel> pnlBack;
    std::unique_ptr<controls::Panel> tlbrMain;
    std::unique_ptr<controls::ToolButton> btnOpen, btnSaveData;
    QFrame* ToolSep1 = nullptr;
    std::unique_ptr<controls::ToolButton> btnCopy, btnPaste;
    QFrame* ToolSep2 = nullptr;
    std::unique_ptr<controls::ToolButton> btnOptions, btnExecute;
    QFrame* ToolSep3 = nullptr;
    std::unique_ptr<controls::ToolButton> btnHelp;
    QFrame* bvlTop = nullptr;
    std::unique_ptr<controls::PageControl> pgctrlMain;
    controls::TabSheet* tbImage = nullptr;
    controls::TabSheet* tbOptions = nullptr;
    controls::TabSheet* tbScan = nullptr;
    controls::TabSheet* tbPreview = nullptr;
    controls::TabSheet* tbData = nullptr;
    controls::TabSheet* tbInfo = nullptr;
    std::unique_ptr<controls::StatusBar> StatusBar;
    std::unique_ptr<controls::Memo> scan;

    // Image page.
    std::unique_ptr<controls::Panel> tlbrImage;
    std::unique_ptr<controls::ToolButton> btnRemoveScan, btnScanLock;
    QFrame* tlbtnSep1 = nullptr;
    std::unique_ptr<controls::ToolButton> tlbtnMarkO, tlbtnMarkX, tlbtnMarkY;
    std::unique_ptr<controls::Panel> pnlImage;
    std::unique_ptr<controls::Image> mgImage;
    std::unique_ptr<controls::Shape> shpScan, shpXref, shpYref, shpOrefx, shpOrefy;

    // Options page: coordinates.
    std::unique_ptr<controls::Panel> Panel1;
    std::unique_ptr<controls::GroupBox> grpbxCoordinates;
    std::unique_ptr<controls::PageControl> pgctrCoordinates;
    controls::TabSheet* tbOrigin = nullptr;
    controls::TabSheet* tbXY = nullptr;
    controls::TabSheet* tbScanArea = nullptr;
    std::unique_ptr<controls::Edit> dtX0, dtY0, dtRX0, dtRY0;
    std::unique_ptr<controls::Edit> dtX1, dtY1, dtRX1, dtRY1;
    std::unique_ptr<controls::Edit> dtSX0, dtSY0, dtSX1, dtSY1;

    // Options page: program options.
    std::unique_ptr<controls::GroupBox> grpbxProgramOptions;
    std::unique_ptr<controls::ComboBox> cmbxExecute, cmbxOpenImage, cmbxDataFile;
    std::unique_ptr<controls::ComboBox> cmbxPreviewSmall, cmbxPreviewSheet;
    std::unique_ptr<controls::CheckBox> chkAutoFix, chkLeaveOptions;
    std::unique_ptr<controls::Button> btnValidate, btnPreview, btnScan, btnReset;

    // Options page: option pages and small preview.
    std::unique_ptr<controls::Panel> Panel2;
    std::unique_ptr<controls::PageControl> pgctrlOptions;
    controls::TabSheet* tbBW = nullptr;
    controls::TabSheet* tbRGB = nullptr;
    controls::TabSheet* tbOpt = nullptr;
    controls::TabSheet* tbOutput = nullptr;
    controls::TabSheet* tbDataPoints = nullptr;
    controls::TabSheet* tbImageInfo = nullptr;
    std::unique_ptr<controls::Panel> pnlBW, pnlRGB, pnlOpt, pnlOutput, pnlDataPoints, pnlImageInfo;
    std::unique_ptr<controls::Panel> pnlSmallPreview;
    std::unique_ptr<controls::Image> mgSmall;

    // Page "Scan" of the option pages.
    std::unique_ptr<controls::Edit> dtScanWidth;
    std::unique_ptr<controls::UpDown> pdwnScanWidth;
    std::unique_ptr<controls::CheckBox> chkOutsideFLT, chkInverse, chkRGBmode, chkWeightedX,
        chkWeightedY;
    QFrame* Bevel1 = nullptr;
    std::unique_ptr<controls::Edit> dtThresMin, dtThresMax;
    std::unique_ptr<controls::UpDown> pdwnThreshold_min, pdwnThreshold_max;

    // Page "RGB Scan".
    std::unique_ptr<controls::CheckBox> chkRed, chkGreen, chkBlue;
    std::unique_ptr<controls::Edit> dtRedMin, dtRedMax, dtGreenMin, dtGreenMax, dtBlueMin, dtBlueMax;
    std::unique_ptr<controls::UpDown> pdwnRedMin, pdwnRedMax, pdwnGreenMin, pdwnGreenMax,
        pdwnBlueMin, pdwnBlueMax;

    // Page "Options".
    std::unique_ptr<controls::CheckBox> chkClipboard, chkScanParams, chkColumns;
    std::unique_ptr<controls::Edit> dtDelimiter;
    std::unique_ptr<controls::CheckBox> chkReal, chkSdev, chkSdevY, chkBitmap;
    std::unique_ptr<controls::ComboBox> cmbxPrimary;

    // Page "Output".
    std::unique_ptr<controls::Edit> dtLabelX, dtLabelY, dtLabelSdev, dtLabelSdevY, dtLabelPX,
        dtLabelPY;

    // Page "Data Points".
    std::unique_ptr<controls::CheckBox> chkEnableMissingData, chkInterpolate, chkLastValue;
    std::unique_ptr<controls::Edit> dtMissingY, dtMissingPY;

    // Page "Image Info".
    std::unique_ptr<controls::Memo> mImageInfo;

    // Scan page.
    std::unique_ptr<controls::Chart> ChartXY;
    controls::PointSeries* Series1 = nullptr;
    controls::PointSeries* Series2 = nullptr;
    controls::PointSeries* Series3 = nullptr;
    controls::PointSeries* Series4 = nullptr;
    controls::PointSeries* Series5 = nullptr;
    std::unique_ptr<controls::Panel> pnlScan;
    std::unique_ptr<controls::CheckBox> chkbxLogarith, chkShowReal, chkShowCalculated,
        chkShowSdev, chkShowSdevY, chkShowBitmap;

    // Preview page.
    std::unique_ptr<controls::Panel> pnlPreview;
    std::unique_ptr<controls::Image> mgPreview;

    // Data page.
    std::unique_ptr<controls::Panel> pnlDataLeft;
    std::unique_ptr<controls::StringGrid> grid;
    std::unique_ptr<controls::GroupBox> grpbxTable;
    std::unique_ptr<controls::Button> btnTableClear, btnTableAll, btnTableCopy;

    // Info page.
    std::unique_ptr<controls::Memo> mInfo;

    // Unnamed labels and headings, kept alive with the form.
    std::vector<std::unique_ptr<controls::Control>> staticControls_;

    // Dialogs: what each one is handed when it runs.
    desktop::FileDialogOptions OpenPictureDialog;
    desktop::FileDialogOptions OpenXMLdata;
    desktop::FileDialogOptions dlgSaveScan;
    desktop::FileDialogOptions dlgSaveData;

    // ---- Own fields. ----
    std::string VersionText;
    int DragStartX = 0;
    int DragEndX = 0;
    int DragStartY = 0;
    int DragEndY = 0;
    int MouseX = -1;
    int MouseY = -1;
    bool DraggingArea = false;
    unsigned char MarkMode = 0;  // 0 scan area, 1 origin, 2 X1 reference, 3 Y1 reference
    bool Marking = false;
    bool AreaFree = true;
    bool AreaLocked = false;
    double AreaX0 = -1.0;
    double AreaX1 = -1.0;
    double AreaY0 = -1.0;
    double AreaY1 = -1.0;
    double MarkerPos[2][3] = {{-1.0, -1.0, -1.0}, {-1.0, -1.0, -1.0}};  // [column|row][marker]
    bool ImageShown = false;
    bool CursorHidden = false;
    std::unique_ptr<Tracimond> Engine;
    bool HasEngine = false;
    bool AskFileName = true;
    bool FromClipboard = false;
    bool Updating = false;
    bool UpDownBusy = false;
    std::string ValidationLog;
    int RgbWindowPositions[6] = {0, 255, 0, 255, 0, 255};
    KParameters Parameters;
    KParameters FileParameters;
    KCoordinates MarkerShadow;
    bool ValidationPassed = false;
    std::string DecimalSymbol;
    int DataRowCount = 0;
    std::string ParameterText;
    KParameters ScanParameters;
    KXMLParser Parser;
    PreviewBuffers PreviewPool;  // the buffers the previews are rendered into

    TAboutBox* AboutBox = nullptr;

private:
    // FormLayout.cpp: creates every control with its resource values and binds the handlers.
    void CreateComponents();
    void CreateMenus();
    void CreateMainToolBar();
    void CreateImagePage();
    void CreateOptionsPage();
    void CreateCoordinatesGroup(QWidget* strip);
    void CreateProgramOptionsGroup(QWidget* strip);
    void CreateScanOptionPage();
    void CreateRgbOptionPage();
    void CreateOutputOptionPage();
    void CreateLabelsOptionPage();
    void CreateDataPointsOptionPage();
    void CreateImageInfoOptionPage();
    void CreateChartPage();
    void CreatePreviewPage();
    void CreateDataPage();
    void CreateInfoPage();
    void CreateDialogs();
    void BindHandlers();

    // FormLifeCycle.cpp: the key preview.
    void InstallKeyPreview();

    // PictureCommands.cpp: the steps of a taken and of a refused picture.
    void TakePicture(const std::string& name, bool hadMarks, bool autofix);
    void SetPictureAside();

    // ImageView.cpp: a parked shape is hidden and has no size, so it shows and covers nothing.
    static void Park(controls::Shape& shape);
    // Marker shapes show only over a shown picture; while a marking tool is down only its own
    // lines, and never the rectangle, which would take the presses meant for the picture.
    bool LineMayShow(const controls::Shape& line) const;
    bool AreaMayShow() const;

    // Marking.cpp: the steps of a placement, a rectangle drag and their commits.
    void TrackMarker();
    void CommitPoint();
    void CommitArea();
    void RemoveScanArea();
    void ForgetScanArea();
    void HidePointer();
    void RestorePointer();
    bool PictureSizeKnown();
    std::string PixelColourText(int column, int rowFromTop) const;

    // ScanCommand.cpp: the steps of a scan after the engine has run.
    void SelectScanPage();
    void SetShowBoxes();
    void FillResults(int n);

    // DataText.cpp: hands a text to the clipboard; a clipboard that refuses it is reported
    // and the command goes on. A text headed by ParameterText names the scan's picture file,
    // which the clipboard gets as the system spells file names.
    void PutOnClipboard(const std::string& text, bool headedByParameterText);

    // CalibrationFields.cpp: the four patterns of the typed coordinates.
    void TakeCalibrationPixel(controls::Edit& edit, int KCoordinates::*field, bool reference);
    void TakeScanCorner(controls::Edit& edit, int KCoordinates::*field);
    void TakeRealValue(controls::Edit& edit, double& field, double* markerCopy, bool clearsStatus);

    // RecognitionWindows.cpp: one side of a min/max window, its partner and its colour box.
    struct WindowSide;
    WindowSide Side(int which);
    void WindowArrow(const WindowSide& side, short newValue);
    void WindowExit(const WindowSide& side);
    void ColourBoxClick(int colour);

    desktop::DesktopServices& desktop_;
    QObject* keyPreview_ = nullptr;
};

// A record whose every text is empty and every number 0, as the form's zero-filled memory
// gives its spare records.
KParameters ZeroParameters();
