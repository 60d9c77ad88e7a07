// The commands beside the data grid and the column-label edits, on a grid filled as a scan
// fills it.
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>

#include "OutputFixture.h"

// Fixture for the table commands. It adds helpers that type into the six label edits and read back
// the grid's header row.
class TableCommands : public OutputTest {
protected:
    // Sets texts in the order X, Y, SDEV, SDEV/Y, X px, Y px. A shorter list leaves the later
    // edits unchanged, and the list must hold at most six entries.
    void SetLabels(const std::vector<std::string>& texts) {
        controls::Edit* edits[] = {form->dtLabelX.get(),    form->dtLabelY.get(),  form->dtLabelSdev.get(),
                                   form->dtLabelSdevY.get(), form->dtLabelPX.get(), form->dtLabelPY.get()};
        for (std::size_t i = 0; i < texts.size(); ++i) edits[i]->SetText(texts[i]);
    }
    // Reads columns 0 to 6 of row 0, putting "|" after each, so column 0 shows as "N|".
    std::string HeaderRow() const {
        std::string row;
        for (int c = 0; c < 7; ++c) row += form->grid->Cells(c, 0) + "|";
        return row;
    }
};

// One OnExit stores all six labels into Parameters and rewrites the grid header, including the
// empty Y label.
TEST_F(TableCommands, LeavingAnyLabelEditStoresAllSixAndShowsThemInTheHeader) {
    SetLabels({"t", "", "s", "s/y", "col", "row"});
    ASSERT_TRUE(form->dtLabelPY->OnExit);
    controls::Fire(form->dtLabelPY->OnExit);  // the last edit stores the first ones too
    const KLabels& l = form->Parameters.labels;
    EXPECT_EQ(l.x + "|" + l.y + "|" + l.sdev + "|" + l.sdevY + "|" + l.bitmapX + "|" + l.bitmapY,
              "t||s|s/y|col|row");
    EXPECT_EQ(HeaderRow(), "N|t||s|s/y|col|row|");
    EXPECT_FALSE(form->Updating);

    // While the form updates its controls the edits store nothing.
    SetLabels({"other"});
    // While Updating is true, OnExit leaves both the stored label and the header unchanged. The
    // flag is cleared again so that the later fires take effect.
    form->Updating = true;
    controls::Fire(form->dtLabelX->OnExit);
    form->Updating = false;
    EXPECT_EQ(form->Parameters.labels.x, "t");
    EXPECT_EQ(form->grid->Cells(1, 0), "t");

    // Every one of the six edits is bound.
    for (controls::Edit* e : {form->dtLabelX.get(), form->dtLabelY.get(), form->dtLabelSdev.get(),
                              form->dtLabelSdevY.get(), form->dtLabelPX.get()}) {
        // Adds "!" to five edits: "other" becomes "other!" and the empty Y label becomes "!".
        // dtLabelPY is not in this loop, so the header still ends with "row".
        e->SetText(e->Text() + "!");
        controls::Fire(e->OnExit);
    }
    EXPECT_EQ(HeaderRow(), "N|other!|!|s!|s/y!|col!|row|");
}

// Clear resets DataRowCount to 0 and leaves two rows, the header and one blank row. The header
// labels and the parameter text of the scan stay as they were.
TEST_F(TableCommands, ClearEmptiesThePointRowsOnly) {
    GiveEngine(ThreePoints());
    TakeSnapshot();
    FillGrid(3);
    const std::string block = form->ParameterText;
    form->btnTableClear->Click();
    EXPECT_EQ(form->DataRowCount, 0);
    EXPECT_EQ(form->grid->RowCount(), 2);
    for (int c = 0; c < 7; ++c) EXPECT_EQ(form->grid->Cells(c, 1), "") << c;
    EXPECT_EQ(HeaderRow(), "N|X|Y|SDEV|SDEV/Y|X [px]|Y [px]|");
    EXPECT_EQ(form->ParameterText, block);

    // A second clear finds nothing to do; Copy Data still outputs every point of the scan.
    form->StatusBar->SetSimpleText("before");
    // The status text is unchanged, so a second clear shows no message.
    form->btnTableClear->Click();
    EXPECT_EQ(Status(), "before");
    // Copy Data starts disabled, so it is enabled by hand here. The clipboard then holds the three
    // points of the scan, not the text of the cleared grid.
    form->mnCopyData->SetEnabled(true);
    form->mnCopyData->Click();
    EXPECT_EQ(desktop.Clipboard, "0.5;-1.25\r\n1;7\r\n1.5;1E-5");
}

TEST_F(TableCommands, SelectAllTakesEveryPointCellButTheNumbers) {
    // On an empty grid, Select All only reports a status message.
    form->btnTableAll->Click();
    EXPECT_EQ(Status(), "No data to select");
    FillGrid(4);
    form->StatusBar->SetSimpleText("before");
    form->btnTableAll->Click();
    // The selection covers columns 1 to 6 and rows 1 to 4, leaving out the N column and the
    // header. The status stays "before", so no message is shown.
    EXPECT_EQ(form->grid->Selection(), (controls::GridRect{1, 1, 6, 4}));
    EXPECT_EQ(Status(), "before");
}

TEST_F(TableCommands, CopySelectionTakesTheCellsAsShown) {
    struct Case {
        const char* name;
        controls::GridRect selection;
        bool header;
        bool parameters;
        std::string delimiter;
        std::string expected;  // after the parameter block when `parameters`
    };
    // "block before the rows" joins the N/A cell and the c5 cell with "--". "empty delimiter" runs
    // the labels together as "XY".
    const Case cases[] = {
        {"all with header", {1, 1, 6, 2}, true, false, ";",
         "X;Y;SDEV;SDEV/Y;X [px];Y [px]\r\nc1r1;c2r1;c3r1;N/A;c5r1;c6r1\r\nc1r2;c2r2;c3r2;N/A;c5r2;c6r2"},
        {"one cell", {3, 2, 3, 2}, false, false, ";", "c3r2"},
        {"one cell with header and block", {2, 1, 2, 1}, true, true, "\t", "Y\r\nc2r1"},
        {"block before the rows", {4, 1, 5, 2}, false, true, "--", "N/A--c5r1\r\nN/A--c5r2"},
        {"empty delimiter", {1, 2, 2, 2}, true, false, "", "XY\r\nc1r2c2r2"},
    };
    GiveEngine(ThreePoints());
    TakeSnapshot();
    const std::string block = form->ParameterText;
    FillGrid(2);
    // The SDEV/Y column is overwritten with "N/A", so the copies show grid text exactly as
    // displayed.
    for (int r = 1; r <= 2; ++r) form->grid->SetCells(4, r, "N/A");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->grid->SetSelection(c.selection);
        form->Parameters.firstline_labels = c.header;
        form->Parameters.program.include_parameters = c.parameters;
        form->Parameters.delimiter = c.delimiter;
        // The clipboard is cleared before each case so that text left from an earlier case cannot
        // pass the check.
        desktop.Clipboard.clear();
        form->btnTableCopy->Click();
        EXPECT_EQ(desktop.Clipboard, (c.parameters ? block : std::string()) + c.expected);
    }
    // None of the cases opens a message box.
    EXPECT_TRUE(desktop.Boxes.empty());
}

TEST_F(TableCommands, CopySelectionUsesALabelEditedAfterTheScanAtOnce) {
    GiveEngine(ThreePoints());
    TakeSnapshot();
    FillGrid(1);
    // Only X and Y are set. X becomes "Time" and Y becomes empty, and the other labels keep their
    // defaults.
    SetLabels({"Time", ""});
    controls::Fire(form->dtLabelX->OnExit);
    form->Parameters.firstline_labels = true;
    form->grid->SetSelection(controls::GridRect{1, 1, 3, 1});
    form->btnTableCopy->Click();
    EXPECT_EQ(desktop.Clipboard, "Time;;SDEV\r\nc1r1;c2r1;c3r1") << "an empty label keeps its delimiters";
}

// Three cases with nothing to copy: an empty grid, a grid after Clear, and a selection of one
// blank cell. In none of them is any text written to the clipboard.
TEST_F(TableCommands, CopySelectionWithNothingToCopyLeavesTheClipboard) {
    desktop.Clipboard = "old";
    form->btnTableCopy->Click();
    EXPECT_EQ(Status(), "No data to copy");

    FillGrid(2);
    form->btnTableClear->Click();
    form->StatusBar->SetSimpleText("before");
    form->btnTableCopy->Click();
    EXPECT_EQ(Status(), "No data to copy") << "after Clear Table Data";

    FillGrid(2);
    form->grid->SetCells(2, 2, "");
    form->grid->SetSelection(controls::GridRect{2, 2, 2, 2});
    form->btnTableCopy->Click();
    EXPECT_EQ(Status(), "Nothing to copy to clipboard");
    EXPECT_EQ(desktop.ClipboardTextWrites, 0);
    EXPECT_EQ(desktop.Clipboard, "old");
}

// When the clipboard refuses, the copy shows one message box titled like the window, and the grid
// keeps its row.
TEST_F(TableCommands, CopySelectionToAClipboardThatRefusesIsReported) {
    FillGrid(1);
    desktop.FailClipboard = true;
    form->btnTableCopy->Click();
    ASSERT_EQ(desktop.Boxes.size(), 1u);
    EXPECT_EQ(desktop.Boxes[0].Text, "Cannot open clipboard.");
    EXPECT_EQ(desktop.Boxes[0].Caption, "Tracimond 2");
    EXPECT_EQ(form->DataRowCount, 1);
}

TEST_F(TableCommands, TypingALabelAndTabbingOnRenamesTheColumn) {
    Show();
    form->pgctrlMain->SetActivePageIndex(1);
    // Main page 1 is Options and options page 3 is Output, where the label edits sit.
    form->pgctrlOptions->SetActivePageIndex(3);
    QWidget* edit = form->dtLabelSdev->QtEdit();
    edit->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(form->dtLabelSdev->Focused());
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, " [V]");
    // While the user is still typing, the header keeps the old label. It changes only when focus
    // leaves the edit.
    EXPECT_EQ(form->grid->Cells(3, 0), "SDEV") << "the header follows on leaving the edit";
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_FALSE(form->dtLabelSdev->Focused());
    EXPECT_EQ(form->Parameters.labels.sdev, "SDEV [V]");
    EXPECT_EQ(form->grid->Cells(3, 0), "SDEV [V]");
}

TEST_F(TableCommands, TheHeaderRowStaysInViewOverAScrolledTableAndOutOfTheCopy) {
    Show();
    // Main page 4 is Data. The grid is filled with 693 rows so that a scroll bar appears.
    form->pgctrlMain->SetActivePageIndex(4);
    FillGrid(693);
    QTableView* view = form->grid->QtGrid();
    QWidget* port = view->viewport();
    QScrollBar* bar = view->verticalScrollBar();
    // The row of labels as the screen shows it.
    auto labelRow = [&] {
        // Grabs from the screen an 18-pixel strip at the top of the grid viewport, which is where
        // the label row shows.
        QApplication::processEvents();
        const QPoint at = port->mapTo(form.get(), QPoint(0, 0));
        return form->screen()->grabWindow(form->winId(), at.x(), at.y(), port->width(), 18)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // The comparison image is grabbed only after the scroll bar is visible, so that the layout has
    // settled.
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->isVisible(); }));
    const QImage labels = labelRow();
    // Sends forty wheel notches of -120 each, one notch down per event.
    for (int notch = 0; notch < 40; ++notch) {
        const QPointF at(port->width() / 2.0, port->height() / 2.0);
        QWheelEvent wheel(at, port->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(port, &wheel);
    }
    EXPECT_GT(bar->value(), 100);
    EXPECT_EQ(labelRow(), labels) << "after the wheel";
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(labelRow(), labels) << "after Ctrl+End";
    const controls::GridRect last{6, 693, 6, 693};
    EXPECT_EQ(form->grid->Selection(), last);
    // Clicks the label cell in model row 0, column 2, which must not change the selection.
    QTest::mouseClick(port, Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 2)).center());
    EXPECT_EQ(form->grid->Selection(), last) << "a click on a label selects nothing";

    form->btnTableAll->Click();
    EXPECT_EQ(form->grid->Selection(), (controls::GridRect{1, 1, 6, 693}));
    form->Parameters.firstline_labels = false;
    form->Parameters.program.include_parameters = false;
    form->btnTableCopy->Click();
    const std::string& copy = desktop.Clipboard;
    EXPECT_EQ(copy.substr(0, 32), "c1r1;c2r1;c3r1;c4r1;c5r1;c6r1\r\nc");
    EXPECT_EQ(copy.substr(copy.size() - 42), "\nc1r693;c2r693;c3r693;c4r693;c5r693;c6r693");
    // 693 rows joined by "\r\n" give 692 line feeds, with no line break after the last row.
    EXPECT_EQ(std::count(copy.begin(), copy.end(), '\n'), 692);

    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), 0);
    // Column 0 is 40 pixels wide and the label row is 18 pixels high, so the first data cell
    // starts at (40, 18).
    EXPECT_EQ(view->visualRect(view->model()->index(1, 1)).topLeft(), QPoint(40, 18));
    EXPECT_EQ(labelRow(), labels);
}
