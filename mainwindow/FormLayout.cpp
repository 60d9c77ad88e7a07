// The form's layout: every control with its caption, hint, start value and enabled state, and
// the one place where controls are bound to the form's handlers (BindHandlers at the end).
// Pixel sizes follow the window's design where they shape it; the rest is left to Qt layouts.
#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtCharts/QChartView>
#include <utility>

#include "ClipLayout.h"
#include "FormFonts.h"
#include "Glyphs.h"
#include "UserGuideText.h"
#include "uTracimond2.h"

using namespace controls;

namespace {

// Colours of the form, as 0xRRGGBB.
constexpr unsigned clBtnFace = 0xF0F0F0;
// The fills by page: cl3DLight behind the Scan options, clAqua behind the RGB options, clMedGray
// behind the picture and both preview panels, and clBtnFace behind the window and the other option
// pages.
constexpr unsigned cl3DLight = 0xE3E3E3;
constexpr unsigned clAqua = 0x00FFFF;
constexpr unsigned clMedGray = 0xA0A0A4;
constexpr unsigned clInfoBk = 0xFFFFE1;
constexpr unsigned clRed = 0xFF0000;
constexpr unsigned clGreen = 0x008000;
constexpr unsigned clBlue = 0x0000FF;
constexpr unsigned clYellow = 0xFFFF00;
constexpr unsigned clGray = 0x808080;
constexpr unsigned clSilver = 0xC0C0C0;
constexpr unsigned clBlack = 0x000000;

// QString::arg with field width 6, base 16 and fill '0' pads to six digits, so clGreen 0x008000
// gives "#008000" rather than a short "#8000".
QString CssColor(unsigned rgb) { return QString("#%1").arg(rgb, 6, 16, QChar('0')); }

// Creates a vertical layout owned by parent and installs it on parent, with the same margin on all
// four sides; the defaults give a flush column with no gaps. A widget takes only one such layout,
// so each parent is passed here, or to Row, once.
QVBoxLayout* Column(QWidget* parent, int margin = 0, int spacing = 0) {
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    return layout;
}

// The horizontal twin of Column, with the same margin and spacing rules and the same
// one-layout-per-parent limit.
QHBoxLayout* Row(QWidget* parent, int margin = 0, int spacing = 0) {
    auto* layout = new QHBoxLayout(parent);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    return layout;
}

// A sunken line, horizontal or vertical by shape; callers set its length or thickness through
// their layout or, as ToolSeparator does, by hand.
QFrame* Separator(QWidget* parent, QFrame::Shape shape) {
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// An 8-pixel gap between groups of tool buttons, with a thin line in the middle.
QFrame* ToolSeparator(QWidget* parent) {
    auto* gap = new QFrame(parent);
    gap->setFixedSize(8, 22);
    auto* line = Separator(gap, QFrame::VLine);
    // Placed by hand inside the gap: x 3 plus width 2 leaves 3 pixels on each side of the 8, and y
    // 2 plus height 18 leaves 2 above and below in the 22 that match the tool buttons.
    line->setGeometry(3, 2, 2, 18);
    return gap;
}

// Flat until hovered, with 16-pixel glyphs in a fixed 27 by 22 button; with a row margin of 1 the
// 22 fills a 24-pixel bar exactly (1 + 22 + 1), which is why both tool bars are fixed at 24.
void StyleToolButton(ToolButton& button) {
    button.QtButton()->setAutoRaise(true);
    button.QtButton()->setIconSize(QSize(16, 16));
    button.QtButton()->setFixedSize(27, 22);
}

// Builds one style sheet and sets it on this box only, replacing any earlier one, so colour and
// weight must be given in the same call; clBlack without bold gives "QCheckBox { color: #000000;
// }".
void SetCheckBoxColor(CheckBox& box, unsigned rgb, bool bold) {
    QString css = "QCheckBox { color: " + CssColor(rgb) + ";";
    if (bold) css += " font-weight: bold;";
    box.QtCheckBox()->setStyleSheet(css + " }");
}

// A lowered panel that fills a page, with a column layout for its rows.
Panel* FillPage(std::unique_ptr<Panel>& panel, TabSheet* page, unsigned colour) {
    // The panel is owned by the caller's member, so it outlives this call; the page gets a column
    // with a 2-pixel margin as its only layout, and the raw pointer is returned for PageRows to
    // fill.
    panel = std::make_unique<Panel>(page->Widget(), "");
    panel->SetLowered(true);
    panel->SetColor(colour);
    Column(page->Widget(), 2)->addWidget(panel->Widget());
    return panel.get();
}

}  // namespace

// Builds the whole window in a fixed order: the glyph lists before any tool button that indexes
// into them, the menus, the back panel with the main tool bar and page control, the status bar and
// the hidden memo, then each page's contents, which need the tab sheets added here, then the
// dialogs, and BindHandlers last because it reaches every control made before it.
void TfrmTracimond::CreateComponents() {
    setFont(FormFont(8));
    setWindowTitle("Tracimond 2");
    setWindowIcon(WindowIcon());
    AddMainToolBarGlyphs(mglstBtnOn);
    AddImageToolBarGlyphs(mglstScan);

    CreateMenus();

    // The window may be made smaller than its contents need; it then cuts them off.
    auto* client = new QWidget(this);
    // pnlBack is the client area's one child panel; every other control of the body hangs below
    // it.
    setCentralWidget(client);
    pnlBack = std::make_unique<Panel>(client, "");
    pnlBack->SetColor(clBtnFace);
    (new ClipLayout(client))->addWidget(pnlBack->Widget());
    // Top to bottom: the main tool bar, a 3-pixel line, and the page control, which alone gets
    // stretch 1 and so takes all the height the other two leave.
    auto* back = Column(pnlBack->Widget());
    CreateMainToolBar();
    back->addWidget(tlbrMain->Widget());
    bvlTop = Separator(pnlBack->Widget(), QFrame::HLine);
    bvlTop->setFixedHeight(3);
    back->addWidget(bvlTop);

    pgctrlMain = std::make_unique<PageControl>(pnlBack->Widget());
    pgctrlMain->SetHotTrack(true);
    back->addWidget(pgctrlMain->Widget(), 1);
    // Tabs appear in the order they are added; each tb pointer is the sheet that its Create call
    // below fills.
    tbImage = pgctrlMain->AddPage("Image");
    tbOptions = pgctrlMain->AddPage("Options");
    tbScan = pgctrlMain->AddPage("Scan");
    tbPreview = pgctrlMain->AddPage("Preview");
    tbData = pgctrlMain->AddPage("Data");
    tbInfo = pgctrlMain->AddPage("Info");

    // Fixed at 19 pixels and without a size grip.
    StatusBar = std::make_unique<controls::StatusBar>(this);
    StatusBar->QtStatusBar()->setFixedHeight(19);
    StatusBar->QtStatusBar()->setSizeGripEnabled(false);
    setStatusBar(StatusBar->QtStatusBar());

    // The text buffer through which scan files are read; never shown.
    scan = std::make_unique<Memo>(this);
    scan->SetVisible(false);

    CreateImagePage();
    CreateOptionsPage();
    CreateChartPage();
    CreatePreviewPage();
    CreateDataPage();
    CreateInfoPage();
    CreateDialogs();
    BindHandlers();
}

// The bar and each of its drop-downs are given the 8-point form font separately.
void TfrmTracimond::CreateMenus() {
    QMenuBar* mnMenu = menuBar();
    mnMenu->setFont(FormFont(8));
    File1 = mnMenu->addMenu("&File");
    Edit1 = mnMenu->addMenu("&Edit");
    Scan1 = mnMenu->addMenu("&Scan");
    Help1 = mnMenu->addMenu("&Help");
    for (QMenu* menu : {File1, Edit1, Scan1, Help1}) menu->setFont(FormFont(8));

    // Items appear in each menu in the order they are made; the & marks the access key, and the
    // letters within one menu differ, as "&Open Image..." and "O&pen Scan..." do.
    mnOpenPic = std::make_unique<MenuItem>(File1, "&Open Image...");
    mnOpenData = std::make_unique<MenuItem>(File1, "O&pen Scan...");
    mnSaveXML = std::make_unique<MenuItem>(File1, "&Save Scan...");
    mnSaveData = std::make_unique<MenuItem>(File1, "Save &Data...");
    // N2 keeps the separator between the file commands and Exit.
    N2 = File1->addSeparator();
    mnExit = std::make_unique<MenuItem>(File1, "E&xit");
    mnCopyData = std::make_unique<MenuItem>(Edit1, "&Copy Data");
    mnPasteImage = std::make_unique<MenuItem>(Edit1, "&Paste Image");
    mnOptions = std::make_unique<MenuItem>(Scan1, "&Options...");
    mnPreview = std::make_unique<MenuItem>(Scan1, "Pr&eview");
    mnScan = std::make_unique<MenuItem>(Scan1, "&Scan");
    mnInfo = std::make_unique<MenuItem>(Help1, "Tracimond &Info");
    mnAbout = std::make_unique<MenuItem>(Help1, "&About");

    // The output commands wait for a scan.
    mnSaveXML->SetEnabled(false);
    mnSaveData->SetEnabled(false);
    mnCopyData->SetEnabled(false);
}

void TfrmTracimond::CreateMainToolBar() {
    tlbrMain = std::make_unique<Panel>(pnlBack->Widget(), "");
    tlbrMain->Widget()->setFixedHeight(24);
    // The buttons keep their places in a narrow window: the bar cuts them off at its end.
    QWidget* bar = ClipLayout::AddContent(tlbrMain->Widget());
    auto* row = Row(bar, 1);

    // Makes one button from the glyph at index glyph of mglstBtnOn, styles it and appends it to
    // the row, so buttons and separators sit left to right in call order.
    auto button = [&](std::unique_ptr<ToolButton>& b, int glyph, const char* hint, bool enabled) {
        b = std::make_unique<ToolButton>(bar, &mglstBtnOn, glyph);
        StyleToolButton(*b);
        b->SetHint(hint);
        b->SetEnabled(enabled);
        row->addWidget(b->Widget());
    };
    button(btnOpen, 0, "Open a bitmap graph file", true);
    // Save Data and Copy start disabled, like their menu items; the other main buttons are usable
    // at once.
    button(btnSaveData, 1, "Save scan data to a file", false);
    ToolSep1 = ToolSeparator(bar);
    row->addWidget(ToolSep1);
    button(btnCopy, 2, "Copy scan data to the clipboard", false);
    button(btnPaste, 3, "Paste a bitmap graph from clipboard", true);
    ToolSep2 = ToolSeparator(bar);
    row->addWidget(ToolSep2);
    button(btnOptions, 4, "Scan parameters", true);
    button(btnExecute, 5, "Scan", true);
    ToolSep3 = ToolSeparator(bar);
    row->addWidget(ToolSep3);
    button(btnHelp, 6, "Info", true);
    // The stretch after the last button keeps the group packed at the left when the bar is wider
    // than the buttons.
    row->addStretch(1);
}

void TfrmTracimond::CreateImagePage() {
    QWidget* page = tbImage->Widget();
    auto* column = Column(page);

    pnlImage = std::make_unique<Panel>(page, "Image not loaded");
    pnlImage->SetLowered(true);
    pnlImage->SetColor(clMedGray);
    column->addWidget(pnlImage->Widget(), 1);

    // The picture fills the panel inside its bevel; the shapes lie over it, placed by hand.
    mgImage = std::make_unique<Image>(pnlImage->Widget());
    mgImage->SetCrossCursor(true);
    Column(pnlImage->Widget(), 1)->addWidget(mgImage->Widget());
    // shpScan is dotted, inverts what lies under it and is the only shape that takes the mouse,
    // which BindHandlers routes to shpScanMouseUp.
    shpScan = std::make_unique<Shape>(pnlImage->Widget());
    shpScan->SetPenDotted(true);
    shpScan->SetInverting(true);
    shpScan->SetReceivesMouse(true);
    // The X and Y reference lines are drawn in red dots, the two origin lines below in blue.
    shpXref = std::make_unique<Shape>(pnlImage->Widget());
    shpYref = std::make_unique<Shape>(pnlImage->Widget());
    for (Shape* line : {shpXref.get(), shpYref.get()}) {
        line->SetPenColor(clRed);
        line->SetPenDotted(true);
    }
    shpOrefx = std::make_unique<Shape>(pnlImage->Widget());
    shpOrefy = std::make_unique<Shape>(pnlImage->Widget());
    for (Shape* line : {shpOrefx.get(), shpOrefy.get()}) {
        line->SetPenColor(clBlue);
        line->SetPenDotted(true);
    }
    // All five shapes start hidden; they are in no layout, so their places are set by hand through
    // the resize bindings in BindHandlers.
    for (Shape* shape : {shpScan.get(), shpXref.get(), shpYref.get(), shpOrefx.get(), shpOrefy.get()})
        shape->SetVisible(false);

    column->addWidget(Separator(page, QFrame::HLine));
    tlbrImage = std::make_unique<Panel>(page, "");
    tlbrImage->Widget()->setFixedHeight(24);
    column->addWidget(tlbrImage->Widget());
    // Cut off at the bar's end rather than holding the picture panel wider than the window.
    QWidget* bar = ClipLayout::AddContent(tlbrImage->Widget());
    auto* row = Row(bar, 1);
    // Like the main bar's helper but with a style and without an enabled flag, so every image tool
    // starts enabled; glyphs come from mglstScan.
    auto button = [&](std::unique_ptr<ToolButton>& b, int glyph, const char* hint, ToolButtonStyle style) {
        b = std::make_unique<ToolButton>(bar, &mglstScan, glyph, style);
        StyleToolButton(*b);
        b->SetHint(hint);
        row->addWidget(b->Widget());
    };
    button(btnRemoveScan, 0, "Remove scan area", ToolButtonStyle::Push);
    button(btnScanLock, 2, "Lock or unlock scan area", ToolButtonStyle::Push);
    tlbtnSep1 = ToolSeparator(bar);
    row->addWidget(tlbtnSep1);
    // The three marking tools are check buttons and share one click handler, which is given the
    // tool that was clicked.
    button(tlbtnMarkO, 4, "Mark origin reference", ToolButtonStyle::Check);
    button(tlbtnMarkX, 6, "Mark X1 reference", ToolButtonStyle::Check);
    button(tlbtnMarkY, 8, "Mark Y1 reference", ToolButtonStyle::Check);
    row->addStretch(1);
}

void TfrmTracimond::CreateOptionsPage() {
    QWidget* page = tbOptions->Widget();
    auto* column = Column(page);

    Panel1 = std::make_unique<Panel>(page, "");
    // A fixed 161-pixel strip for the two groups; the lower part of the page takes the rest of the
    // height.
    Panel1->Widget()->setFixedHeight(161);
    column->addWidget(Panel1->Widget());
    // The two groups are cut off at the window's edge when it is narrower than they need;
    // the row below still follows the window, so the small preview fills what is left.
    QWidget* groups = ClipLayout::AddContent(Panel1->Widget());
    auto* strip = Row(groups, 2, 4);
    CreateCoordinatesGroup(groups);
    strip->addWidget(grpbxCoordinates->Widget());
    CreateProgramOptionsGroup(groups);
    // The coordinates group is fixed at 336 pixels wide, so the program options group, with
    // stretch 1, takes all extra width.
    strip->addWidget(grpbxProgramOptions->Widget(), 1);

    auto* lower = new QWidget(page);
    column->addWidget(lower, 1);
    auto* row = Row(lower);
    Panel2 = std::make_unique<Panel>(lower, "");
    // Fixed at 337 pixels; the small preview beside it gets stretch 1 and takes the rest of the
    // row.
    Panel2->Widget()->setFixedWidth(337);
    row->addWidget(Panel2->Widget());
    pgctrlOptions = std::make_unique<PageControl>(Panel2->Widget());
    Column(Panel2->Widget(), 2)->addWidget(pgctrlOptions->Widget());
    // Six captions in 337 pixels: narrow tab padding keeps every tab in sight.
    pgctrlOptions->SetTabPadding(3);
    // Tabs sized to their captions instead of spread across the bar.
    pgctrlOptions->QtTabWidget()->tabBar()->setExpanding(false);
    // Two page names do not follow their captions: tbOpt, captioned "Options", is filled by
    // CreateOutputOptionPage with the clipboard and calculation switches, and tbOutput, captioned
    // "Output", by CreateLabelsOptionPage with the column labels. Tab order is set only by these
    // AddPage calls, not by the order of the Create calls below.
    tbBW = pgctrlOptions->AddPage("Scan");
    tbRGB = pgctrlOptions->AddPage("RGB Scan");
    tbOpt = pgctrlOptions->AddPage("Options");
    tbOutput = pgctrlOptions->AddPage("Output");
    tbDataPoints = pgctrlOptions->AddPage("Data Points");
    tbImageInfo = pgctrlOptions->AddPage("Image Info");
    CreateScanOptionPage();
    CreateRgbOptionPage();
    CreateOutputOptionPage();
    CreateLabelsOptionPage();
    CreateDataPointsOptionPage();
    CreateImageInfoOptionPage();

    pnlSmallPreview = std::make_unique<Panel>(lower, "Filter Preview Window ");
    pnlSmallPreview->SetColor(clMedGray);
    row->addWidget(pnlSmallPreview->Widget(), 1);
    mgSmall = std::make_unique<Image>(pnlSmallPreview->Widget());
    Column(pnlSmallPreview->Widget())->addWidget(mgSmall->Widget());
}

// Three tab sheets of the same shape, built from one table so their grids stay alike.
void TfrmTracimond::CreateCoordinatesGroup(QWidget* strip) {
    grpbxCoordinates = std::make_unique<GroupBox>(strip, "Coordinates");
    grpbxCoordinates->Widget()->setFixedWidth(336);
    pgctrCoordinates = std::make_unique<PageControl>(grpbxCoordinates->Widget());
    Column(grpbxCoordinates->Widget(), 4)->addWidget(pgctrCoordinates->Widget());
    tbOrigin = pgctrCoordinates->AddPage("&Origin");
    tbXY = pgctrCoordinates->AddPage("XY &References");
    tbScanArea = pgctrCoordinates->AddPage("Scan &Area");

    struct CoordinatePage {
        TabSheet* page;
        const char* firstRow;
        const char* secondRow;
        std::unique_ptr<Edit>* cells[4];  // first row X, Y; second row X, Y
        const char* texts[4];
    };
    // Only the origin's real coordinates start with a value, 0 and 0; every other cell starts
    // empty.
    const CoordinatePage pages[] = {
        {tbOrigin, "Screen:", "Real:", {&dtX0, &dtY0, &dtRX0, &dtRY0}, {"", "", "0", "0"}},
        {tbXY, "Screen:", "Real:", {&dtX1, &dtY1, &dtRX1, &dtRY1}, {"", "", "", ""}},
        {tbScanArea, "Start:", "End:", {&dtSX0, &dtSY0, &dtSX1, &dtSY1}, {"", "", "", ""}},
    };
    for (const CoordinatePage& p : pages) {
        QWidget* w = p.page->Widget();
        auto* grid = new QGridLayout(w);
        grid->setContentsMargins(8, 6, 8, 6);
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(6);
        grid->addWidget(new QLabel("X", w), 0, 1, Qt::AlignHCenter);
        grid->addWidget(new QLabel("Y", w), 0, 2, Qt::AlignHCenter);
        grid->addWidget(new QLabel(p.firstRow, w), 1, 0);
        grid->addWidget(new QLabel(p.secondRow, w), 2, 0);
        for (int i = 0; i < 4; ++i) {
            *p.cells[i] = std::make_unique<Edit>(w, p.texts[i]);
            // Row 0 holds the X and Y headings and column 0 the row captions, so cell i goes to
            // row 1 + i / 2 and column 1 + i % 2: i = 0 gives (1, 1), the first row's X, and i = 3
            // gives (2, 2), the second row's Y.
            grid->addWidget((*p.cells[i])->Widget(), 1 + i / 2, 1 + i % 2);
        }
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(2, 1);
        // The two edit columns share extra width evenly, and the empty row 3 takes extra height so
        // the rows stay at the top.
        grid->setRowStretch(3, 1);
    }
}

// A grid of four columns: labels and combos in columns 0 and 1 on the left and 2 and 3 on the
// right, the two tick boxes spanning columns 2 and 3, and the task buttons spanning all four in
// row 4.
void TfrmTracimond::CreateProgramOptionsGroup(QWidget* strip) {
    grpbxProgramOptions = std::make_unique<GroupBox>(strip, "Program Options");
    QWidget* group = grpbxProgramOptions->Widget();
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);

    // Both preview combos share this list, so an index means the same filter in either.
    const std::vector<std::string> previewItems = {"None", "Black and White", "Gray Filter",
                                                   "RGB Filter"};
    struct Choice {
        const char* label;
        std::unique_ptr<ComboBox>* combo;
        std::vector<std::string> items;
        int itemIndex;
        int row;
        int column;
    };
    // itemIndex is the starting selection: "Open Scan Sheet" and "Open Image Sheet" for the first
    // two, the first item for the rest. Rows 0 to 2 fill the left pair of columns, rows 0 and 1
    // the right pair.
    const Choice choices[] = {
        {"Execute behavior:", &cmbxExecute,
         {"Normal", "Open Scan Sheet", "Open Preview Sheet", "Open Data Sheet"}, 1, 0, 0},
        {"Open image:", &cmbxOpenImage, {"Normal", "Open Image Sheet"}, 1, 1, 0},
        {"Open data file:", &cmbxDataFile, {"Normal", "Try to Open Image"}, 0, 2, 0},
        {"Preview window:", &cmbxPreviewSmall, previewItems, 0, 0, 2},
        {"Preview sheet:", &cmbxPreviewSheet, previewItems, 0, 1, 2},
    };
    for (const Choice& c : choices) {
        *c.combo = std::make_unique<ComboBox>(group, c.items, c.itemIndex);
        grid->addWidget(new QLabel(c.label, group), c.row, c.column);
        grid->addWidget((*c.combo)->Widget(), c.row, c.column + 1);
    }
    chkAutoFix = std::make_unique<CheckBox>(group, "Autofix on validation failure");
    grid->addWidget(chkAutoFix->Widget(), 2, 2, 1, 2);
    chkLeaveOptions = std::make_unique<CheckBox>(group, "Do not import program options");
    grid->addWidget(chkLeaveOptions->Widget(), 3, 2, 1, 2);

    // Made without a parent; addLayout at the end hands it to the grid, which then owns it.
    auto* tasks = new QHBoxLayout;
    tasks->setSpacing(6);
    tasks->addWidget(new QLabel("Scan tasks:", group));
    btnValidate = std::make_unique<Button>(group, "&Validate");
    btnPreview = std::make_unique<Button>(group, "Pr&eview");
    btnScan = std::make_unique<Button>(group, "&Scan");
    btnReset = std::make_unique<Button>(group, "Reset");
    for (Button* b : {btnValidate.get(), btnPreview.get(), btnScan.get(), btnReset.get()}) {
        // The same 25-pixel height as the table buttons on the Data page.
        b->QtButton()->setFixedHeight(25);
        tasks->addWidget(b->Widget());
    }
    tasks->addStretch(1);
    grid->addLayout(tasks, 4, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Stretching columns 1 and 3 widens the combos rather than their labels; row 3 takes any extra
    // height above the task row.
    grid->setRowStretch(3, 1);
}

namespace {

// Rows of an option page: headings, tick boxes and "label: number" lines, top to bottom.
class PageRows {
public:
    // One PageRows per panel: the constructor installs a column with margin 8 and spacing 4 on the
    // panel. Labels it makes are moved into keep, the form's staticControls_, because this object
    // is local to a Create call and the labels must live as long as the form; boxes and edits go
    // to the caller's own members.
    PageRows(QWidget* panel, std::vector<std::unique_ptr<Control>>& keep)
        : panel_(panel), keep_(keep), column_(Column(panel, 8, 4)) {}

    Label* Heading(const char* caption) {
        auto label = std::make_unique<Label>(panel_, caption);
        label->SetBold(true);
        Label* raw = label.get();
        // Spacing 4 plus this 4 puts 8 pixels above every heading except one that starts the
        // column.
        if (!column_->isEmpty()) column_->addSpacing(4);
        column_->addWidget(raw->Widget());
        keep_.push_back(std::move(label));
        return raw;
    }

    // The box is owned by the caller's member rather than kept here, so BindHandlers can reach it
    // later.
    void Box(std::unique_ptr<CheckBox>& box, const char* caption, int indent = 0) {
        box = std::make_unique<CheckBox>(panel_, caption);
        Add(box->Widget(), indent);
    }

    void Note(const char* caption, int indent = 0) {
        auto label = std::make_unique<Label>(panel_, caption);
        // Wrapped so a long note stays within the page's width.
        label->QtLabel()->setWordWrap(true);
        Add(label->Widget(), indent);
        keep_.push_back(std::move(label));
    }

    // "caption" followed by an edit (and the up-down attached to it when one is asked for).
    Label* Number(const char* caption, std::unique_ptr<Edit>& edit, const char* text,
                  std::unique_ptr<UpDown>* upDown = nullptr, int min = 0, int max = 0,
                  int position = 0, int editWidth = 48, int indent = 0) {
        // Each number line is a widget of its own: a 90-pixel caption, the edit at editWidth and,
        // when asked for, the up-down; the fixed caption width lines the edits up from row to row.
        // min, max and position are used only with an up-down.
        auto* line = new QWidget(panel_);
        auto* row = Row(line, 0, 6);
        auto label = std::make_unique<Label>(line, caption);
        label->Widget()->setFixedWidth(90);
        row->addWidget(label->Widget());
        edit = std::make_unique<Edit>(line, text);
        edit->Widget()->setFixedWidth(editWidth);
        auto* pair = new QHBoxLayout;
        pair->setSpacing(0);
        pair->addWidget(edit->Widget());
        // The up-down is bound to the edit, sits flush beside it (spacing 0) and is made as tall
        // as the edit's preferred height.
        if (upDown) {
            *upDown = std::make_unique<UpDown>(line, edit.get(), min, max, position);
            (*upDown)->Widget()->setFixedHeight(edit->Widget()->sizeHint().height());
            pair->addWidget((*upDown)->Widget());
        }
        row->addLayout(pair);
        // The stretch keeps caption and edit together at the left; the caption is returned so a
        // caller can colour it.
        row->addStretch(1);
        Add(line, indent);
        Label* raw = label.get();
        keep_.push_back(std::move(label));
        return raw;
    }

    void Line(QWidget* line) { column_->addWidget(line); }
    // Pushes every row to the top; call it after the last row.
    void End() { column_->addStretch(1); }

private:
    // Indent 0 adds the widget directly; otherwise a row with that many pixels of leading space
    // holds it, stretched over the remaining width, so a wrapped note wraps inside the indented
    // width.
    void Add(QWidget* w, int indent) {
        if (indent == 0) {
            column_->addWidget(w);
            return;
        }
        auto* row = new QHBoxLayout;
        row->addSpacing(indent);
        row->addWidget(w, 1);
        column_->addLayout(row);
    }

    QWidget* panel_;
    std::vector<std::unique_ptr<Control>>& keep_;
    QVBoxLayout* column_;
};

}  // namespace

void TfrmTracimond::CreateScanOptionPage() {
    // The scan page alone has the cl3DLight fill.
    PageRows rows(FillPage(pnlBW, tbBW, cl3DLight)->Widget(), staticControls_);
    rows.Heading("General Scan Parameters");
    // Scan width runs 1 to 20 and starts at 1; the edit's text matches the up-down's start
    // position.
    rows.Number("Scan width:", dtScanWidth, "1", &pdwnScanWidth, 1, 20, 1);
    rows.Box(chkOutsideFLT, "Filter outside threshold range");
    rows.Box(chkInverse, "Inverse scanning mode");
    rows.Box(chkRGBmode, "Use RGB parameters");
    rows.Box(chkWeightedX, "Weighted X points");
    rows.Box(chkWeightedY, "Weighted Y points");
    // Of these five switches only Weighted Y starts ticked.
    chkWeightedY->SetChecked(true);
    // Bevel1 is kept on the form; Line adds it unindented between the two groups.
    Bevel1 = Separator(pnlBW->Widget(), QFrame::HLine);
    rows.Line(Bevel1);
    rows.Heading("Normal Scan Parameters");
    // Both thresholds run 0 to 255, starting at 0 and 128.
    rows.Number("Threshold min:", dtThresMin, "0", &pdwnThreshold_min, 0, 255, 0);
    rows.Number("Threshold max:", dtThresMax, "128", &pdwnThreshold_max, 0, 255, 128);
    rows.End();
}

void TfrmTracimond::CreateRgbOptionPage() {
    // One box and two threshold lines per channel, all three built from one table.
    PageRows rows(FillPage(pnlRGB, tbRGB, clAqua)->Widget(), staticControls_);
    rows.Heading("RGB Scan Parameters");
    struct Channel {
        unsigned colour;
        std::unique_ptr<CheckBox>* box;
        const char* caption;
        std::unique_ptr<Edit>* minEdit;
        std::unique_ptr<UpDown>* minUpDown;
        std::unique_ptr<Edit>* maxEdit;
        std::unique_ptr<UpDown>* maxUpDown;
    };
    const Channel channels[] = {
        {clRed, &chkRed, "Red filter", &dtRedMin, &pdwnRedMin, &dtRedMax, &pdwnRedMax},
        {clGreen, &chkGreen, "Green filter", &dtGreenMin, &pdwnGreenMin, &dtGreenMax, &pdwnGreenMax},
        {clBlue, &chkBlue, "Blue filter", &dtBlueMin, &pdwnBlueMin, &dtBlueMax, &pdwnBlueMax},
    };
    for (const Channel& c : channels) {
        rows.Box(*c.box, c.caption);
        // The box is bold in its channel's colour; the threshold lines below it are indented 18
        // pixels and their captions take the same colour through the Label that Number returns.
        SetCheckBoxColor(**c.box, c.colour, true);
        rows.Number("Threshold min:", *c.minEdit, "0", c.minUpDown, 0, 255, 0, 48, 18)
            ->SetFontColor(c.colour);
        // Each channel starts over its full range, minimum 0 and maximum 255, with the edit texts
        // matching the positions.
        rows.Number("Threshold max:", *c.maxEdit, "255", c.maxUpDown, 0, 255, 255, 48, 18)
            ->SetFontColor(c.colour);
    }
    rows.End();
}

void TfrmTracimond::CreateOutputOptionPage() {
    // The tab captioned "Options": clipboard and text file switches, the calculations to include
    // and the primary calculation.
    PageRows rows(FillPage(pnlOpt, tbOpt, clBtnFace)->Widget(), staticControls_);
    rows.Heading("Clipboard and Text File Options");
    rows.Box(chkClipboard, "Copy output to clipboard");
    rows.Box(chkScanParams, "Include scan parameters");
    rows.Box(chkColumns, "Include column names");
    // The delimiter starts as ";" in a 60-pixel edit without an up-down, limited to
    // MaxDelimiterLength characters.
    rows.Number("Delimiter:", dtDelimiter, ";", nullptr, 0, 0, 0, 60);
    dtDelimiter->SetMaxLength(MaxDelimiterLength);
    rows.Heading("Calculation Selections");
    rows.Box(chkReal, "Real coordinates");
    // Of the four calculation boxes only Real coordinates starts ticked.
    chkReal->SetChecked(true);
    rows.Box(chkSdev, "SDEV");
    rows.Box(chkSdevY, "SDEV/Y");
    rows.Box(chkBitmap, "Bitmap coordinates");
    rows.Heading("Primary Calculation (Scan Sheet)");
    // Its items follow the order of the four calculation boxes above; it starts on Real
    // coordinates and is added unindented at a fixed 160 pixels.
    cmbxPrimary = std::make_unique<ComboBox>(
        pnlOpt->Widget(),
        std::vector<std::string>{"Real coordinates", "SDEV", "SDEV/Y", "Bitmap coordinates"}, 0);
    cmbxPrimary->Widget()->setFixedWidth(160);
    rows.Line(cmbxPrimary->Widget());
    rows.End();
}

void TfrmTracimond::CreateLabelsOptionPage() {
    // The tab captioned "Output": one 200-pixel edit per column label, each limited to
    // MaxLabelLength characters and starting with the text in the table.
    PageRows rows(FillPage(pnlOutput, tbOutput, clBtnFace)->Widget(), staticControls_);
    rows.Heading("Data Column Labels");
    struct LabelRow {
        const char* caption;
        std::unique_ptr<Edit>* edit;
        const char* text;
    };
    const LabelRow labels[] = {
        {"X:", &dtLabelX, "X"},           {"Y:", &dtLabelY, "Y"},
        {"SDEV:", &dtLabelSdev, "SDEV"},  {"SDEV/Y", &dtLabelSdevY, "SDEV/Y"},
        {"Bitmap X:", &dtLabelPX, "X [px]"}, {"Bitmap Y:", &dtLabelPY, "Y [px]"},
    };
    for (const LabelRow& l : labels) {
        rows.Number(l.caption, *l.edit, l.text, nullptr, 0, 0, 0, 200);
        (*l.edit)->SetMaxLength(MaxLabelLength);
    }
    rows.End();
}

void TfrmTracimond::CreateDataPointsOptionPage() {
    PageRows rows(FillPage(pnlDataPoints, tbDataPoints, clBtnFace)->Widget(), staticControls_);
    rows.Heading("Missing Data Points Options");
    rows.Box(chkEnableMissingData, "Enable missing data mode");
    // The two ways of filling a missing point and the note below them are indented 18 pixels under
    // the box that enables the mode.
    rows.Box(chkInterpolate, "Use linear missing point interpolation", 18);
    rows.Box(chkLastValue, "Use last calculated values for missing data", 18);
    rows.Note("If last value is missing, a substitute value will be used", 18);
    rows.Heading("Missing Data Substitute Values");
    // The substitutes for Y and bitmap Y start at 0 in 120-pixel edits, each limited to 62
    // characters.
    rows.Number("Y:", dtMissingY, "0", nullptr, 0, 0, 0, 120);
    rows.Number("Bitmap Y:", dtMissingPY, "0", nullptr, 0, 0, 0, 120);
    dtMissingY->SetMaxLength(62);
    dtMissingPY->SetMaxLength(62);
    rows.End();
}

void TfrmTracimond::CreateImageInfoOptionPage() {
    // The memo is the last row and End is not called, so no stretch takes the height below it.
    Panel* panel = FillPage(pnlImageInfo, tbImageInfo, clBtnFace);
    PageRows rows(panel->Widget(), staticControls_);
    rows.Heading("Image Information");
    mImageInfo = std::make_unique<Memo>(panel->Widget());
    mImageInfo->SetReadOnly(true);
    QPlainTextEdit* memo = mImageInfo->QtMemo();
    memo->setFrameStyle(QFrame::NoFrame);
    // Read-only and frameless on the clInfoBk fill, the style sheet limited to QPlainTextEdit.
    memo->setStyleSheet("QPlainTextEdit { background: " + CssColor(clInfoBk) + "; }");
    rows.Line(mImageInfo->Widget());
}

// The chart takes the page's height above a 24-pixel strip of switches.
void TfrmTracimond::CreateChartPage() {
    QWidget* page = tbScan->Widget();
    auto* column = Column(page);
    ChartXY = std::make_unique<Chart>(page);
    ChartXY->QtChartView()->setFrameStyle(QFrame::Box | QFrame::Plain);  // single border
    ChartXY->SetBottomAxisTitle("X");
    ChartXY->SetLeftAxisTitle("Y");
    column->addWidget(ChartXY->Widget(), 1);

    PointSeriesStyle real{"Real", clRed, clSilver, 2, true, false};
    PointSeriesStyle sdev{"Sdev", clGreen, clRed, 3, false, true};
    PointSeriesStyle sdevY{"SdevY", clYellow, 0x00FF40, 3, false, false};
    PointSeriesStyle bitmap{"Bitmap", clBlue, clBlue, 3, false, false};
    PointSeriesStyle calculated{"Calculated", clGray, 0x408080, 2, true, false};
    // Series1 to Series5 are Real, Sdev, SdevY, Bitmap and Calculated in this order; the show-box
    // handlers address them by these numbers, chkShowReal to Series1 up to chkShowCalculated to
    // Series5, so the AddSeries calls must keep this order.
    Series1 = ChartXY->AddSeries(real);
    Series2 = ChartXY->AddSeries(sdev);
    Series3 = ChartXY->AddSeries(sdevY);
    Series4 = ChartXY->AddSeries(bitmap);
    Series5 = ChartXY->AddSeries(calculated);
    // A series shows exactly while its show box is ticked; the boxes start clear.
    for (PointSeries* s : {Series1, Series2, Series3, Series4, Series5}) s->SetActive(false);

    pnlScan = std::make_unique<Panel>(page, "");
    pnlScan->Widget()->setFixedHeight(24);
    column->addWidget(pnlScan->Widget());
    // Cut off at the strip's end rather than holding the chart wider than the window.
    QWidget* strip = ClipLayout::AddContent(pnlScan->Widget());
    // The switches sit 12 pixels apart.
    auto* row = Row(strip, 0, 12);
    row->setContentsMargins(4, 0, 4, 0);  // the boxes need the strip's whole height
    struct Switch {
        std::unique_ptr<CheckBox>* box;
        const char* caption;
        unsigned colour;
    };
    const Switch switches[] = {
        {&chkbxLogarith, "Logarthmic scale", clBlack}, {&chkShowReal, "Real", clBlack},
        {&chkShowCalculated, "Calculated", clBlack},   {&chkShowSdev, "Sdev", clRed},
        {&chkShowSdevY, "Sdev/Y", clGreen},            {&chkShowBitmap, "Bitmap", clBlue},
    };
    // Each box is made from the table, coloured without bold and appended left to right: the
    // logarithmic box first, then the show boxes.
    for (const Switch& s : switches) {
        *s.box = std::make_unique<CheckBox>(strip, s.caption);
        SetCheckBoxColor(**s.box, s.colour, false);
        row->addWidget((*s.box)->Widget());
    }
    row->addStretch(1);
    // Only the five show boxes start disabled; the logarithmic box is usable from the start.
    for (CheckBox* show : {chkShowReal.get(), chkShowCalculated.get(), chkShowSdev.get(),
                           chkShowSdevY.get(), chkShowBitmap.get()})
        show->SetEnabled(false);
}

// One grey panel fills the page and holds the preview image.
void TfrmTracimond::CreatePreviewPage() {
    QWidget* page = tbPreview->Widget();
    pnlPreview = std::make_unique<Panel>(page, "Filter preview sheet");
    pnlPreview->SetColor(clMedGray);
    Column(page)->addWidget(pnlPreview->Widget());
    mgPreview = std::make_unique<Image>(pnlPreview->Widget());
    Column(pnlPreview->Widget())->addWidget(mgPreview->Widget());
}

void TfrmTracimond::CreateDataPage() {
    QWidget* page = tbData->Widget();
    auto* row = Row(page, 0, 4);
    pnlDataLeft = std::make_unique<Panel>(page, "");
    // The grid's panel is fixed at 633 pixels; the Table Options group beside it, with stretch 1,
    // takes the rest of the width.
    pnlDataLeft->Widget()->setFixedWidth(633);
    row->addWidget(pnlDataLeft->Widget());
    grid = std::make_unique<StringGrid>(pnlDataLeft->Widget(), 7, 2, 1, 1);
    grid->SetDefaultColWidth(86);
    grid->SetDefaultRowHeight(18);
    Column(pnlDataLeft->Widget())->addWidget(grid->Widget());

    grpbxTable = std::make_unique<GroupBox>(page, "Table Options");
    row->addWidget(grpbxTable->Widget(), 1);
    // Margin 10 and spacing 8; the three buttons are 25 pixels high and the stretch after them
    // keeps them at the top.
    auto* buttons = Column(grpbxTable->Widget(), 10, 8);
    btnTableClear = std::make_unique<Button>(grpbxTable->Widget(), "Clear &Table Data");
    btnTableAll = std::make_unique<Button>(grpbxTable->Widget(), "Select &All");
    btnTableCopy = std::make_unique<Button>(grpbxTable->Widget(), "&Copy Selection");
    for (Button* b : {btnTableClear.get(), btnTableAll.get(), btnTableCopy.get()}) {
        b->QtButton()->setFixedHeight(25);
        buttons->addWidget(b->Widget());
    }
    buttons->addStretch(1);
}

// A read-only, scrollable memo in the 10-point form font, filled once with the user guide text.
void TfrmTracimond::CreateInfoPage() {
    QWidget* page = tbInfo->Widget();
    mInfo = std::make_unique<Memo>(page);
    mInfo->SetReadOnly(true);
    mInfo->SetVerticalScrollBar(true);
    mInfo->QtMemo()->setFont(FormFont(10));
    mInfo->SetText(UserGuideText());
    Column(page)->addWidget(mInfo->Widget());
}

void TfrmTracimond::CreateDialogs() {
    // Each filter is one "description|pattern" pair.
    OpenPictureDialog.Filter = "Bitmaps (*.bmp)|*.bmp";
    OpenXMLdata.Filter = "Data File (*.xml)|*.xml";
    dlgSaveScan.Filter = "Scan File (*.xml)|*.xml";
    dlgSaveScan.DefaultExt = "*.xml";
    dlgSaveScan.OverwritePrompt = true;
    dlgSaveData.Filter = "Text File (*.txt)|*.txt";
    // A bare suffix: the dialog appends it to a name typed without one.
    dlgSaveData.DefaultExt = "txt";
    // Both save dialogs ask before overwriting an existing file.
    dlgSaveData.OverwritePrompt = true;
}

// Every binding of a control to a handler of the form. The form's own events (destroy, key
// preview, the application's hint) are wired by the constructor.
void TfrmTracimond::BindHandlers() {
    // Runs after every control exists, since each binding dereferences a member; a menu item and
    // its tool button share one handler, as Info does here and Open, Paste, Scan, Save Data and
    // Copy do below.
    mnExit->OnClick = [this] { mnExitClick(); };
    mnInfo->OnClick = [this] { mnInfoClick(); };
    btnHelp->OnClick = [this] { mnInfoClick(); };
    mnAbout->OnClick = [this] { mnAboutClick(); };

    mnOpenPic->OnClick = [this] { mnOpenPicClick(); };
    btnOpen->OnClick = [this] { mnOpenPicClick(); };
    mnPasteImage->OnClick = [this] { mnPasteImageClick(); };
    btnPaste->OnClick = [this] { mnPasteImageClick(); };

    // The shapes follow the picture whenever its panel changes size, whichever page is shown,
    // and whenever the picture control itself does: shown again, it is laid out only later.
    pnlImage->OnResize = [this] { FormResize(); };
    mgImage->OnResize = [this] { FormResize(); };

    // The tool is captured by value, so the shared handler knows which of the three was clicked.
    for (controls::ToolButton* tool : {tlbtnMarkO.get(), tlbtnMarkX.get(), tlbtnMarkY.get()})
        tool->OnClick = [this, tool] { tlbtnMarkOClick(tool); };
    // Mouse events on the picture pass button, shift state and position straight on; the scan
    // shape reports only its mouse-up.
    mgImage->OnMouseDown = [this](MouseButton b, ShiftState s, int x, int y) { mgImageMouseDown(b, s, x, y); };
    mgImage->OnMouseMove = [this](ShiftState s, int x, int y) { mgImageMouseMove(s, x, y); };
    mgImage->OnMouseUp = [this](MouseButton b, ShiftState s, int x, int y) { mgImageMouseUp(b, s, x, y); };
    shpScan->OnMouseUp = [this](MouseButton b, ShiftState s, int x, int y) { shpScanMouseUp(b, s, x, y); };
    btnRemoveScan->OnClick = [this] { btnRemoveScanClick(); };
    btnScanLock->OnClick = [this] { btnScanLockClick(); };
    btnValidate->OnClick = [this] { btnValidateClick(); };

    mnScan->OnClick = [this] { mnScanClick(); };
    btnExecute->OnClick = [this] { mnScanClick(); };
    // Scan runs alike from the menu, the main tool bar and the Program Options button.
    btnScan->OnClick = [this] { mnScanClick(); };
    chkbxLogarith->OnClick = [this] { chkbxLogarithClick(); };
    chkShowReal->OnClick = [this] { chkShowRealClick(); };
    chkShowSdev->OnClick = [this] { chkShowSdevClick(); };
    chkShowSdevY->OnClick = [this] { chkShowSdevYClick(); };
    chkShowBitmap->OnClick = [this] { chkShowBitmapClick(); };
    chkShowCalculated->OnClick = [this] { chkShowCalculatedClick(); };

    mnSaveData->OnClick = [this] { mnSaveDataClick(); };
    btnSaveData->OnClick = [this] { mnSaveDataClick(); };
    mnCopyData->OnClick = [this] { mnCopyDataClick(); };
    btnCopy->OnClick = [this] { mnCopyDataClick(); };

    // All six label edits share dtLabelXExit when they lose the focus.
    for (controls::Edit* label : {dtLabelX.get(), dtLabelY.get(), dtLabelSdev.get(),
                                  dtLabelSdevY.get(), dtLabelPX.get(), dtLabelPY.get()})
        label->OnExit = [this] { dtLabelXExit(); };
    btnTableClear->OnClick = [this] { btnTableClearClick(); };
    btnTableAll->OnClick = [this] { btnTableAllClick(); };
    btnTableCopy->OnClick = [this] { btnTableCopyClick(); };

    // Typed coordinates and substitutes, taken when their edit loses the focus.
    const std::pair<controls::Edit*, void (TfrmTracimond::*)()> exits[] = {
        {dtX0.get(), &TfrmTracimond::dtX0Exit},
        {dtY0.get(), &TfrmTracimond::dtY0Exit},
        {dtX1.get(), &TfrmTracimond::dtX1Exit},
        {dtY1.get(), &TfrmTracimond::dtY1Exit},
        {dtSX0.get(), &TfrmTracimond::dtSX0Exit},
        {dtSY0.get(), &TfrmTracimond::dtSY0Exit},
        {dtSX1.get(), &TfrmTracimond::dtSX1Exit},
        {dtSY1.get(), &TfrmTracimond::dtSY1Exit},
        {dtRX0.get(), &TfrmTracimond::dtRX0Exit},
        {dtRY0.get(), &TfrmTracimond::dtRY0Exit},
        {dtRX1.get(), &TfrmTracimond::dtRX1Exit},
        {dtRY1.get(), &TfrmTracimond::dtRY1Exit},
        {dtMissingY.get(), &TfrmTracimond::dtMissingYExit},
        {dtMissingPY.get(), &TfrmTracimond::dtMissingPYExit},
        {dtScanWidth.get(), &TfrmTracimond::dtScanWidthExit},
        {dtThresMin.get(), &TfrmTracimond::dtThresMinExit},
        {dtThresMax.get(), &TfrmTracimond::dtThresMaxExit},
        {dtRedMin.get(), &TfrmTracimond::dtRedMinExit},
        {dtRedMax.get(), &TfrmTracimond::dtRedMaxExit},
        {dtGreenMin.get(), &TfrmTracimond::dtGreenMinExit},
        {dtGreenMax.get(), &TfrmTracimond::dtGreenMaxExit},
        {dtBlueMin.get(), &TfrmTracimond::dtBlueMinExit},
        {dtBlueMax.get(), &TfrmTracimond::dtBlueMaxExit},
    };
    // handler = handler copies the member pointer into the lambda because before C++20 a
    // structured binding cannot be captured directly; each edit gets its own copy of its pointer.
    for (const auto& [edit, handler] : exits) edit->OnExit = [this, handler = handler] { (this->*handler)(); };

    // Recognition window arrows.
    using Changing = void (TfrmTracimond::*)(bool&, short, controls::UpDownDirection);
    const std::pair<controls::UpDown*, Changing> arrows[] = {
        {pdwnScanWidth.get(), &TfrmTracimond::pdwnScanWidthChangingEx},
        {pdwnThreshold_min.get(), &TfrmTracimond::pdwnThreshold_minChangingEx},
        {pdwnThreshold_max.get(), &TfrmTracimond::pdwnThreshold_maxChangingEx},
        {pdwnRedMin.get(), &TfrmTracimond::pdwnRedMinChangingEx},
        {pdwnRedMax.get(), &TfrmTracimond::pdwnRedMaxChangingEx},
        {pdwnGreenMin.get(), &TfrmTracimond::pdwnGreenMinChangingEx},
        {pdwnGreenMax.get(), &TfrmTracimond::pdwnGreenMaxChangingEx},
        {pdwnBlueMin.get(), &TfrmTracimond::pdwnBlueMinChangingEx},
        {pdwnBlueMax.get(), &TfrmTracimond::pdwnBlueMaxChangingEx},
    };
    // The handler gets the flag by reference, so what it writes there reaches the up-down, along
    // with the new value and the direction.
    for (const auto& [upDown, handler] : arrows)
        upDown->OnChangingEx = [this, handler = handler](bool& allow, short v, controls::UpDownDirection d) {
            (this->*handler)(allow, v, d);
        };

    // Switches.
    const std::pair<controls::CheckBox*, void (TfrmTracimond::*)()> boxes[] = {
        {chkRed.get(), &TfrmTracimond::chkRedClick},
        {chkGreen.get(), &TfrmTracimond::chkGreenClick},
        {chkBlue.get(), &TfrmTracimond::chkBlueClick},
        {chkRGBmode.get(), &TfrmTracimond::chkRGBmodeClick},
        {chkAutoFix.get(), &TfrmTracimond::chkAutoFixClick},
        {chkOutsideFLT.get(), &TfrmTracimond::chkOutsideFLTClick},
        {chkInverse.get(), &TfrmTracimond::chkInverseClick},
        {chkWeightedX.get(), &TfrmTracimond::chkWeightedXClick},
        {chkWeightedY.get(), &TfrmTracimond::chkWeightedYClick},
        {chkClipboard.get(), &TfrmTracimond::chkClipboardClick},
        {chkScanParams.get(), &TfrmTracimond::chkScanParamsClick},
        {chkColumns.get(), &TfrmTracimond::chkColumnsClick},
        {chkReal.get(), &TfrmTracimond::chkRealClick},
        {chkSdev.get(), &TfrmTracimond::chkSdevClick},
        {chkSdevY.get(), &TfrmTracimond::chkSdevYClick},
        {chkBitmap.get(), &TfrmTracimond::chkBitmapClick},
        {chkEnableMissingData.get(), &TfrmTracimond::chkEnableMissingDataClick},
        {chkInterpolate.get(), &TfrmTracimond::chkInterpolateClick},
        {chkLastValue.get(), &TfrmTracimond::chkLastValueClick},
    };
    // The same init-capture as for the edits; each box calls its own click handler.
    for (const auto& [box, handler] : boxes) box->OnClick = [this, handler = handler] { (this->*handler)(); };
    const std::pair<controls::ComboBox*, void (TfrmTracimond::*)()> combos[] = {
        {cmbxExecute.get(), &TfrmTracimond::cmbxExecuteChange},
        {cmbxOpenImage.get(), &TfrmTracimond::cmbxOpenImageChange},
        {cmbxDataFile.get(), &TfrmTracimond::cmbxDataFileChange},
        {cmbxPreviewSmall.get(), &TfrmTracimond::cmbxPreviewSmallChange},
        {cmbxPreviewSheet.get(), &TfrmTracimond::cmbxPreviewSheetChange},
        {cmbxPrimary.get(), &TfrmTracimond::cmbxPrimaryChange},
    };
    for (const auto& [combo, handler] : combos) combo->OnChange = [this, handler = handler] { (this->*handler)(); };
    // The delimiter is bound to OnChange rather than to OnExit like the other edits, so it is
    // taken on change instead of when the edit loses the focus.
    dtDelimiter->OnChange = [this] { dtDelimiterChange(); };
    pgctrlMain->OnChange = [this] { pgctrlMainChange(); };
    mnOptions->OnClick = [this] { mnOptionsClick(); };
    btnOptions->OnClick = [this] { mnOptionsClick(); };

    btnPreview->OnClick = [this] { btnPreviewClick(); };
    // Preview runs from both its menu item and its button.
    mnPreview->OnClick = [this] { btnPreviewClick(); };
    btnReset->OnClick = [this] { btnResetClick(); };

    // Save Scan and Open Scan are bound only to menu items; neither tool bar has a button for
    // them.
    mnSaveXML->OnClick = [this] { mnSaveXMLClick(); };
    mnOpenData->OnClick = [this] { mnOpenDataClick(); };
}
