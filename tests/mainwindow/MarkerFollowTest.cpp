// The marker shapes stand where the marks are over the shown picture, whatever ran in
// between: commands with a marking tool down, resizes while the picture is hidden or on
// another page, a refused picture between two opens. Without a picture no shape shows.
#include <QImage>
#include <QLayout>
#include <QTest>
#include <optional>

#include "EngineLimits.h"
#include "TypingFixture.h"

namespace {

constexpr int kW = 40;
constexpr int kH = 30;

// A 40 x 30 picture with the origin at (5,5), X1 30, Y1 25 and the area (8,8)-(28,22), all
// typed on the Options page; the Image page is in front again.
class MarkerFollowTest : public UserInputTest {
protected:
    void SetUp() override {
        UserInputTest::SetUp();
        revealByTabClicks = true;
        picture = WriteBmp("picture.bmp", kW, kH);
        Show();
        Open(picture);
        ASSERT_TRUE(form->ImageShown);
        TypeAndLeave(*form->dtX0, "5");
        TypeAndLeave(*form->dtY0, "5");
        TypeAndLeave(*form->dtX1, "30");
        TypeAndLeave(*form->dtY1, "25");
        TypeArea();
        ShowPage(0);
        ASSERT_FALSE(form->AreaFree);
    }

    void TypeArea() {
        TypeAndLeave(*form->dtSX0, "8");
        TypeAndLeave(*form->dtSY0, "8");
        TypeAndLeave(*form->dtSX1, "28");
        TypeAndLeave(*form->dtSY1, "22");
    }

    // The user's click on a tab of the main pages.
    void ShowPage(int index) {
        ClickTab(*form->pgctrlMain, index);
        ASSERT_EQ(form->pgctrlMain->ActivePageIndex(), index);
    }
    void ClickTool(controls::ToolButton& tool) { QTest::mouseClick(tool.Widget(), Qt::LeftButton); }
    void ClickButton(controls::Button& button) {
        Reveal(button);
        QTest::mouseClick(button.Widget(), Qt::LeftButton);
    }
    void ResizeWindow(int width, int height) {
        form->resize(width, height);
        QCoreApplication::processEvents();
    }

    // Over the centre of a pixel, from the stretch alone (rows count from the bottom).
    QPoint At(int column, int row) const {
        const int w = form->mgImage->Width(), h = form->mgImage->Height();
        return QPoint(int((column + 0.5) * w / kW), int((kH - row - 0.5) * h / kH));
    }
    void Click(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        Press(p, button);
        Release(p, button);
    }

    // The picture fills its panel, and every set mark's shape stands on it as the picture is
    // now laid out.
    void ExpectShapesOnTheMarks(const std::string& when) {
        QWidget* panel = form->pnlImage->Widget();
        EXPECT_EQ(form->mgImage->Widget()->geometry(),
                  panel->contentsRect().marginsRemoved(panel->layout()->contentsMargins()))
            << when;
        const int left = form->mgImage->Left(), top = form->mgImage->Top();
        const int w = form->mgImage->Width(), h = form->mgImage->Height();
        const KCoordinates& m = form->MarkerShadow;
        auto x = [&](int column) { return form->BitmapToScreenX(column); };
        auto y = [&](int row) { return form->BitmapToScreenY(row); };
        EXPECT_EQ(form->shpOrefx->BoundsRect(), (controls::Rect{x(m.img_origin_x), top, x(m.img_origin_x) + 1, top + h}))
            << when;
        EXPECT_EQ(form->shpOrefy->BoundsRect(), (controls::Rect{left, y(m.img_origin_y), left + w, y(m.img_origin_y) + 1}))
            << when;
        EXPECT_EQ(form->shpXref->BoundsRect(), (controls::Rect{x(m.img_ref_x), top, x(m.img_ref_x) + 1, top + h}))
            << when;
        EXPECT_EQ(form->shpYref->BoundsRect(), (controls::Rect{left, y(m.img_ref_y), left + w, y(m.img_ref_y) + 1}))
            << when;
        EXPECT_EQ(form->shpScan->BoundsRect(), (controls::Rect{x(m.start_x), y(m.end_y), x(m.end_x), y(m.start_y)}))
            << when;
    }

    // Which of the five shapes show: origin lines, X1, Y1, rectangle.
    std::vector<bool> Shown() const {
        return {form->shpOrefx->Visible(), form->shpOrefy->Visible(), form->shpXref->Visible(),
                form->shpYref->Visible(), form->shpScan->Visible()};
    }

    // Save Scan writes the engine's parameters: Preview hands the typed marks over first.
    std::string SaveScanFile() {
        ClickButton(*form->btnPreview);
        const std::string name = QFile::encodeName(folder.filePath("marks.xml")).toStdString();
        desktop.AnswerFile(name);
        form->mnSaveXMLClick();
        return name;
    }

    std::string picture;
};

const std::vector<bool> kAllShown{true, true, true, true, true};
const std::vector<bool> kNoneShown{false, false, false, false, false};
const std::vector<bool> kY1ToolShows{false, false, false, true, false};

struct CommandCase {
    const char* name;
    std::unique_ptr<controls::Button> TfrmTracimond::*button;
    bool areaTyped;  // the area is typed into the four edits instead of run a command
};
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class MarkerFollowCommandTest : public MarkerFollowTest, public ::testing::WithParamInterface<CommandCase> {};

}  // namespace

// A command run with the Y1 tool down leaves the rectangle hidden, so the press inside the
// area places Y1; letting the tool up shows the rectangle where the area is.
TEST_P(MarkerFollowCommandTest, TheToolKeepsThePictureAndTheRectangleComesBackOnTheArea) {
    const CommandCase& c = GetParam();
    ClickTool(*form->tlbtnMarkY);
    ASSERT_EQ(form->MarkMode, 3);
    if (c.areaTyped) {
        form->btnRemoveScan->Click();
        ASSERT_TRUE(form->AreaFree);
        TypeArea();
        EXPECT_FALSE(form->AreaFree) << "a complete typed area exists";
    } else {
        ClickButton(*(form.get()->*c.button));
    }
    ShowPage(0);
    EXPECT_EQ(Shown(), kY1ToolShows) << c.name << ": the tool's own line only";

    Click(At(15, 15));
    EXPECT_EQ(Status(), "Y1 set to: 15") << c.name;
    EXPECT_EQ(form->Parameters.coordinates.img_ref_y, 15) << c.name;
    EXPECT_EQ(form->dtY1->Text(), "15") << c.name;
    EXPECT_EQ(Shown(), kY1ToolShows) << c.name;

    ClickTool(*form->tlbtnMarkY);
    EXPECT_EQ(Shown(), kAllShown) << c.name;
    ExpectShapesOnTheMarks(c.name);
}

INSTANTIATE_TEST_SUITE_P(Commands, MarkerFollowCommandTest,
                         ::testing::Values(CommandCase{"Validate", &TfrmTracimond::btnValidate, false},
                                           CommandCase{"Scan", &TfrmTracimond::btnScan, false},
                                           CommandCase{"Preview", &TfrmTracimond::btnPreview, false},
                                           CommandCase{"typed area", nullptr, true}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST_F(MarkerFollowTest, LettingAToolUpAfterAResizePlacesTheRectangleAnew) {
    const int widthBefore = form->mgImage->Width();
    ClickTool(*form->tlbtnMarkX);
    ResizeWindow(1100, 820);
    ASSERT_GT(form->mgImage->Width(), widthBefore);
    ClickTool(*form->tlbtnMarkX);
    EXPECT_EQ(Shown(), kAllShown);
    ExpectShapesOnTheMarks("after the tool is let up");
}

TEST_F(MarkerFollowTest, TheShapesFollowThePictureShownAgainAfterAResize) {
    struct Case {
        const char* name;
        bool refuseBetween;  // a refused picture between two opens hides the picture meanwhile
    };
    const std::string refused = WriteBmp("narrow.bmp", 1, 5);
    Choose(*form->cmbxOpenImage, 0);  // "Normal": opening leaves the page alone
    int width = 1000;
    for (const Case& c : {Case{"resize on another page", false}, Case{"refused picture between", true}}) {
        ShowPage(1);
        if (c.refuseBetween) {
            Open(refused);
            ASSERT_FALSE(form->ImageShown) << c.name;
            EXPECT_EQ(Shown(), kNoneShown) << c.name;
        }
        width += 120;
        ResizeWindow(width, 800);
        if (c.refuseBetween) {
            Open(picture);
            ASSERT_TRUE(form->ImageShown) << c.name;
            EXPECT_EQ(form->pgctrlMain->ActivePageIndex(), 1) << c.name;
        }
        ShowPage(0);
        EXPECT_EQ(Shown(), kAllShown) << c.name;
        ExpectShapesOnTheMarks(c.name);
    }
}

TEST_F(MarkerFollowTest, NoShapeShowsWithoutAPictureAndTheHiddenRectangleKeepsTheArea) {
    const QPoint inside = At(15, 15);
    Open(WriteBmp("narrow.bmp", 1, 5));
    ASSERT_FALSE(form->ImageShown);
    for (controls::ToolButton* tool : {form->tlbtnMarkO.get(), form->tlbtnMarkX.get(), form->tlbtnMarkY.get()}) {
        ClickTool(*tool);
        EXPECT_EQ(Shown(), kNoneShown) << "tool down";
        ClickTool(*tool);
        EXPECT_EQ(Shown(), kNoneShown) << "tool up";
    }
    Click(inside, Qt::RightButton);
    EXPECT_EQ(form->Parameters.coordinates.end_x, 28) << "the area stays";
    EXPECT_FALSE(form->AreaFree);

    ClickButton(*form->btnValidate);
    ShowPage(0);
    EXPECT_EQ(Shown(), kNoneShown) << "after validation";
}

TEST_F(MarkerFollowTest, NoShapeShowsAfterAScanFileWhosePictureIsRefused) {
    const std::string scanFile = SaveScanFile();
    const std::optional<std::string> saved = desktop.ReadTextFile(scanFile);
    ASSERT_TRUE(saved);
    ASSERT_NE(saved->find("<end_x>28</end_x>"), std::string::npos) << "the file holds the marks";
    WriteBmp("picture.bmp", 1, 1);  // the picture the file names can no longer be used

    Choose(*form->cmbxDataFile, 1);  // "Try to Open Image"
    desktop.AnswerFile(scanFile);
    form->mnOpenData->Click();
    ShowPage(0);
    EXPECT_FALSE(form->ImageShown);
    EXPECT_EQ(Shown(), kNoneShown);
}

// Open Scan ends the marking tool: the lines it hid and the rectangle come back on the marks.
TEST_F(MarkerFollowTest, AScanFileOpenedWithAToolDownShowsEveryShapeOnItsMark) {
    const std::string scanFile = SaveScanFile();
    Choose(*form->cmbxDataFile, 0);  // the picture on show stays
    ShowPage(0);
    ClickTool(*form->tlbtnMarkO);
    ASSERT_EQ(form->MarkMode, 1);
    desktop.AnswerFile(scanFile);
    form->mnOpenData->Click();
    ShowPage(0);
    EXPECT_EQ(form->MarkMode, 0);
    EXPECT_FALSE(form->tlbtnMarkO->Down());
    EXPECT_EQ(form->MarkerShadow.end_x, 28);
    EXPECT_EQ(Shown(), kAllShown);
    ExpectShapesOnTheMarks("after Open Scan");
}

namespace {

// With no memory for the picture's planes the engine records no picture size (-1).
class MarkerWithoutPictureSizeTest : public MarkerFollowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MarkerFollowTest::SetUp();
        QImage pasted(kW, kH, QImage::Format_RGB32);
        pasted.fill(Qt::white);
        desktop.ClipboardPicture = picture::Picture::FromImage(pasted);
        const std::size_t limit = engine_limits::AllocationLimit();
        engine_limits::SetAllocationLimit(64);
        form->btnPaste->Click();
        engine_limits::SetAllocationLimit(limit);
        ASSERT_TRUE(form->ImageShown);
        ASSERT_EQ(form->Parameters.image.width, -1);
        form->btnRemoveScan->Click();
    }
};

std::vector<int> Pixels(const KCoordinates& c) {
    return {c.img_origin_x, c.img_origin_y, c.img_ref_x, c.img_ref_y, c.start_x, c.start_y, c.end_x, c.end_y};
}

}  // namespace

TEST_P(MarkerWithoutPictureSizeTest, MarksNothingAndSaysWhy) {
    const int tool = GetParam();  // 0 the area, 1 origin, 2 X1, 3 Y1
    controls::ToolButton* tools[] = {form->tlbtnMarkO.get(), form->tlbtnMarkX.get(), form->tlbtnMarkY.get()};
    if (tool > 0) ClickTool(*tools[tool - 1]);
    const std::vector<int> before = Pixels(form->Parameters.coordinates);

    Press(At(2, 2));
    EXPECT_EQ(desktop.CursorCount(), 0) << "no placement starts";
    MoveTo(At(20, 20));
    Release(At(20, 20));
    EXPECT_EQ(Status(), "Marks cannot be set: not enough memory for the image");
    EXPECT_EQ(Pixels(form->Parameters.coordinates), before);
    EXPECT_EQ(Pixels(form->MarkerShadow), before);
    for (int value : Pixels(form->Parameters.coordinates)) EXPECT_GE(value, -1);
    EXPECT_TRUE(form->AreaFree);
    EXPECT_FALSE(form->Marking);
    EXPECT_FALSE(form->DraggingArea);
}

INSTANTIATE_TEST_SUITE_P(Tools, MarkerWithoutPictureSizeTest, ::testing::Values(0, 1, 2, 3));

// A drag released over a tool button: the commit's text stays until the pointer moves on.
TEST_F(MarkerFollowTest, TheCommittedAreaStaysInTheStatusLineUntilThePointerMoves) {
    form->btnRemoveScan->Click();
    QWidget* image = form->mgImage->Widget();
    QWidget* button = form->btnRemoveScan->Widget();
    const QPoint onButton = image->mapFrom(form.get(), button->mapTo(form.get(), button->rect().center()));
    MoveTo(At(10, 20), Qt::NoButton);
    Press(At(10, 20));
    MoveTo(At(25, 10));
    MoveTo(onButton);
    Release(onButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->AreaFree);
    EXPECT_EQ(Status(), "Scan area: (0,0)-(10,20)");

    MoveTo(onButton + QPoint(1, 0), Qt::NoButton);
    EXPECT_EQ(Status(), form->btnRemoveScan->Hint()) << "a real move shows the hint";
}
