// The tabs as drawn: the current option tab stands out, the main tabs light up under the mouse.
#include <QTabBar>
#include <QTabWidget>

#include "FormFixture.h"

namespace {

class TabLooks : public FormTest {
protected:
    static QImage TabPicture(QTabBar* bar, int index) {
        QCoreApplication::processEvents();
        return bar->grab(bar->tabRect(index)).toImage();
    }
};

}  // namespace

TEST_F(TabLooks, TheCurrentOptionTabLooksApartFromTheOthers) {
    Show();
    form->pgctrlMain->SetActivePageIndex(1);
    QTabBar* bar = form->pgctrlOptions->QtTabWidget()->tabBar();
    EXPECT_TRUE(bar->styleSheet().isEmpty());  // a sheet would replace the style's tab drawing
    for (int tab = 0; tab < bar->count(); ++tab) {
        const int other = (tab + 1) % bar->count();
        form->pgctrlOptions->SetActivePageIndex(other);
        const QImage behind = TabPicture(bar, tab);
        form->pgctrlOptions->SetActivePageIndex(tab);
        const QImage current = TabPicture(bar, tab);
        EXPECT_NE(behind, current) << bar->tabText(tab).toStdString();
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
    const QImage under = TabPicture(bar, tab);
    EXPECT_NE(away, under);
    QTest::mouseMove(form->StatusBar->Widget(), QPoint(5, 5));
    EXPECT_EQ(TabPicture(bar, tab), away);  // and goes dark again when the mouse leaves
}
