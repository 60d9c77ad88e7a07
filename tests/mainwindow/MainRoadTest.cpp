// The road a user walks, on the real window and through real input events only: open a drawn
// graph of y = x^2, mark the origin and both references, drag the scan area, type the real
// values, scan, and read the points back from the grid, the clipboard and a saved file.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "TypingFixture.h"

namespace {

// The graph: 400 x 300 pixels; the X axis on row 250 from the top, the Y axis on column 50.
// Pixel centres map to x = (column - 50) / 30 and y = (250 - row) / 2, so one pixel is 1/30 in
// x and 1/2 in y. The curve runs from x = 2 to x = 10, anti-aliased, clear of both axes.
constexpr int kW = 400;
constexpr int kH = 300;
constexpr int kAxisColumn = 50;
constexpr int kAxisRow = 250;  // from the top
constexpr double kPixelsPerX = 30;
constexpr double kPixelsPerY = 2;
constexpr int kFirstColumn = 110;  // x = 2
constexpr int kLastColumn = 349;   // just short of x = 10
constexpr int kPoints = kLastColumn - kFirstColumn + 1;
constexpr double kHalfPixelY = 0.5 / kPixelsPerY;

int FromBottom(int rowFromTop) { return kH - 1 - rowFromTop; }

QImage DrawGraph() {
    QImage image(kW, kH, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(40, kAxisRow, 341, 1, Qt::black);
    painter.fillRect(kAxisColumn, 20, 1, 241, Qt::black);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.6));
    QPainterPath curve;
    for (int i = 0; i <= 800; ++i) {
        const double x = 2 + i * 0.01;
        const QPointF p(kAxisColumn + 0.5 + kPixelsPerX * x, kAxisRow + 0.5 - kPixelsPerY * x * x);
        if (i == 0)
            curve.moveTo(p);
        else
            curve.lineTo(p);
    }
    painter.drawPath(curve);
    return image;
}

std::vector<std::string> Split(const std::string& text, const std::string& by) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(by, from)) != std::string::npos; from = at + by.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

// StrToFloat raises on a text that is not a number, which fails the test with the text.
double Number(const std::string& text) { return StrToFloat(text); }

class MainRoadTest : public UserInputTest {
protected:
    void SetUp() override {
        UserInputTest::SetUp();
        revealByTabClicks = true;
    }

    void OpenGraph() {
        Show();
        const QImage graph = DrawGraph();
        Open(WriteBmp("graph.bmp", kW, kH, [&](int x, int row) { return graph.pixel(x, row) & 0xFFFFFFu; }));
        ASSERT_TRUE(form->ImageShown);
    }

    // Where a pixel of the picture shows in the picture control.
    QPoint At(int column, int rowFromTop) const {
        const int w = form->mgImage->Width(), h = form->mgImage->Height();
        return QPoint(int((column + 0.5) * w / kW), int((rowFromTop + 0.5) * h / kH));
    }
    void Click(const controls::Control& control, QPoint at = {}) {
        QWidget* w = control.Widget();
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at.isNull() ? w->rect().center() : at);
    }
    void ClickBox(controls::CheckBox& box) { Click(box, QPoint(8, box.Height() / 2)); }
    void Mark(controls::ToolButton& tool, int column, int rowFromTop) {
        Reveal(*form->mgImage);
        Click(tool);
        Press(At(column, rowFromTop));
        Release(At(column, rowFromTop));
        Click(tool);
    }
    void Scan() {
        Reveal(*form->btnScan);
        Click(*form->btnScan);
    }

    // The marks and the area of the graph, as the user makes them.
    void MarkGraph() {
        Mark(*form->tlbtnMarkO, kAxisColumn, kAxisRow);
        Mark(*form->tlbtnMarkX, kAxisColumn + 300, kAxisRow);
        Mark(*form->tlbtnMarkY, kAxisColumn, kAxisRow - 200);
        Reveal(*form->mgImage);
        Drag(At(kFirstColumn, 40), At(kLastColumn, 246));
        TypeAndLeave(*form->dtRX0, "0");
        TypeAndLeave(*form->dtRY0, "0");
        TypeAndLeave(*form->dtRX1, "10");
        TypeAndLeave(*form->dtRY1, "100");

        const KCoordinates& c = form->Parameters.coordinates;
        ASSERT_EQ(c.img_origin_x, kAxisColumn);
        ASSERT_EQ(c.img_origin_y, FromBottom(kAxisRow));
        ASSERT_EQ(c.img_ref_x, kAxisColumn + 300);
        ASSERT_EQ(c.img_ref_y, FromBottom(kAxisRow - 200));
        ASSERT_EQ(c.start_x, kFirstColumn);
        ASSERT_EQ(c.end_x, kLastColumn);
        ASSERT_EQ(c.real_ref_x, 10.0);
        ASSERT_EQ(c.real_ref_y, 100.0);
    }

    // Every grid row lies on the curve: its x on its column, its y within half a pixel.
    // With every group on, the other columns agree with it.
    void ExpectGridOnCurve(bool everyGroup) {
        ASSERT_EQ(form->DataRowCount, kPoints);
        for (int r = 1; r <= kPoints; ++r) {
            SCOPED_TRACE("row " + std::to_string(r));
            const int column = kFirstColumn + r - 1;
            EXPECT_EQ(form->grid->Cells(0, r), std::to_string(r));
            const double x = Number(form->grid->Cells(1, r));
            const double y = Number(form->grid->Cells(2, r));
            EXPECT_NEAR(x, (column - kAxisColumn) / kPixelsPerX, 1e-12);
            EXPECT_NEAR(y, x * x, kHalfPixelY);
            if (!everyGroup) continue;
            const double sdev = Number(form->grid->Cells(3, r));
            EXPECT_GE(sdev, 0.0);
            EXPECT_NEAR(Number(form->grid->Cells(4, r)), sdev / y, 1e-12);
            EXPECT_EQ(form->grid->Cells(5, r), std::to_string(column));
            const double bitmapY = FromBottom(kAxisRow) + kPixelsPerY * y;
            EXPECT_EQ(form->grid->Cells(6, r), std::to_string(int(std::floor(bitmapY + 1e-9))));
        }
    }

    // The clipboard holds the grid's rows as delimited lines, and Save Data writes the same text.
    void ExpectClipboardAndFileAsGrid(int columns, const std::string& name) {
        const std::vector<std::string> lines = Split(desktop.Clipboard, "\r\n");
        ASSERT_EQ(lines.size(), std::size_t(kPoints));
        for (int r = 1; r <= kPoints; ++r) {
            const std::vector<std::string> fields = Split(lines[std::size_t(r - 1)], ";");
            ASSERT_EQ(fields.size(), std::size_t(columns)) << lines[std::size_t(r - 1)];
            for (int c = 1; c <= columns; ++c) EXPECT_EQ(fields[std::size_t(c - 1)], form->grid->Cells(c, r));
        }

        const std::string path = QFile::encodeName(folder.filePath(QString::fromStdString(name))).toStdString();
        desktop.AnswerFile(path);
        Click(*form->btnSaveData);
        std::ifstream file(path, std::ios::binary);
        const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(saved, desktop.Clipboard);
    }
};

TEST_F(MainRoadTest, AMarkedGraphScansIntoTheGridTheClipboardAndAFile) {
    OpenGraph();
    MarkGraph();
    Scan();
    ASSERT_TRUE(desktop.Boxes.empty()) << desktop.Boxes.front().Text;
    EXPECT_EQ(form->pgctrlMain->ActivePage(), form->tbScan);
    EXPECT_EQ(form->Series1->Count(), kPoints);
    ExpectGridOnCurve(false);
    ExpectClipboardAndFileAsGrid(2, "points.txt");

    // A user whose decimal symbol is a comma, with every group of values on.
    SetDecimalSeparator(',');
    desktop.Decimal = ",";
    for (controls::CheckBox* box : {form->chkSdev.get(), form->chkSdevY.get(), form->chkBitmap.get()}) {
        Reveal(*box);
        ClickBox(*box);
        ASSERT_TRUE(box->Checked());
    }
    Scan();
    ASSERT_TRUE(desktop.Boxes.empty()) << desktop.Boxes.front().Text;
    EXPECT_NE(form->grid->Cells(1, 2).find(','), std::string::npos) << form->grid->Cells(1, 2);
    for (controls::PointSeries* series : {form->Series2, form->Series3, form->Series4})
        EXPECT_EQ(series->Count(), kPoints);
    ExpectGridOnCurve(true);
    ExpectClipboardAndFileAsGrid(6, "every group.txt");
}

}  // namespace
