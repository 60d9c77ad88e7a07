// The tabs as drawn: the current option tab stands out, the main tabs light up under the mouse.
#include <QTabBar>
#include <QTabWidget>
#include <cstdlib>

#include "FormFixture.h"

namespace {

class TabLooks : public FormTest {
protected:
    static QImage TabPicture(QTabBar* bar, int index) {
        QCoreApplication::processEvents();
        return bar->grab(bar->tabRect(index)).toImage();
    }
};

// How far two pictures of one tab differ: the mean lightness difference of their pixels, 0..255.
double Difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(a.pixelColor(x, y).lightness() - b.pixelColor(x, y).lightness());
    return sum / (a.width() * a.height());
}

// Plainly apart at a glance, not a line or two of pixels.
constexpr double kApart = 12;

}  // namespace

TEST_F(TabLooks, TheCurrentOptionTabLooksApartFromTheOthers) {
    Show();
    form->pgctrlMain->SetActivePageIndex(1);
    QTabBar* bar = form->pgctrlOptions->QtTabWidget()->tabBar();
    for (int tab = 0; tab < bar->count(); ++tab) {
        form->pgctrlOptions->SetActivePageIndex((tab + 1) % bar->count());
        const QImage behind = TabPicture(bar, tab);
        form->pgctrlOptions->SetActivePageIndex(tab);
        EXPECT_GE(Difference(behind, TabPicture(bar, tab)), kApart) << bar->tabText(tab).toStdString();
    }
}

TEST_F(TabLooks, AMainTabLightsUpUnderTheMouse) {
    Show();
    QTabBar* bar = form->pgctrlMain->QtTabWidget()->tabBar();
    const int tab = 2;  // not the current one
    ASSERT_NE(form->pgctrlMain->ActivePageIndex(), tab);
    QTest::mouseMove(form->StatusBar->Widget(), QPoint(5, 5));
    const QImage away = TabPicture(bar, tab);
    QTest::mouseMove(bar, bar->tabRect(tab).center());
    EXPECT_GE(Difference(away, TabPicture(bar, tab)), kApart / 2);
    QTest::mouseMove(form->StatusBar->Widget(), QPoint(5, 5));
    EXPECT_EQ(TabPicture(bar, tab), away);  // and goes back when the mouse leaves
}
