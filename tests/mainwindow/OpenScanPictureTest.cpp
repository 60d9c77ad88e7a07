// Open Scan with "Try to Open Image" when the picture the file names is missing or cannot be
// used: the window starts afresh without a picture, and what it shows is what the record
// holds. And the colour positions that a failed Open Scan leaves for the colour edits.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>
#include <fstream>
#include <iterator>
#include <ostream>

#include "TypingFixture.h"

namespace {

const std::string kSizeLine = "\nThe size of the image must be at least 2x2 pixels.";

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// What the user sees of the parameters: every edit's text, every box's tick and every combo's
// choice, in the order of the form's widget tree.
std::vector<std::string> Screen(const QWidget& form) {
    std::vector<std::string> seen;
    int n = 0;
    for (const QLineEdit* e : form.findChildren<QLineEdit*>())
        seen.push_back("edit " + std::to_string(n++) + ": " + e->text().toStdString());
    n = 0;
    for (const QCheckBox* b : form.findChildren<QCheckBox*>())
        seen.push_back("box " + std::to_string(n++) + ": " + (b->isChecked() ? "1" : "0"));
    n = 0;
    for (const QComboBox* c : form.findChildren<QComboBox*>())
        seen.push_back("combo " + std::to_string(n++) + ": " + std::to_string(c->currentIndex()));
    return seen;
}

// The values a scan file brings: none at its default, both previews on.
void FileValues(KParameters& p) {
    p.options = KOptions{3, 12, 77, 10, 220, -1, -1, 5, 250, true, true, true, true, false};
    p.coordinates = KCoordinates{2, 3, 35, 27, -2.5, 1.5, 1234.75, 0.125, 1, 2, 38, 28};
    p.delimiter = ";";
    p.firstline_labels = true;
    p.labels = KLabels{"T", "U", "dev", "devU", "px", "py"};
    p.program = KProgram{false, true, true, true, false, true, 1, true, false, true,
                         -3.75, 17.0, 2, 0, 1, 3, 1, true};
}

// Other values the window holds when the file is opened.
void WindowValues(KParameters& p) {
    p.options = KOptions{2, 30, 128, 40, 60, 70, 80, -1, -1, true, false, false, false, true};
    p.coordinates = KCoordinates{4, 5, 30, 25, 1, 2, 3, 4, 8, 8, 28, 22};
    p.delimiter = "|";
    p.labels = KLabels{"a", "b", "c", "d", "e", "f"};
    p.program = KProgram{false, false, true, false, true, false, 0, false, false, false,
                         1.0, 2.0, 1, 1, 1, 1, 2, true};
}

struct PictureCase {
    const char* name;
    const char* file;  // the picture's file name; null for a file that is not there
    std::string (*bytes)();
    enum Box { None, ImageError, ErrorDisplay } box;  // the picture's own box
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

std::string Bmp(int width, int height) {
    bmptest::BmpSpec layout;
    layout.width = width;
    layout.height = height;
    layout.bits = 24;
    return bmptest::MakeBmp(layout, [](int, int) -> std::uint32_t { return 0xFFFFFF; });
}

const PictureCase kPictureCases[] = {
    {"Missing", nullptr, nullptr, PictureCase::None},
    {"OneByOne", "tiny.bmp", [] { return Bmp(1, 1); }, PictureCase::ImageError},
    {"FiveByOne", "strip.bmp", [] { return Bmp(5, 1); }, PictureCase::ImageError},
    {"NotABitmapKind", "icon.ico", [] { return std::string("not looked at"); }, PictureCase::ImageError},
    {"Garbage", "broken.bmp", [] { return std::string("BMgarbage"); }, PictureCase::ErrorDisplay},
    {"EmptyFile", "empty.bmp", [] { return std::string(); }, PictureCase::ErrorDisplay},
    {"NoPictureKind", "notes.txt", [] { return std::string("x;y\r\n"); }, PictureCase::ErrorDisplay},
};

class OpenScanPictureTest : public UserInputTest {
protected:
    std::string FilePath(const std::string& name) const {
        return QFile::encodeName(folder.filePath(QString::fromStdString(name))).toStdString();
    }

    // Shows the values in the window and hands them to the engine, as Preview does.
    void Enter(void (*change)(KParameters&)) {
        change(form->Parameters);
        form->ShowParameters(form->Parameters);
        form->SyncMarkersFromParameters();
        form->btnPreviewClick();
        ASSERT_TRUE(form->ValidationPassed) << form->ValidationLog;
    }

    // A scan file of the file values that names the given picture.
    std::string ScanFileNaming(const std::string& picturePath) {
        Enter(FileValues);
        const std::string scanPath = FilePath("set-up.xml");
        desktop.AnswerFile(scanPath);
        form->mnSaveXMLClick();
        std::string text = ReadBytes(scanPath);
        const std::string element = "<file_path>" + form->Parameters.image.file_path + "</file_path>";
        const std::size_t at = text.find(element);
        if (at == std::string::npos) {
            ADD_FAILURE() << "no picture path in the scan file";
            return scanPath;
        }
        text.replace(at, element.size(), "<file_path>" + picturePath + "</file_path>");
        WriteBytes(scanPath, text);
        return scanPath;
    }

};

class UnusablePictureTest : public OpenScanPictureTest, public ::testing::WithParamInterface<PictureCase> {};

}  // namespace

TEST_P(UnusablePictureTest, TheWindowStartsAfreshAndShowsWhatTheRecordHolds) {
    const PictureCase& c = GetParam();
    ShowPicture(40, 30);
    const KParameters first = form->Parameters;
    const std::string picturePath = FilePath(c.file ? c.file : "gone.bmp");
    if (c.file) WriteBytes(picturePath, c.bytes());
    const std::string scanPath = ScanFileNaming(picturePath);
    Enter(WindowValues);
    ASSERT_TRUE(form->mgSmall->Visible());
    ASSERT_TRUE(form->mgPreview->Visible());
    form->chkLeaveOptions->SetChecked(false);
    desktop.Boxes.clear();

    form->cmbxDataFile->SetItemIndex(1);
    desktop.AnswerFile(scanPath);
    form->mnOpenData->Click();

    // The picture's own box, then, for a missing picture, the validation's.
    switch (c.box) {
    case PictureCase::None:
        ASSERT_EQ(desktop.Boxes.size(), 1u);
        EXPECT_EQ(desktop.Boxes[0].Caption, "Validation Failure");
        EXPECT_EQ(desktop.Boxes[0].Text, "File not found: " + picturePath + "\n");
        break;
    case PictureCase::ImageError:
        ASSERT_EQ(desktop.Boxes.size(), 1u) << desktop.Boxes.back().Text;
        EXPECT_EQ(desktop.Boxes[0].Caption, "Image Error");
        EXPECT_EQ(desktop.Boxes[0].Text, "Invalid image: " + picturePath + kSizeLine);
        EXPECT_EQ(desktop.Boxes[0].Kind, desktop::MB_ICONERROR);
        break;
    case PictureCase::ErrorDisplay:
        ASSERT_EQ(desktop.Boxes.size(), 1u) << desktop.Boxes.back().Text;
        EXPECT_EQ(desktop.Boxes[0].Caption, "Tracimond 2");
        EXPECT_NE(desktop.Boxes[0].Text, "");
        EXPECT_EQ(desktop.Boxes[0].Kind, desktop::MB_ICONERROR);
        break;
    }

    // No picture, no engine, no previews of the dropped one, nothing marked over the panel.
    EXPECT_FALSE(form->HasEngine);
    EXPECT_FALSE(form->ImageShown);
    EXPECT_FALSE(form->mgImage->Visible());
    EXPECT_FALSE(form->mgSmall->Visible());
    EXPECT_FALSE(form->mgPreview->Visible());
    for (const controls::Shape* shape :
         {form->shpXref.get(), form->shpYref.get(), form->shpOrefx.get(), form->shpOrefy.get(), form->shpScan.get()})
        EXPECT_FALSE(shape->Visible());
    EXPECT_FALSE(form->mnSaveXML->Enabled());
    EXPECT_FALSE(form->btnCopy->Enabled());
    EXPECT_EQ(form->mImageInfo->Text(), "");
    EXPECT_TRUE(form->AskFileName);
    EXPECT_FALSE(form->Updating);
    EXPECT_EQ(Status(), "");

    // Every value at its default; the record still names the picture the file was made for,
    // unless the file is gone.
    KParameters expected;
    expected.version = first.version;
    expected.image = KImage{c.file ? picturePath : "<File missing>", -1, -1, first.image.bits_per_pixel};
    expected.decimal_symbol = ".";
    EXPECT_EQ(Fields(form->Parameters), Fields(expected));
    KParameters shadow;
    shadow.coordinates = form->MarkerShadow;
    KParameters coordinates;
    coordinates.coordinates = form->Parameters.coordinates;
    EXPECT_EQ(Fields(shadow), Fields(coordinates));
    EXPECT_EQ(form->dtThresMax->Text(), "128");
    EXPECT_EQ(form->dtX0->Text(), "");
    EXPECT_EQ(form->dtLabelX->Text(), expected.labels.x);

    // The screen is the record: showing the record again changes no control...
    const std::vector<std::string> seen = Screen(*form);
    form->ShowParameters(form->Parameters);
    EXPECT_EQ(Screen(*form), seen);
    // ...and leaving edits the user did not change writes nothing new into it.
    for (controls::Edit* edit : {form->dtThresMax.get(), form->dtScanWidth.get(), form->dtX1.get(),
                                 form->dtRX1.get(), form->dtSY0.get(), form->dtLabelY.get(),
                                 form->dtDelimiter.get(), form->dtMissingY.get()}) {
        Type(*edit, edit->Text());
        LeaveBy(*edit, Leave::Tab);
    }
    EXPECT_EQ(Fields(form->Parameters), Fields(expected));
    EXPECT_EQ(desktop.Boxes.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Pictures, UnusablePictureTest, ::testing::ValuesIn(kPictureCases),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                             return std::string(info.param.name);
                         });

namespace {

struct FailedOpenCase {
    const char* name;
    int choice;     // item of cmbxDataFile
    bool failRead;  // the file cannot be read at all; otherwise it is no scan file
};

void PrintTo(const FailedOpenCase& c, std::ostream* os) { *os << c.name; }

class FailedOpenScanTest : public TypingTest, public ::testing::WithParamInterface<FailedOpenCase> {
protected:
    void ClickArrow(controls::UpDown& upDown, bool up) {
        Reveal(upDown);
        QTest::mouseClick(up ? upDown.UpButton() : upDown.DownButton(), Qt::LeftButton);
    }
    std::string State(controls::UpDown& upDown, controls::Edit& edit, int field) {
        return IntToStr(upDown.Position()) + " " + edit.Text() + " " + IntToStr(field);
    }
};

}  // namespace

// A colour that is switched off holds -1 in the record while its up-downs keep the user's
// positions; a bad entry after a failed open returns to those positions.
TEST_P(FailedOpenScanTest, ABadColourEntryReturnsToTheShownPosition) {
    const FailedOpenCase& c = GetParam();
    ASSERT_FALSE(form->chkRed->Checked());
    ASSERT_FALSE(form->chkGreen->Checked());
    TypeAndLeave(*form->dtRedMin, "40");
    ClickArrow(*form->pdwnRedMin, true);
    TypeAndLeave(*form->dtGreenMax, "201");
    ClickArrow(*form->pdwnGreenMax, false);
    KOptions& o = form->Parameters.options;
    ASSERT_EQ(State(*form->pdwnRedMin, *form->dtRedMin, o.red_min), "41 41 -1");
    ASSERT_EQ(State(*form->pdwnGreenMax, *form->dtGreenMax, o.green_max), "200 200 -1");

    const std::string path = QFile::encodeName(folder.filePath("notes.xml")).toStdString();
    WriteBytes(path, "x;y\r\n1;2\r\n");
    desktop.FailReads = c.failRead;
    form->cmbxDataFile->SetItemIndex(c.choice);
    desktop.AnswerFile(path);
    form->mnOpenData->Click();
    desktop.FailReads = false;
    ASSERT_EQ(desktop.Boxes.size(), 1u);
    EXPECT_EQ(desktop.Boxes[0].Caption, "Unable to Open Data");

    TypeAndLeave(*form->dtRedMin, "abc");
    EXPECT_EQ(State(*form->pdwnRedMin, *form->dtRedMin, o.red_min), "41 41 -1");
    TypeAndLeave(*form->dtGreenMax, "");
    EXPECT_EQ(State(*form->pdwnGreenMax, *form->dtGreenMax, o.green_max), "200 200 -1");
    EXPECT_EQ(form->RgbWindowPositions[0], 41);
    EXPECT_EQ(form->RgbWindowPositions[3], 200);
}

INSTANTIATE_TEST_SUITE_P(Failures, FailedOpenScanTest,
                         ::testing::Values(FailedOpenCase{"NotAScanFile", 0, false},
                                           FailedOpenCase{"NotAScanFileTryImage", 1, false},
                                           FailedOpenCase{"Unreadable", 0, true}),
                         [](const ::testing::TestParamInfo<FailedOpenCase>& info) {
                             return std::string(info.param.name);
                         });

// The file's own repairs are still reported, after the picture's box, although the values
// they repaired give way to the defaults.
TEST_F(OpenScanPictureTest, TheFilesRepairsFollowThePicturesBox) {
    ShowPicture(40, 30);
    const std::string picturePath = FilePath("tiny.bmp");
    WriteBytes(picturePath, Bmp(1, 1));
    const std::string scanPath = ScanFileNaming(picturePath);
    std::string text = ReadBytes(scanPath);
    const std::string element = "<threshold_min>12</threshold_min>";
    const std::size_t at = text.find(element);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, element.size(), "<threshold_min>300</threshold_min>");
    WriteBytes(scanPath, text);
    form->chkAutoFix->SetChecked(false);
    desktop.Boxes.clear();

    form->cmbxDataFile->SetItemIndex(1);
    desktop.AnswerFile(scanPath);
    form->mnOpenData->Click();

    ASSERT_EQ(desktop.Boxes.size(), 2u);
    EXPECT_EQ(desktop.Boxes[0].Caption, "Image Error");
    EXPECT_EQ(desktop.Boxes[1].Caption, "Validation Failure");
    EXPECT_EQ(desktop.Boxes[1].Text, "Threshold min set to 0\n");
    EXPECT_EQ(form->Parameters.options.threshold_min, 0);
    EXPECT_EQ(form->ValidationLog, "");
    EXPECT_FALSE(form->HasEngine);
}
