// Save Data and Copy Data from their menu items and tool buttons: the dialog, the exact bytes,
// failures that keep the old file and the clipboard, and nothing to output.
#include <sys/stat.h>
#include <unistd.h>

#include <QColor>

#include "OutputFixture.h"
#include "SaveTargets.h"

namespace {

constexpr const char* kScannedText =
    "X;Y;Calculated;X [px];Y [px]\r\n0;0.5;0;0;1\r\n0.5;1.5;0;1;3\r\n1;2.5;1;2;7\r\n1.5;0;0;3;0\r\n2;1;0;4;2";

}  // namespace

class SaveCopyData : public OutputTest {
protected:
    // A real scan of a 5 x 4 picture with one black pixel in every column but the middle one,
    // calibrated so that real values are half the bitmap values; the middle column is
    // substituted.
    void ScanSmallPicture() {
        QImage image(5, 4, QImage::Format_RGB32);
        image.fill(Qt::white);
        const int bitmapY[5] = {1, 3, -1, 0, 2};
        for (int x = 0; x < 5; ++x)
            if (bitmapY[x] >= 0) image.setPixelColor(x, 4 - 1 - bitmapY[x], Qt::black);
        auto engine = std::make_unique<Tracimond>();
        ASSERT_TRUE(engine->LoadImage(picture::Picture::FromImage(image)));
        KParameters measured;
        ASSERT_TRUE(engine->GetParameters(measured));
        KParameters& p = form->Parameters;
        // Only the image part of what the engine measured is kept; the coordinates and program
        // flags set below come from the form's own parameters, and their effect is checked byte
        // for byte against kScannedText.
        p.image = measured.image;
        p.coordinates = KCoordinates{0, 0, 4, 2, 0.0, 0.0, 2.0, 1.0, 0, 0, 4, 3};
        p.program.calc_bitmap = true;
        p.program.missing_mode = true;
        p.firstline_labels = true;
        engine->SetParameters(p);
        // Missing-data mode fills the empty middle column with missing_y and missing_py, giving
        // the row 1;2.5;1;2;7, the one whose Calculated field is 1.
        engine->SetMissingDataMode(true, false, false);
        engine->missing_y = 2.5;
        engine->missing_py = 7;
        ASSERT_TRUE(engine->Scan(true, false, false, true));
        // The form takes ownership of the engine; HasEngine is set with it, because the tests that
        // run with no engine expect the commands to do nothing at all.
        form->Engine = std::move(engine);
        form->HasEngine = true;
        TakeSnapshot();
        EnableOutput();
    }

    void EnableOutput() {
        // Both commands are enabled in the menu and the toolbar, so every click below reaches its
        // handler whichever control a test uses.
        for (controls::MenuItem* m : {form->mnCopyData.get(), form->mnSaveData.get()}) m->SetEnabled(true);
        for (controls::ToolButton* b : {form->btnCopy.get(), form->btnSaveData.get()}) b->SetEnabled(true);
    }
};

TEST_F(SaveCopyData, SaveWritesExactlyTheDataText) {
    ScanSmallPicture();
    const std::string path = Path("points.txt");
    // The old file is longer than the new text, so any bytes left past the new end would show up
    // in the exact comparison below.
    PutFile(path, "an older and much longer file that must not leave a tail behind");
    desktop.AnswerFile(path);
    form->mnSaveData->Click();

    ASSERT_EQ(desktop.Dialogs.size(), 1u);
    const desktop::FileDialogOptions& options = desktop.Dialogs[0].Options;
    EXPECT_TRUE(desktop.Dialogs[0].Save);
    EXPECT_EQ(options.Filter, "Text File (*.txt)|*.txt");
    EXPECT_EQ(options.DefaultExt, "txt");
    EXPECT_TRUE(options.OverwritePrompt);
    // The file must match exactly: CRLF between rows and no line break after the last row.
    EXPECT_EQ(FileBytes(path), kScannedText);
    EXPECT_TRUE(desktop.Boxes.empty());

    // The tool button saves the same way; the dialog starts from the last name.
    const std::string second = Path("again.txt");
    desktop.AnswerFile(second);
    form->btnSaveData->Click();
    ASSERT_EQ(desktop.Dialogs.size(), 2u);
    // The second dialog is offered the name of the first save, whichever control opened it.
    EXPECT_EQ(desktop.Dialogs[1].Options.FileName, path);
    EXPECT_EQ(FileBytes(second), kScannedText);
}

TEST_F(SaveCopyData, SaveCancelledOrWithoutEngineDoesNothing) {
    // The item is enabled by hand with no scan done, so the handler itself must notice that there
    // is no engine.
    form->mnSaveData->SetEnabled(true);
    form->mnSaveData->Click();
    EXPECT_TRUE(desktop.Dialogs.empty()) << "no engine: not even the dialog";

    ScanSmallPicture();
    form->StatusBar->SetSimpleText("before");
    desktop.AnswerCancel();
    form->mnSaveData->Click();
    // Cancelling still counts the one dialog, but nothing is written, no box appears and the
    // status text is left alone.
    EXPECT_EQ(desktop.Dialogs.size(), 1u);
    EXPECT_TRUE(desktop.Writes.empty());
    EXPECT_TRUE(desktop.Boxes.empty());
    EXPECT_EQ(Status(), "before");
}

TEST_F(SaveCopyData, FailedSaveKeepsTheOldFileAndTheProgramGoesOn) {
    ScanSmallPicture();
    struct Case {
        const char* name;
        std::string path;
        bool scriptedFailure;  // a full disk: the write is refused
    };
    const std::string existing = Path("kept.txt");
    PutFile(existing, "old contents");
    // The first case fails in the real file system; the second scripts a refused write over a file
    // that already exists.
    for (const Case& c : {Case{"folder missing", Path("no/such/folder/points.txt"), false},
                          Case{"existing file on a full disk", existing, true}}) {
        SCOPED_TRACE(c.name);
        desktop.Boxes.clear();
        desktop.FailWrites = c.scriptedFailure;
        form->StatusBar->SetSimpleText("before");
        desktop.AnswerFile(c.path);
        form->mnSaveData->Click();
        ASSERT_EQ(desktop.Boxes.size(), 1u);
        EXPECT_EQ(desktop.Boxes[0].Text, "Unable to save data.");
        EXPECT_EQ(desktop.Boxes[0].Caption, "Save Error");
        EXPECT_EQ(desktop.Boxes[0].Kind, desktop::MB_ICONERROR);
        EXPECT_EQ(Status(), "before");
        // A failure is reported in a box and the program is never terminated.
        EXPECT_EQ(desktop.TerminateCalls, 0);
    }
    // The refused write over kept.txt left its old bytes in place.
    EXPECT_EQ(FileBytes(existing), "old contents");

    desktop.FailWrites = false;
    desktop.AnswerFile(existing);
    form->mnSaveData->Click();
    EXPECT_EQ(FileBytes(existing), kScannedText) << "the next save works";
}

TEST_F(SaveCopyData, SaveOverAFileWithAnotherNameKeepsBothNamesOnTheOneFile) {
    ScanSmallPicture();
    const std::string path = Path("points.txt");
    const std::string other = Path("shared points.txt");
    PutFile(path, "old contents");
    // A hard link gives the same file a second name; a save that wrote a new file and renamed it
    // over path would split the two names apart.
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    desktop.AnswerFile(path);
    form->btnSaveData->Click();
    EXPECT_TRUE(desktop.Boxes.empty());
    EXPECT_EQ(FileBytes(path), kScannedText);
    EXPECT_EQ(FileBytes(other), kScannedText) << "the other name sees the saved data";
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // The same inode with two links shows that the bytes were written into the existing file.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
}

TEST_F(SaveCopyData, SaveWritesWhereADirectWriteWouldAndChangesOnlyTheBytes) {
    ScanSmallPicture();
    // Every layout in Targets() is run through the menu command, each case in a fresh folder of
    // its own.
    savetest::SaveToEveryTarget(folder.path().toStdString(), kScannedText, "Unable to save data.", desktop,
                                [&](const std::string& name) {
                                    desktop.AnswerFile(name);
                                    form->mnSaveData->Click();
                                });
}

TEST_F(SaveCopyData, SaveAfterAScanWithoutPointsWritesNothing) {
    ScanSmallPicture();
    // With a count of 0 the save dialog still opens, but the status bar reports that there is
    // nothing to save and no write is made.
    form->Engine->count = 0;  // the latest scan found nothing; the commands stay enabled
    const std::string path = Path("kept.txt");
    PutFile(path, "old contents");
    desktop.AnswerFile(path);
    form->btnSaveData->Click();
    EXPECT_EQ(desktop.Dialogs.size(), 1u) << "the dialog still opens";
    EXPECT_EQ(Status(), "Nothing to save");
    EXPECT_TRUE(desktop.Writes.empty());
    EXPECT_EQ(FileBytes(path), "old contents");
}

TEST_F(SaveCopyData, CopyPutsTheDataTextOnTheClipboard) {
    ScanSmallPicture();
    desktop.Clipboard = "old";
    form->mnCopyData->Click();
    EXPECT_EQ(desktop.Clipboard, kScannedText);
    desktop.Clipboard = "old";
    form->btnCopy->Click();
    EXPECT_EQ(desktop.Clipboard, kScannedText);
    // Each click writes the clipboard exactly once, so the menu item and the button together make
    // two writes.
    EXPECT_EQ(desktop.ClipboardTextWrites, 2);
    EXPECT_TRUE(desktop.Boxes.empty());
}

TEST_F(SaveCopyData, CopyToAClipboardThatRefusesIsReportedAndTheProgramGoesOn) {
    ScanSmallPicture();
    desktop.Clipboard = "old";
    desktop.FailClipboard = true;
    form->StatusBar->SetSimpleText("before");
    form->btnCopy->Click();
    ASSERT_EQ(desktop.Boxes.size(), 1u);
    EXPECT_EQ(desktop.Boxes[0].Text, "Cannot open clipboard.");
    // A clipboard failure uses the program's name as the caption, not the "Save Error" caption
    // that saving uses.
    EXPECT_EQ(desktop.Boxes[0].Caption, "Tracimond 2");
    EXPECT_EQ(desktop.Boxes[0].Kind, desktop::MB_ICONERROR);
    // The refused copy leaves the old clipboard text untouched.
    EXPECT_EQ(desktop.Clipboard, "old");
    EXPECT_EQ(Status(), "before");
    EXPECT_EQ(desktop.TerminateCalls, 0);

    // Nothing was lost: the same points still save and copy.
    desktop.FailClipboard = false;
    form->btnCopy->Click();
    EXPECT_EQ(desktop.Clipboard, kScannedText);
}

TEST_F(SaveCopyData, CopyWithNothingToCopyLeavesTheClipboard) {
    form->mnCopyData->SetEnabled(true);
    form->StatusBar->SetSimpleText("before");
    form->mnCopyData->Click();
    EXPECT_EQ(Status(), "before") << "no engine: nothing at all";

    ScanSmallPicture();
    // Both a zero and a negative count are treated as having nothing to copy.
    for (int count : {0, -1}) {
        form->Engine->count = count;
        form->StatusBar->SetSimpleText("before");
        form->mnCopyData->Click();
        EXPECT_EQ(Status(), "Nothing to copy to the clipboard") << count;
    }
    // Neither the no-engine case nor the empty counts ever reached the clipboard or showed a box.
    EXPECT_EQ(desktop.ClipboardTextWrites, 0);
    EXPECT_TRUE(desktop.Boxes.empty());
}
