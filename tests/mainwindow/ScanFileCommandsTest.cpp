// Save Scan and Open Scan through the window: a saved set-up comes back under each way of
// opening, and a file that cannot be used is reported without changing anything.
#include <sys/stat.h>

#include <QFile>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <sstream>

#include "../desktop/Watchdog.h"
#include "PictureFixture.h"
#include "SaveTargets.h"

namespace {

// The exact message texts the open shows, newlines included.
const std::string kUnreadable = "Unable to open the data file.\n";
const std::string kInvalid = "Unable to open the data file or the\nXML data file format is invalid\n";

// Reads the whole file as raw bytes; a missing file gives an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so the file is closed and flushed at the end of this line.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every value a user can type or choose, none at its default, all valid for a 40 x 30
// picture: an empty delimiter, empty labels and labels with markup characters among them.
void SetUserValues(KParameters& p) {
    // The window values 10, 220, -1, -1, 5, 250 come back from the window as 10, 220, 0, 255, 5,
    // 250, which is what the position checks expect.
    p.options = KOptions{3, 12, 200, 10, 220, -1, -1, 5, 250, true, true, true, true, false};
    p.coordinates = KCoordinates{2, 3, 35, 27, -2.5, 1.25E-7, 1234.75, 0.125, 1, 2, 38, 28};
    p.delimiter = "";
    p.firstline_labels = true;
    p.labels = KLabels{"", "a<b", "&amp;", "\"q\"", "'s' & <", ""};
    p.program = KProgram{true, true, false, true, true, true, 3, true, false, true,
                         -3.75, 17.0, 2, 0, 0, 3, 1, true};
}

}  // namespace

class ScanFileTest : public PictureFormTest {
protected:
    // The user's decimal symbol, as the platform's number texts and the desktop both give it.
    void UseDecimal(char symbol) {
        SetDecimalSeparator(symbol);
        desktop.Decimal = std::string(1, symbol);
        Create();
    }

    // Both paths are turned into the platform's 8-bit file name encoding, as the file dialogs are
    // answered with it.
    std::string FolderPath() const { return QFile::encodeName(folder.path()).toStdString(); }
    std::string FilePath(const std::string& name) const {
        return QFile::encodeName(folder.filePath(QString::fromStdString(name))).toStdString();
    }

    // Shows the values in the window and hands them to the engine, as Preview does.
    void Enter(const std::function<void(KParameters&)>& change) {
        change(form->Parameters);
        form->ShowParameters(form->Parameters);
        form->SyncMarkersFromParameters();
        // Preview validates the values and builds the engine from them. A failed validation stops
        // the test and prints the log.
        form->btnPreviewClick();
        ASSERT_TRUE(form->ValidationPassed) << form->ValidationLog;
    }

    void Save(const std::string& path) {
        desktop.AnswerFile(path);
        // The answer is queued before the command, so the save dialog it opens returns this path.
        form->mnSaveXMLClick();
    }

    void OpenScan(const std::string& path, int choice) {
        form->cmbxDataFile->SetItemIndex(choice);
        desktop.AnswerFile(path);
        form->mnOpenData->Click();
    }

    std::vector<int> WindowPositions() const {
        return std::vector<int>(std::begin(form->RgbWindowPositions), std::end(form->RgbWindowPositions));
    }
    // Shadow and CoordinatesOf leave every other field at its default, so comparing their Fields
    // compares the coordinates alone.
    KParameters Shadow() const {
        KParameters p;
        p.coordinates = form->MarkerShadow;
        return p;
    }
    KParameters CoordinatesOf(const KParameters& from) const {
        KParameters p;
        p.coordinates = from.coordinates;
        return p;
    }
};

struct RoundTripCase {
    const char* name;
    int choice;  // item of cmbxDataFile
    char decimal;
    bool pictureThere;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class ScanFileRoundTripTest : public ScanFileTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(ScanFileRoundTripTest, EveryTypedValueComesBack) {
    const RoundTripCase& c = GetParam();
    UseDecimal(c.decimal);
    ShowPicture(40, 30);
    const std::string picturePath = form->Parameters.image.file_path;
    Enter(SetUserValues);
    const KParameters saved = form->Parameters;

    const std::string scanPath = FilePath("set-up.xml");
    Save(scanPath);
    ASSERT_TRUE(desktop.Boxes.empty()) << desktop.Boxes[0].Text;
    if (!c.pictureThere) {
        // Deletes the picture after the save, so the open finds the scan file but not the picture
        // it names.
        ASSERT_TRUE(QFile::remove(QFile::decodeName(picturePath.c_str())));
    }

    form->btnResetClick();
    // Unticked, the program options come from the file too, so every saved value can return.
    form->chkLeaveOptions->SetChecked(false);
    OpenScan(scanPath, c.choice);
    EXPECT_FALSE(form->Updating);
    EXPECT_EQ(Fields(Shadow()), Fields(CoordinatesOf(form->Parameters)));
    EXPECT_EQ(form->ValidationLog, "");

    // Only the second way of opening needs the picture. When the picture is gone, that way refuses
    // the set-up and resets everything.
    if (c.choice == 1 && !c.pictureThere) {
        // Nothing to show the set-up on: every value at its default, the picture named missing.
        ASSERT_EQ(desktop.Boxes.size(), 1u);
        EXPECT_EQ(desktop.Boxes[0].Caption, "Validation Failure");
        // rfind at position 0 checks that the message begins with the missing file's line; more
        // lines may follow.
        EXPECT_EQ(desktop.Boxes[0].Text.rfind("File not found: " + picturePath + "\n", 0), 0u) << desktop.Boxes[0].Text;
        EXPECT_EQ(desktop.Boxes[0].FileNames, std::vector<std::string>{picturePath});
        EXPECT_FALSE(form->HasEngine);
        EXPECT_FALSE(form->ImageShown);
        KParameters expected;
        expected.version = saved.version;
        // The image record names the file as missing with size -1 by -1, and keeps only the saved
        // bits per pixel.
        expected.image = KImage{"<File missing>", -1, -1, saved.image.bits_per_pixel};
        expected.decimal_symbol = std::string(1, c.decimal);
        EXPECT_EQ(Fields(form->Parameters), Fields(expected));
        return;
    }

    // The first way of opening restores every value even without the picture.
    EXPECT_TRUE(desktop.Boxes.empty()) << desktop.Boxes[0].Text;
    EXPECT_TRUE(form->HasEngine);
    EXPECT_EQ(Fields(form->Parameters), Fields(saved));
    // The window shows what came back.
    EXPECT_EQ(form->dtDelimiter->Text(), "");
    EXPECT_EQ(form->dtLabelSdevY->Text(), "\"q\"");
    EXPECT_EQ(form->dtLabelPX->Text(), "'s' & <");
    EXPECT_EQ(form->dtRY0->Text(), FloatToStr(1.25E-7));
    EXPECT_EQ(form->cmbxPreviewSheet->ItemIndex(), 1);
    EXPECT_EQ(WindowPositions(), (std::vector<int>{10, 220, 0, 255, 5, 250}));
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ScanFileRoundTripTest,
    ::testing::Values(RoundTripCase{"NormalPoint", 0, '.', true}, RoundTripCase{"NormalComma", 0, ',', true},
                      RoundTripCase{"NormalPictureGone", 0, '.', false},
                      RoundTripCase{"TryImagePoint", 1, '.', true}, RoundTripCase{"TryImageComma", 1, ',', true},
                      RoundTripCase{"TryImagePictureGonePoint", 1, '.', false},
                      RoundTripCase{"TryImagePictureGoneComma", 1, ',', false}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST_F(ScanFileTest, AFileWrittenUnderACommaOpensUnderAPoint) {
    UseDecimal(',');
    ShowPicture(40, 30);
    Enter(SetUserValues);
    const std::string scanPath = FilePath("comma.xml");
    Save(scanPath);

    // The set-up is read back under a point, both in the number texts and on the desktop, with the
    // same form.
    SetDecimalSeparator('.');
    desktop.Decimal = ".";
    form->btnResetClick();
    form->chkLeaveOptions->SetChecked(false);
    OpenScan(scanPath, 0);
    EXPECT_TRUE(desktop.Boxes.empty()) << desktop.Boxes[0].Text;
    EXPECT_EQ(form->Parameters.decimal_symbol, ".");
    EXPECT_EQ(form->Parameters.coordinates.real_ref_x, 1234.75);
    EXPECT_EQ(form->Parameters.program.missing_y, -3.75);
    // The value shows with the point, not the comma the file was written under.
    EXPECT_EQ(form->dtRX1->Text(), "1234.75");
}

TEST_F(ScanFileTest, LeftOptionsKeepTheWindowsOwn) {
    ShowPicture(40, 30);
    Enter(SetUserValues);
    const std::string scanPath = FilePath("options.xml");
    Save(scanPath);

    // Besides the tick, the reset leaves the values of the four options compared below, which the
    // open must not replace.
    form->btnResetClick();  // ticks "Do not import program options"
    const KProgram before = form->Parameters.program;
    OpenScan(scanPath, 0);
    const KProgram& after = form->Parameters.program;
    EXPECT_EQ(after.option_scan, before.option_scan);
    EXPECT_EQ(after.option_window, before.option_window);
    EXPECT_EQ(after.option_sheet, before.option_sheet);
    EXPECT_EQ(after.autofix, before.autofix);
    EXPECT_EQ(after.primary_calc, 3) << "the other program values come from the file";
    EXPECT_TRUE(after.missing_mode);
}

TEST_F(ScanFileTest, SaveScanAsksForAFileAndWritesTheDocument) {
    ShowPicture(40, 30);
    Enter(SetUserValues);
    const std::string scanPath = FilePath("written.xml");
    Save(scanPath);
    // The save dialog comes second, after the one opened while showing the picture.
    ASSERT_EQ(desktop.Dialogs.size(), 2u);
    EXPECT_TRUE(desktop.Dialogs[1].Save);
    EXPECT_EQ(desktop.Dialogs[1].Options.Filter, "Scan File (*.xml)|*.xml");
    EXPECT_TRUE(desktop.Dialogs[1].Options.OverwritePrompt);
    EXPECT_EQ(ReadBytes(scanPath), form->Engine->CreateXMLDocument());
    // The status still reads what Preview wrote.
    EXPECT_EQ(Status(), "Preview done") << "a save writes no status";
}

TEST_F(ScanFileTest, SaveScanFailuresKeepTheOldFile) {
    Show();
    // Before any picture there is nothing to save, so no dialog opens.
    form->mnSaveXMLClick();
    EXPECT_EQ(Status(), "Nothing to save");
    EXPECT_TRUE(desktop.Dialogs.empty());

    Open(WriteBmp("picture.bmp", 40, 30));
    const std::string scanPath = FilePath("kept.xml");
    WriteBytes(scanPath, "old contents");
    // A cancelled dialog writes nothing, not even an empty file.
    desktop.AnswerCancel();
    form->mnSaveXMLClick();
    EXPECT_TRUE(desktop.Writes.empty());

    // A failed write keeps the old bytes, shows one error box and does not terminate the program.
    desktop.FailWrites = true;
    Save(scanPath);
    ASSERT_EQ(desktop.Boxes.size(), 1u);
    EXPECT_EQ(desktop.Boxes[0].Text, "Unable to save a scan file.");
    EXPECT_EQ(desktop.Boxes[0].Caption, "Save Error");
    EXPECT_EQ(desktop.Boxes[0].Kind, desktop::MB_ICONERROR);
    EXPECT_EQ(ReadBytes(scanPath), "old contents");
    EXPECT_EQ(desktop.TerminateCalls, 0);
}

TEST_F(ScanFileTest, SaveScanWritesWhereADirectWriteWouldAndChangesOnlyTheBytes) {
    ShowPicture(40, 30);
    Enter(SetUserValues);
    const std::string document = form->Engine->CreateXMLDocument();
    savetest::SaveToEveryTarget(FolderPath(), document, "Unable to save a scan file.", desktop,
                                [&](const std::string& name) { Save(name); });
}

TEST_F(ScanFileTest, CancelledOpenChangesNothing) {
    ShowPicture(40, 30);
    Enter(SetUserValues);
    const auto before = Fields(form->Parameters);
    desktop.AnswerCancel();
    form->mnOpenData->Click();
    EXPECT_EQ(Fields(form->Parameters), before);
    // The marker copy still matches the unchanged coordinates after the cancel.
    EXPECT_EQ(Fields(Shadow()), Fields(CoordinatesOf(form->Parameters)));
    EXPECT_EQ(WindowPositions(), (std::vector<int>{10, 220, 0, 255, 5, 250}));
    EXPECT_TRUE(desktop.Boxes.empty());
}

namespace {

struct BadFileCase {
    const char* name;
    // Turns a good scan file's text into the bad one; nothing means no file at all.
    std::function<std::optional<std::string>(const std::string&)> make;
    bool failRead;
    // Points at one of the two message constants above, compared by text.
    const std::string* message;
    // Something that is not a file, made in the test folder (given with its trailing slash):
    // its path, opened instead.
    std::function<std::string(const std::string&)> other = {};
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

// Builds 50 MiB (52,428,800 bytes) of 'x', with '<' at every 97th byte, so the parser meets many
// tag starts it cannot close.
std::optional<std::string> Junk50MB(const std::string&) {
    std::string text(50u << 20, 'x');
    for (std::size_t i = 0; i < text.size(); i += 97) text[i] = '<';
    return text;
}

std::optional<std::string> NotConverting(const std::string& good) {
    std::string text = good;
    // Finds the scan width element as written for a width of 3 and makes its value "3x". 26 is the
    // element's length; without the element the text is empty.
    const std::size_t at = text.find("<scan_width>3</scan_width>");
    if (at == std::string::npos) return std::string();
    text.replace(at, 26, "<scan_width>3x</scan_width>");
    return text;
}

// Writes no file, so the path given by the case's other is opened as it stands.
std::optional<std::string> NoFile(const std::string&) { return std::nullopt; }

// A pipe named as the open dialog's filter lists it, with no writer: opened for reading, it
// would wait for good.
std::string Pipe(const std::string& folder) {
    const std::string path = folder + "feed.xml";
    // An empty path on failure stops the test at the check that the path is not empty.
    return ::mkfifo(path.c_str(), 0666) == 0 ? path : std::string();
}

std::string FolderNamedXml(const std::string& folder) {
    const std::string path = folder + "older scans.xml";
    return ::mkdir(path.c_str(), 0755) == 0 ? path : std::string();
}

class ScanFileBadTest : public ScanFileTest, public ::testing::WithParamInterface<BadFileCase> {};

}  // namespace

TEST_P(ScanFileBadTest, IsReportedAndChangesNothing) {
    const BadFileCase& c = GetParam();
    ShowPicture(40, 30);
    Enter(SetUserValues);
    const std::string goodPath = FilePath("good.xml");
    Save(goodPath);
    const std::string good = ReadBytes(goodPath);
    ASSERT_FALSE(good.empty());

    // The folder path gets a trailing slash here, so each maker only appends a name.
    const std::string badPath = c.other ? c.other(FolderPath() + "/") : FilePath("bad.xml");
    ASSERT_FALSE(badPath.empty());
    if (const std::optional<std::string> text = c.make(good)) WriteBytes(badPath, *text);
    desktop.FailReads = c.failRead;
    const auto before = Fields(form->Parameters);
    // The address is kept to show that a refused open does not replace the engine.
    const Tracimond* engine = form->Engine.get();
    const std::string sdevLabel = form->dtLabelSdev->Text();

    form->chkLeaveOptions->SetChecked(false);
    {
        // The watchdog lives only while the open runs, so it watches just this call.
        Watchdog watchdog(std::string("opening ") + c.name);
        // Opens the second way, which needs the picture; the picture is still there.
        OpenScan(badPath, 1);
    }

    ASSERT_EQ(desktop.Boxes.size(), 1u);
    EXPECT_EQ(desktop.Boxes[0].Text, *c.message);
    EXPECT_EQ(desktop.Boxes[0].Caption, "Unable to Open Data");
    EXPECT_EQ(desktop.Boxes[0].Kind, desktop::MB_ICONERROR);
    EXPECT_EQ(Fields(form->Parameters), before);
    EXPECT_EQ(form->Engine.get(), engine);
    EXPECT_TRUE(form->ImageShown);
    EXPECT_EQ(form->dtLabelSdev->Text(), sdevLabel);
    EXPECT_FALSE(form->Updating);
    // The marker copy and the colour positions follow the unchanged record, not the defaults.
    EXPECT_EQ(Fields(Shadow()), Fields(CoordinatesOf(form->Parameters)));
    EXPECT_EQ(WindowPositions(), (std::vector<int>{10, 220, 0, 255, 5, 250}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ScanFileBadTest,
    ::testing::Values(
        BadFileCase{"NoSuchFile", [](const std::string&) { return std::nullopt; }, false, &kUnreadable},
        BadFileCase{"Unreadable", [](const std::string& g) { return g; }, true, &kUnreadable},
        BadFileCase{"Empty", [](const std::string&) { return std::string(); }, false, &kInvalid},
        BadFileCase{"PlainText", [](const std::string&) { return std::string("x;y\r\n1;2\r\n"); }, false, &kInvalid},
        BadFileCase{"OtherXml", [](const std::string&) { return std::string("<?xml version=\"1.0\"?><a><data/></a>"); }, false, &kInvalid},
        BadFileCase{"CutShort", [](const std::string& g) { return g.substr(0, g.size() / 2); }, false, &kInvalid},
        BadFileCase{"ValueDoesNotConvert", NotConverting, false, &kInvalid},
        BadFileCase{"Junk50MB", Junk50MB, false, &kInvalid},
        BadFileCase{"Pipe", NoFile, false, &kUnreadable, Pipe},
        BadFileCase{"Folder", NoFile, false, &kUnreadable, FolderNamedXml},
        BadFileCase{"Device", NoFile, false, &kUnreadable, [](const std::string&) { return std::string("/dev/null"); }}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST_F(ScanFileTest, AMouseCommitAfterAnUnreadableFileKeepsTheScanAreaAndRealValues) {
    ShowPicture(40, 30);
    Enter(SetUserValues);
    desktop.FailReads = true;
    OpenScan(FilePath("gone.xml"), 0);
    desktop.FailReads = false;
    ASSERT_EQ(desktop.Boxes.size(), 1u);

    // Place the origin with the mouse: the rest of the marks must stay.
    QTest::mouseClick(form->tlbtnMarkO->Widget(), Qt::LeftButton);
    ASSERT_TRUE(form->tlbtnMarkO->Down());
    const int w = form->mgImage->Width(), h = form->mgImage->Height();
    // Column 4, row 5 from the bottom at the pixel centre, by the same formula as the other file's
    // At.
    const QPoint at(int(4.5 * w / 40), int((30 - 5 - 0.5) * h / 30));
    Press(at);
    Release(at);
    const KCoordinates& c = form->Parameters.coordinates;
    // The mark must land at column 4; the status is printed if it does not, to show what the click
    // did.
    ASSERT_EQ(c.img_origin_x, 4) << Status();
    EXPECT_EQ(c.start_x, 1);
    EXPECT_EQ(c.end_x, 38);
    EXPECT_EQ(c.real_ref_x, 1234.75);
    EXPECT_EQ(c.img_ref_y, 27);
}

TEST_F(ScanFileTest, AScanFileWithALargeDataSectionOpens) {
    ShowPicture(40, 30);
    Enter(SetUserValues);
    const std::string scanPath = FilePath("large.xml");
    Save(scanPath);
    std::string text = ReadBytes(scanPath);
    const std::size_t data = text.find("<data>");
    ASSERT_NE(data, std::string::npos);
    std::string rows;
    while (rows.size() < (50u << 20)) rows += "    <row><x>1.5</x><y>2.5</y></row>\r\n";
    // The insert goes just after "<data>", which is 6 characters long.
    text.insert(data + 6, "\r\n" + rows);
    WriteBytes(scanPath, text);
    const auto before = Fields(form->Parameters);

    form->btnResetClick();
    form->chkLeaveOptions->SetChecked(false);
    OpenScan(scanPath, 0);
    EXPECT_TRUE(desktop.Boxes.empty()) << desktop.Boxes[0].Text;
    // The data rows change no parameter; after the reset the set-up returns just as it was saved.
    EXPECT_EQ(Fields(form->Parameters), before);
}
