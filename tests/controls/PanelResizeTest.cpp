// The picture panel follows the window on whichever page is shown, and says so.
#include <QBoxLayout>
#include <QTabWidget>

#include "Fixture.h"
#include "PageControl.h"
#include "Panel.h"

using namespace controls;

namespace {

// A window with a page control; page 0 holds a lowered panel with a widget filling it, as the
// Image page holds the picture.
class PanelOnAPage : public WindowTest {
protected:
    // The page control fills the window, and the panel fills the Image page with stretch 1.
    // Inside, fill fills the panel through a layout with no margins, so fill's size must equal the
    // panel's client area. OnResize records the client size on every call.
    void SetUp() override {
        WindowTest::SetUp();
        pages = std::make_unique<PageControl>(window.get());
        FillWindow(pages->Widget());
        image = pages->AddPage("Image");
        pages->AddPage("Data");
        pages->AddPage("Info");
        auto* pageColumn = new QVBoxLayout(image->Widget());
        pageColumn->setContentsMargins(0, 0, 0, 0);
        panel = std::make_unique<Panel>(image->Widget(), "Image not loaded");
        panel->SetLowered(true);
        pageColumn->addWidget(panel->Widget(), 1);
        fill = new QWidget(panel->Widget());
        auto* inside = new QVBoxLayout(panel->Widget());
        inside->setContentsMargins(0, 0, 0, 0);
        inside->addWidget(fill);
        panel->OnResize = [this] {
            seen.push_back(QSize(panel->ClientWidth(), panel->ClientHeight()));
        };
    }
    void TearDown() override {
        panel.reset();
        pages.reset();
        WindowTest::TearDown();
    }
    // Events are processed before returning, so layouts on hidden pages have run by the time the
    // caller checks.
    void ResizeWindow(int width, int height) {
        window->resize(width, height);
        QCoreApplication::processEvents();
    }
    QSize Client() const { return QSize(panel->ClientWidth(), panel->ClientHeight()); }

    std::unique_ptr<PageControl> pages;
    TabSheet* image = nullptr;
    std::unique_ptr<Panel> panel;
    QWidget* fill = nullptr;
    std::vector<QSize> seen;  // client sizes as OnResize saw them
};

}  // namespace

TEST_F(PanelOnAPage, FollowsTheWindowOnItsShownPage) {
    Show();
    ResizeWindow(700, 500);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), Client());
    EXPECT_EQ(fill->size(), Client());
}

// Starts at 864 by 640. While page 1 or page 2 is shown, the panel is hidden, yet every window
// resize must give exactly one OnResize with the new client size. Both 1200 and 900 are wider than
// 864, so every client width exceeds the first one.
TEST_F(PanelOnAPage, FollowsTheWindowWhileAnotherPageIsShown) {
    Show();
    ResizeWindow(864, 640);
    const QSize before = Client();
    for (int page : {1, 2}) {
        pages->SetActivePageIndex(page);
        QCoreApplication::processEvents();
        ASSERT_FALSE(panel->Widget()->isVisible());
        // The sequence returns to 1200 by 900, so a size the panel already had once is counted
        // again after a change in between.
        for (const QSize window : {QSize(1200, 900), QSize(900, 700), QSize(1200, 900)}) {
            seen.clear();
            ResizeWindow(window.width(), window.height());
            ASSERT_FALSE(panel->Widget()->isVisible()) << "measured while hidden";
            ASSERT_EQ(seen.size(), 1u) << window.width();
            EXPECT_EQ(seen.back(), Client());
            EXPECT_EQ(fill->size(), Client()) << "the panel's children are laid out too";
            EXPECT_GT(Client().width(), before.width());
        }
        // Showing the page again changes nothing more.
        seen.clear();
        // The size measured while hidden must be the one the page shows with. Switching back to
        // page 0 may cause no further resize.
        const QSize hidden = Client();
        pages->SetActivePageIndex(0);
        QCoreApplication::processEvents();
        EXPECT_TRUE(seen.empty());
        EXPECT_EQ(Client(), hidden);
        ResizeWindow(864, 640);
        EXPECT_EQ(Client(), before);
    }
}

// This runs before Show. Removing the bevel grows the client area to the full 100 by 50, and that
// change is reported once.
TEST_F(PanelOnAPage, TheBevelChangesTheClientArea) {
    panel->SetBounds(0, 0, 100, 50);
    seen.clear();
    panel->SetLowered(false);
    EXPECT_EQ(seen, std::vector<QSize>{QSize(100, 50)});
    panel->SetLowered(false);  // the same client area again: nothing
    EXPECT_EQ(seen.size(), 1u);
}
