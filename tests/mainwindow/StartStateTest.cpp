// The window right after construction: every control's caption, text, state and range, and
// the form's own fields, as the user first meets them.
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <functional>

#include "FormFixture.h"

using namespace controls;

namespace {

// One row of a check table. The control name is only streamed into the failure message, and actual
// is a getter that runs later inside ExpectAll, so each row reads the form when it is compared.
// Expected is the whole string that getter must return.
struct Expectation {
    const char* control;
    std::function<std::string()> actual;
    std::string expected;
};

// Turns an enabled or checked flag into the word "on" or "off", so that expected strings stay
// readable.
std::string OnOff(bool on) { return on ? "on" : "off"; }

// Joins caption, tick state and enabled state with "|". For example, an unticked, enabled box
// captioned "Red filter" gives "Red filter|clear|on".
std::string Box(const CheckBox& b) {
    return b.Caption() + "|" + (b.Checked() ? "ticked" : "clear") + "|" + OnOff(b.Enabled());
}
// Gives the text, then "|max " and MaxLength. An empty edit with no length limit reads "|max 0",
// and a delimiter edit holding ";" with limit 8 reads ";|max 8".
std::string Text(const Edit& e) { return e.Text() + "|max " + IntToStr(e.MaxLength()); }
// Puts a comma after every item, so the trailing comma stays, then adds "|" and ItemIndex. Items
// Normal and Try to Open Image at index 1 give "Normal,Try to Open Image,|1". An empty list still
// gives "|" and the index.
std::string Combo(const ComboBox& c) {
    std::string s;
    for (const std::string& item : c.Items()) s += item + ",";
    return s + "|" + IntToStr(c.ItemIndex());
}
// Gives "min..max at position", then the associated edit's text, or "no edit" when there is none.
// Both halves are checked, so "0..255 at 128|128" shows that the up-down and its edit agree on
// 128.
std::string Range(const UpDown& u) {
    return IntToStr(u.Min()) + ".." + IntToStr(u.Max()) + " at " + IntToStr(u.Position()) + "|" +
           (u.Associate() ? u.Associate()->Text() : "no edit");
}
// Gives hint, image index, enabled state and style. Any style other than ToolButtonStyle::Check
// reads as "push".
std::string Tool(const ToolButton& t) {
    return t.Hint() + "|" + IntToStr(t.ImageIndex()) + "|" + OnOff(t.Enabled()) + "|" +
           (t.Style() == ToolButtonStyle::Check ? "check" : "push");
}
// Gives the menu item caption and its enabled state, for example "&Save Scan...|off" for a
// disabled item.
std::string Menu(const MenuItem& m) { return m.Caption() + "|" + OnOff(m.Enabled()); }
// Gives the push button caption and its enabled state in the same form as Menu.
std::string Push(const Button& b) { return b.Caption() + "|" + OnOff(b.Enabled()); }
// Gives the caption of each page from 0 to PageCount-1, each followed by a comma, then the active
// page index. Three pages with the first active give "A,B,C,|active 0".
std::string Pages(const PageControl& p) {
    std::string s;
    for (int i = 0; i < p.PageCount(); ++i) s += p.Page(i)->Caption() + ",";
    return s + "|active " + IntToStr(p.ActivePageIndex());
}

// Calls each getter once and compares it with the expected string. EXPECT_EQ does not stop the
// test, so one wrong control does not hide the rows after it, and the control name tells which row
// failed.
void ExpectAll(const std::vector<Expectation>& table) {
    for (const Expectation& e : table) EXPECT_EQ(e.actual(), e.expected) << e.control;
}

}  // namespace

// Checks the menus, the tool buttons and the image lists of a fresh form. The save and copy
// commands start disabled while the open, paste and scan commands start enabled.
TEST_F(FormTest, MenusAndToolBarsStartAsDesigned) {
    TfrmTracimond& f = *form;
    ExpectAll({
        {"File1", [&] { return f.File1->title().toStdString(); }, "&File"},
        {"Edit1", [&] { return f.Edit1->title().toStdString(); }, "&Edit"},
        {"Scan1", [&] { return f.Scan1->title().toStdString(); }, "&Scan"},
        {"Help1", [&] { return f.Help1->title().toStdString(); }, "&Help"},
        {"mnOpenPic", [&] { return Menu(*f.mnOpenPic); }, "&Open Image...|on"},
        {"mnOpenData", [&] { return Menu(*f.mnOpenData); }, "O&pen Scan...|on"},
        {"mnSaveXML", [&] { return Menu(*f.mnSaveXML); }, "&Save Scan...|off"},
        {"mnSaveData", [&] { return Menu(*f.mnSaveData); }, "Save &Data...|off"},
        {"N2", [&] { return std::string(f.N2->isSeparator() ? "separator" : "item"); }, "separator"},
        {"mnExit", [&] { return Menu(*f.mnExit); }, "E&xit|on"},
        {"mnCopyData", [&] { return Menu(*f.mnCopyData); }, "&Copy Data|off"},
        {"mnPasteImage", [&] { return Menu(*f.mnPasteImage); }, "&Paste Image|on"},
        {"mnOptions", [&] { return Menu(*f.mnOptions); }, "&Options...|on"},
        {"mnPreview", [&] { return Menu(*f.mnPreview); }, "Pr&eview|on"},
        {"mnScan", [&] { return Menu(*f.mnScan); }, "&Scan|on"},
        {"mnInfo", [&] { return Menu(*f.mnInfo); }, "Tracimond &Info|on"},
        {"mnAbout", [&] { return Menu(*f.mnAbout); }, "&About|on"},
        {"no shortcuts", [&] {
             // Joins the shortcut text of every action in the four top-level menus. The empty
             // expected string therefore means that no menu action carries a key shortcut.
             std::string keys;
             for (QMenu* m : {f.File1, f.Edit1, f.Scan1, f.Help1})
                 for (QAction* a : m->actions()) keys += a->shortcut().toString().toStdString();
             return keys;
         }, ""},
        {"btnOpen", [&] { return Tool(*f.btnOpen); }, "Open a bitmap graph file|0|on|push"},
        {"btnSaveData", [&] { return Tool(*f.btnSaveData); }, "Save scan data to a file|1|off|push"},
        {"btnCopy", [&] { return Tool(*f.btnCopy); }, "Copy scan data to the clipboard|2|off|push"},
        {"btnPaste", [&] { return Tool(*f.btnPaste); }, "Paste a bitmap graph from clipboard|3|on|push"},
        {"btnOptions", [&] { return Tool(*f.btnOptions); }, "Scan parameters|4|on|push"},
        {"btnExecute", [&] { return Tool(*f.btnExecute); }, "Scan|5|on|push"},
        {"btnHelp", [&] { return Tool(*f.btnHelp); }, "Info|6|on|push"},
        {"btnRemoveScan", [&] { return Tool(*f.btnRemoveScan); }, "Remove scan area|0|on|push"},
        {"btnScanLock", [&] { return Tool(*f.btnScanLock); }, "Lock or unlock scan area|2|on|push"},
        {"tlbtnMarkO", [&] { return Tool(*f.tlbtnMarkO); }, "Mark origin reference|4|on|check"},
        {"tlbtnMarkX", [&] { return Tool(*f.tlbtnMarkX); }, "Mark X1 reference|6|on|check"},
        {"tlbtnMarkY", [&] { return Tool(*f.tlbtnMarkY); }, "Mark Y1 reference|8|on|check"},
        {"marking buttons up", [&] {
             // Reads "down" if any one of the three marking buttons is pressed, so "up" requires
             // all three to be released.
             return std::string(f.tlbtnMarkO->Down() || f.tlbtnMarkX->Down() || f.tlbtnMarkY->Down()
                                    ? "down" : "up");
         }, "up"},
        {"mglstBtnOn", [&] { return IntToStr(f.mglstBtnOn.Count()); }, "7"},
        {"mglstScan", [&] { return IntToStr(f.mglstScan.Count()); }, "10"},
        {"glyph size", [&] {
             // Takes the width from mglstScan but the height from mglstBtnOn, so "16x16" checks
             // one dimension of each image list.
             return IntToStr(f.mglstScan.Width()) + "x" + IntToStr(f.mglstBtnOn.Height());
         }, "16x16"},
        {"tlbrMain height", [&] { return IntToStr(f.tlbrMain->Height()); }, "24"},
        {"tlbrImage height", [&] { return IntToStr(f.tlbrImage->Height()); }, "24"},
    });
}

// Checks the window title, size and icon, the three page controls, the panel captions and sizes,
// the memos, and the five marker shapes.
TEST_F(FormTest, PagesPanelsAndWindowStartAsDesigned) {
    TfrmTracimond& f = *form;
    ExpectAll({
        {"caption", [&] { return f.windowTitle().toStdString(); }, "Tracimond 2"},
        {"size", [&] { return IntToStr(f.width()) + "x" + IntToStr(f.height()); }, "864x640"},
        {"icon", [&] { return IntToStr(f.windowIcon().pixmap(32, 32).width()); }, "32"},
        {"pgctrlMain", [&] { return Pages(*f.pgctrlMain); },
         "Image,Options,Scan,Preview,Data,Info,|active 0"},
        {"pgctrCoordinates", [&] { return Pages(*f.pgctrCoordinates); },
         "&Origin,XY &References,Scan &Area,|active 0"},
        {"pgctrlOptions", [&] { return Pages(*f.pgctrlOptions); },
         "Scan,RGB Scan,Options,Output,Data Points,Image Info,|active 0"},
        {"pnlImage", [&] { return f.pnlImage->Caption(); }, "Image not loaded"},
        {"mgImage", [&] { return std::string(f.mgImage->Picture().Empty() ? "empty" : "picture"); },
         "empty"},
        {"pnlSmallPreview", [&] { return f.pnlSmallPreview->Caption(); }, "Filter Preview Window "},
        {"pnlPreview", [&] { return f.pnlPreview->Caption(); }, "Filter preview sheet"},
        {"Panel1 height", [&] { return IntToStr(f.Panel1->Height()); }, "161"},
        {"Panel2 width", [&] { return IntToStr(f.Panel2->Width()); }, "337"},
        {"pnlDataLeft width", [&] { return IntToStr(f.pnlDataLeft->Width()); }, "633"},
        {"pnlScan height", [&] { return IntToStr(f.pnlScan->Height()); }, "24"},
        {"grpbxCoordinates", [&] {
             // Joins the group box caption with its width, so both have to match.
             return f.grpbxCoordinates->Caption() + "|" + IntToStr(f.grpbxCoordinates->Width());
         }, "Coordinates|336"},
        {"grpbxProgramOptions", [&] { return f.grpbxProgramOptions->Caption(); }, "Program Options"},
        {"grpbxTable", [&] { return f.grpbxTable->Caption(); }, "Table Options"},
        {"StatusBar", [&] { return f.StatusBar->SimpleText(); }, ""},
        {"scan memo", [&] { return std::string(f.scan->Visible() ? "shown" : "hidden"); }, "hidden"},
        {"mImageInfo", [&] {
             // The memo text comes first, so an empty memo gives an expected string that starts
             // with "|".
             return f.mImageInfo->Text() + "|" + (f.mImageInfo->ReadOnly() ? "read only" : "editable");
         }, "|read only"},
        {"mInfo", [&] {
             // The point size is read from the font of the underlying Qt memo widget, not from a
             // property of the wrapper.
             return std::string(f.mInfo->ReadOnly() ? "read only" : "editable") + "|" +
                    IntToStr(f.mInfo->QtMemo()->font().pointSize());
         }, "read only|10"},
        {"shapes parked", [&] {
             // Each of the five marker shapes adds its four bound values with no separator, then
             // "v" or "h" for visible or hidden. "-1-1-1-1h" reads as a hidden shape whose bounds
             // are all -1.
             std::string s;
             for (Shape* shape : {f.shpOrefx.get(), f.shpOrefy.get(), f.shpXref.get(),
                                  f.shpYref.get(), f.shpScan.get()}) {
                 const Rect r = shape->BoundsRect();
                 s += IntToStr(r.Left) + IntToStr(r.Top) + IntToStr(r.Right) + IntToStr(r.Bottom) +
                      (shape->Visible() ? "v" : "h") + ",";
             }
             return s;
         }, "-1-1-1-1h,-1-1-1-1h,-1-1-1-1h,-1-1-1-1h,-1-1-1-1h,"},
    });
}

// Checks every edit, combo box, check box, button and up-down on the options pages, in the order
// of the pages named in the comments.
TEST_F(FormTest, OptionsPageStartsAsDesigned) {
    TfrmTracimond& f = *form;
    ExpectAll({
        {"dtX0", [&] { return Text(*f.dtX0); }, "|max 0"},
        {"dtY0", [&] { return Text(*f.dtY0); }, "|max 0"},
        {"dtRX0", [&] { return Text(*f.dtRX0); }, "0|max 0"},
        {"dtRY0", [&] { return Text(*f.dtRY0); }, "0|max 0"},
        {"dtX1", [&] { return Text(*f.dtX1); }, "|max 0"},
        {"dtY1", [&] { return Text(*f.dtY1); }, "|max 0"},
        {"dtRX1", [&] { return Text(*f.dtRX1); }, "1|max 0"},
        {"dtRY1", [&] { return Text(*f.dtRY1); }, "1|max 0"},
        {"dtSX0", [&] { return Text(*f.dtSX0); }, "|max 0"},
        {"dtSY0", [&] { return Text(*f.dtSY0); }, "|max 0"},
        {"dtSX1", [&] { return Text(*f.dtSX1); }, "|max 0"},
        {"dtSY1", [&] { return Text(*f.dtSY1); }, "|max 0"},
        {"cmbxExecute", [&] { return Combo(*f.cmbxExecute); },
         "Normal,Open Scan Sheet,Open Preview Sheet,Open Data Sheet,|1"},
        {"cmbxOpenImage", [&] { return Combo(*f.cmbxOpenImage); }, "Normal,Open Image Sheet,|1"},
        {"cmbxDataFile", [&] { return Combo(*f.cmbxDataFile); }, "Normal,Try to Open Image,|1"},
        {"cmbxPreviewSmall", [&] { return Combo(*f.cmbxPreviewSmall); },
         "None,Black and White,Gray Filter,RGB Filter,|2"},
        {"cmbxPreviewSheet", [&] { return Combo(*f.cmbxPreviewSheet); },
         "None,Black and White,Gray Filter,RGB Filter,|0"},
        {"chkAutoFix", [&] { return Box(*f.chkAutoFix); }, "Autofix on validation failure|clear|on"},
        {"chkLeaveOptions", [&] { return Box(*f.chkLeaveOptions); },
         "Do not import program options|ticked|on"},
        {"btnValidate", [&] { return Push(*f.btnValidate); }, "&Validate|on"},
        {"btnPreview", [&] { return Push(*f.btnPreview); }, "Pr&eview|on"},
        {"btnScan", [&] { return Push(*f.btnScan); }, "&Scan|on"},
        {"btnReset", [&] { return Push(*f.btnReset); }, "Reset|on"},
        // Page "Scan".
        {"pdwnScanWidth", [&] { return Range(*f.pdwnScanWidth); }, "1..1 at 1|1"},
        {"chkOutsideFLT", [&] { return Box(*f.chkOutsideFLT); }, "Filter outside threshold range|clear|on"},
        {"chkInverse", [&] { return Box(*f.chkInverse); }, "Inverse scanning mode|clear|on"},
        {"chkRGBmode", [&] { return Box(*f.chkRGBmode); }, "Use RGB parameters|clear|on"},
        {"chkWeightedX", [&] { return Box(*f.chkWeightedX); }, "Weighted X points|clear|on"},
        {"chkWeightedY", [&] { return Box(*f.chkWeightedY); }, "Weighted Y points|ticked|on"},
        {"pdwnThreshold_min", [&] { return Range(*f.pdwnThreshold_min); }, "0..255 at 0|0"},
        {"pdwnThreshold_max", [&] { return Range(*f.pdwnThreshold_max); }, "0..255 at 128|128"},
        // Page "RGB Scan".
        {"chkRed", [&] { return Box(*f.chkRed); }, "Red filter|clear|on"},
        {"chkGreen", [&] { return Box(*f.chkGreen); }, "Green filter|clear|on"},
        {"chkBlue", [&] { return Box(*f.chkBlue); }, "Blue filter|clear|on"},
        {"pdwnRedMin", [&] { return Range(*f.pdwnRedMin); }, "0..255 at 0|0"},
        {"pdwnRedMax", [&] { return Range(*f.pdwnRedMax); }, "0..255 at 255|255"},
        {"pdwnGreenMin", [&] { return Range(*f.pdwnGreenMin); }, "0..255 at 0|0"},
        {"pdwnGreenMax", [&] { return Range(*f.pdwnGreenMax); }, "0..255 at 255|255"},
        {"pdwnBlueMin", [&] { return Range(*f.pdwnBlueMin); }, "0..255 at 0|0"},
        {"pdwnBlueMax", [&] { return Range(*f.pdwnBlueMax); }, "0..255 at 255|255"},
        // Page "Options".
        {"chkClipboard", [&] { return Box(*f.chkClipboard); }, "Copy output to clipboard|ticked|on"},
        {"chkScanParams", [&] { return Box(*f.chkScanParams); }, "Include scan parameters|clear|on"},
        {"chkColumns", [&] { return Box(*f.chkColumns); }, "Include column names|clear|on"},
        {"dtDelimiter", [&] { return Text(*f.dtDelimiter); }, ";|max 8"},
        {"chkReal", [&] { return Box(*f.chkReal); }, "Real coordinates|ticked|on"},
        {"chkSdev", [&] { return Box(*f.chkSdev); }, "SDEV|clear|on"},
        {"chkSdevY", [&] { return Box(*f.chkSdevY); }, "SDEV/Y|clear|on"},
        {"chkBitmap", [&] { return Box(*f.chkBitmap); }, "Bitmap coordinates|clear|on"},
        {"cmbxPrimary", [&] { return Combo(*f.cmbxPrimary); },
         "Real coordinates,SDEV,SDEV/Y,Bitmap coordinates,|0"},
        // Page "Output".
        {"dtLabelX", [&] { return Text(*f.dtLabelX); }, "X|max 62"},
        {"dtLabelY", [&] { return Text(*f.dtLabelY); }, "Y|max 62"},
        {"dtLabelSdev", [&] { return Text(*f.dtLabelSdev); }, "SDEV|max 62"},
        {"dtLabelSdevY", [&] { return Text(*f.dtLabelSdevY); }, "SDEV/Y|max 62"},
        {"dtLabelPX", [&] { return Text(*f.dtLabelPX); }, "X [px]|max 62"},
        {"dtLabelPY", [&] { return Text(*f.dtLabelPY); }, "Y [px]|max 62"},
        // Page "Data Points".
        {"chkEnableMissingData", [&] { return Box(*f.chkEnableMissingData); },
         "Enable missing data mode|clear|on"},
        {"chkInterpolate", [&] { return Box(*f.chkInterpolate); },
         "Use linear missing point interpolation|clear|on"},
        {"chkLastValue", [&] { return Box(*f.chkLastValue); },
         "Use last calculated values for missing data|clear|on"},
        {"dtMissingY", [&] { return Text(*f.dtMissingY); }, "0|max 62"},
        {"dtMissingPY", [&] { return Text(*f.dtMissingPY); }, "0|max 62"},
    });
}

// Checks the chart series, the data grid, the table buttons and the four file dialogs.
TEST_F(FormTest, ScanDataAndDialogsStartAsDesigned) {
    TfrmTracimond& f = *form;
    ExpectAll({
        {"series", [&] {
             // Each series adds its title, "+" when active or "-" when not, then its point count.
             // "Real-0" therefore means the series is inactive and empty.
             std::string s;
             for (int i = 0; i < f.ChartXY->SeriesCount(); ++i)
                 s += f.ChartXY->Series(i)->Title() + (f.ChartXY->Series(i)->Active() ? "+" : "-") +
                      IntToStr(f.ChartXY->Series(i)->Count()) + ",";
             return s;
         }, "Real-0,Sdev-0,SdevY-0,Bitmap-0,Calculated-0,"},
        {"Series1..5", [&] {
             // Checks that the form's Series1 and Series5 fields are the same objects as chart
             // series 0 and 4, not separate copies.
             return std::string(f.Series1 == f.ChartXY->Series(0) && f.Series5 == f.ChartXY->Series(4)
                                    ? "in order" : "out of order");
         }, "in order"},
        {"log axis", [&] { return OnOff(f.ChartXY->LeftAxisLogarithmic()); }, "off"},
        {"chkbxLogarith", [&] { return Box(*f.chkbxLogarith); }, "Logarthmic scale|clear|on"},
        {"chkShowReal", [&] { return Box(*f.chkShowReal); }, "Real|clear|off"},
        {"chkShowCalculated", [&] { return Box(*f.chkShowCalculated); }, "Calculated|clear|off"},
        {"chkShowSdev", [&] { return Box(*f.chkShowSdev); }, "Sdev|clear|off"},
        {"chkShowSdevY", [&] { return Box(*f.chkShowSdevY); }, "Sdev/Y|clear|off"},
        {"chkShowBitmap", [&] { return Box(*f.chkShowBitmap); }, "Bitmap|clear|off"},
        {"grid size", [&] {
             // The fixed column count and fixed row count are written side by side, so "fixed 11"
             // means one fixed column and one fixed row.
             return IntToStr(f.grid->ColCount()) + "x" + IntToStr(f.grid->RowCount()) + " fixed " +
                    IntToStr(f.grid->FixedCols()) + IntToStr(f.grid->FixedRows());
         }, "7x2 fixed 11"},
        {"grid header", [&] {
             std::string s;
             // Reads the seven column labels from row 0.
             for (int c = 0; c < 7; ++c) s += f.grid->Cells(c, 0) + ",";
             return s;
         }, "N,X,Y,SDEV,SDEV/Y,X [px],Y [px],"},
        {"grid row 1", [&] {
             std::string s;
             // The single data row starts empty, so seven blank cells give seven commas.
             for (int c = 0; c < 7; ++c) s += f.grid->Cells(c, 1) + ",";
             return s;
         }, ",,,,,,,"},
        {"grid widths", [&] {
             std::string s;
             // Reads the width of each of the seven columns.
             for (int c = 0; c < 7; ++c) s += IntToStr(f.grid->ColWidths(c)) + ",";
             return s;
         }, "40,102,102,102,102,78,78,"},
        {"btnTableClear", [&] { return Push(*f.btnTableClear); }, "Clear &Table Data|on"},
        {"btnTableAll", [&] { return Push(*f.btnTableAll); }, "Select &All|on"},
        {"btnTableCopy", [&] { return Push(*f.btnTableCopy); }, "&Copy Selection|on"},
        {"OpenPictureDialog", [&] { return f.OpenPictureDialog.Filter + "|" + f.OpenPictureDialog.DefaultExt; },
         "Bitmaps (*.bmp)|*.bmp|"},
        {"OpenXMLdata", [&] { return f.OpenXMLdata.Filter + "|" + f.OpenXMLdata.DefaultExt; },
         "Data File (*.xml)|*.xml|"},
        {"dlgSaveScan", [&] {
             // The dialog Title is last. It is empty, so the expected string ends with "|".
             return f.dlgSaveScan.Filter + "|" + f.dlgSaveScan.DefaultExt + "|" +
                    OnOff(f.dlgSaveScan.OverwritePrompt) + "|" + f.dlgSaveScan.Title;
         }, "Scan File (*.xml)|*.xml|*.xml|on|"},
        {"dlgSaveData", [&] {
             return f.dlgSaveData.Filter + "|" + f.dlgSaveData.DefaultExt + "|" +
                    OnOff(f.dlgSaveData.OverwritePrompt) + "|" + f.dlgSaveData.Title;
         }, "Text File (*.txt)|*.txt|txt|on|"},
    });
}

// Checks the form's own fields after construction: the drag and mouse positions, the mode flags,
// the area and marker positions, the engine, and the three parameter records.
TEST_F(FormTest, OwnFieldsStartAsDesigned) {
    TfrmTracimond& f = *form;
    EXPECT_EQ(f.VersionText, "2.1.1");
    EXPECT_EQ(f.DragStartX + f.DragEndX + f.DragStartY + f.DragEndY, 0);
    EXPECT_EQ(f.MouseX, -1);
    EXPECT_EQ(f.MouseY, -1);
    EXPECT_FALSE(f.DraggingArea);
    EXPECT_EQ(f.MarkMode, 0);
    EXPECT_FALSE(f.Marking);
    EXPECT_TRUE(f.AreaFree);
    EXPECT_FALSE(f.AreaLocked);
    // All four scan-area bounds start at -1.
    for (double v : {f.AreaX0, f.AreaX1, f.AreaY0, f.AreaY1}) EXPECT_EQ(v, -1.0);
    // Every entry of every marker row starts at -1, matching the parked shapes checked above.
    for (const auto& row : f.MarkerPos)
        for (double v : row) EXPECT_EQ(v, -1.0);
    EXPECT_FALSE(f.ImageShown);
    EXPECT_FALSE(f.CursorHidden);
    EXPECT_EQ(f.Engine, nullptr);
    EXPECT_FALSE(f.HasEngine);
    EXPECT_TRUE(f.AskFileName);
    EXPECT_FALSE(f.FromClipboard);
    EXPECT_FALSE(f.Updating);
    EXPECT_FALSE(f.UpDownBusy);
    EXPECT_EQ(f.ValidationLog, "");
    // Min and max pairs for red, green and blue, matching the RGB up-down positions checked on the
    // options page.
    const int positions[6] = {0, 255, 0, 255, 0, 255};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f.RgbWindowPositions[i], positions[i]) << i;
    EXPECT_FALSE(f.ValidationPassed);
    EXPECT_EQ(f.DecimalSymbol, ".");
    EXPECT_EQ(f.DataRowCount, 0);
    EXPECT_EQ(f.ParameterText, "");

    // The working record holds the defaults with an empty picture description of zeros.
    KParameters expected;
    // The expected working record is a default KParameters whose image part is empty text with
    // zero numbers and whose decimal symbol is ".".
    expected.image = KImage{"", 0, 0, 0};
    expected.decimal_symbol = ".";
    // Fields flattens a record into name and text-value pairs, so the comparison covers every
    // field, and a failure shows which field differs.
    EXPECT_EQ(Fields(f.Parameters), Fields(expected));
    EXPECT_EQ(Fields(f.FileParameters), Fields(ZeroParameters()));
    EXPECT_EQ(Fields(f.ScanParameters), Fields(ZeroParameters()));
    // MarkerShadow holds only coordinates. Putting it into an otherwise default record lets Fields
    // compare it with the default coordinates.
    KParameters shadow;
    shadow.coordinates = f.MarkerShadow;
    const KParameters defaults;
    EXPECT_EQ(Fields(shadow), Fields(defaults));
}

// Every field of ZeroParameters, read as text, must be either empty or exactly "0".
TEST_F(FormTest, ZeroParametersHoldNoTextAndNoNumber) {
    for (const auto& field : Fields(ZeroParameters())) {
        const bool zero = field.second.empty() || field.second == "0";
        EXPECT_TRUE(zero) << field.first << "=" << field.second;
    }
}

// Rebuilds the form once for each desktop decimal symbol. The form copies the symbol as it is into
// DecimalSymbol and into Parameters, so an empty desktop setting stays empty.
TEST_F(FormTest, UserWithoutDecimalSymbolGetsEmptyText) {
    for (const std::string symbol : {"", ",", "."}) {
        desktop.Decimal = symbol;
        Create();
        EXPECT_EQ(form->DecimalSymbol, symbol);
        EXPECT_EQ(form->Parameters.decimal_symbol, symbol);
    }
}
