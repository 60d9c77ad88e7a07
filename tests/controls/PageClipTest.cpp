// A page smaller than its controls need cuts them off at its edges: the sheet keeps their
// minimum size, so they never lie over each other, and the page control asks for no more
// room than its tabs. Hidden pages follow the window the same way.
#include <QBoxLayout>
#include <QPushButton>

#include "Fixture.h"
#include "PageControl.h"

using namespace controls;

namespace {

struct PageClipCase {
    const char* name;
    QSize window;
    bool shown;  // the sheet's page is the current one while the window changes size
};
void PrintTo(const PageClipCase& c, std::ostream* os) { *os << c.name; }

class PageClipTest : public WindowTest, public ::testing::WithParamInterface<PageClipCase> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        pages = std::make_unique<PageControl>(window.get());
        FillWindow(pages->Widget());
        sheet = pages->AddPage("Fixed");
        pages->AddPage("Other");
        // Two buttons of fixed size side by side, a third below them.
        auto* rows = new QVBoxLayout(sheet->Widget());
        auto* row = new QHBoxLayout;
        rows->addLayout(row);
        for (QPushButton*& b : buttons) b = new QPushButton("Button", sheet->Widget());
        for (QPushButton* b : buttons) b->setFixedSize(150, 40);
        row->addWidget(buttons[0]);
        row->addWidget(buttons[1]);
        rows->addWidget(buttons[2]);
    }
    void TearDown() override {
        pages.reset();
        WindowTest::TearDown();
    }

    std::unique_ptr<PageControl> pages;
    TabSheet* sheet = nullptr;
    QPushButton* buttons[3] = {};
};

}  // namespace

TEST_P(PageClipTest, TheSheetKeepsItsControlsMinimumAndTheRestIsCutOff) {
    const PageClipCase c = GetParam();
    Show();
    pages->SetActivePageIndex(c.shown ? 0 : 1);
    window->resize(c.window);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->size(), c.window) << "the page control holds the window no larger";

    QWidget* page = sheet->Widget()->parentWidget();
    const QSize least = sheet->Widget()->minimumSizeHint();
    EXPECT_EQ(sheet->Widget()->geometry(), QRect(QPoint(0, 0), page->size().expandedTo(least)));
    EXPECT_GT(page->width(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i]->size(), QSize(150, 40)) << i;
        for (int j = i + 1; j < 3; ++j)
            EXPECT_FALSE(buttons[i]->geometry().intersects(buttons[j]->geometry())) << i << " " << j;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PageClipTest,
                         ::testing::Values(PageClipCase{"RoomyShown", QSize(500, 300), true},
                                           PageClipCase{"RoomyHidden", QSize(500, 300), false},
                                           PageClipCase{"NarrowShown", QSize(200, 200), true},
                                           PageClipCase{"NarrowHidden", QSize(200, 200), false},
                                           PageClipCase{"LowShown", QSize(500, 70), true},
                                           PageClipCase{"LowHidden", QSize(500, 70), false}),
                         [](const ::testing::TestParamInfo<PageClipCase>& info) {
                             return std::string(info.param.name);
                         });
