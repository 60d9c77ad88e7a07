// The form is drawn in the family this machine's fonts call for: Liberation Sans where it is
// installed, DejaVu Sans where only that is. TRACIMOND_FORM_FONT names the family the run
// expects (the test build sets it for each font configuration it runs with).
#include <QChart>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <cstdlib>

#include "FormFixture.h"
#include "FormFonts.h"

using FormFonts = FormTest;

TEST_F(FormFonts, TheFormIsDrawnInTheFamilyOfThisMachine) {
    const char* expected = std::getenv("TRACIMOND_FORM_FONT");
    if (!expected) GTEST_SKIP() << "TRACIMOND_FORM_FONT names the family to expect";
    const QString family = expected;
    if (family != "Liberation Sans") {
        // The run really lacks Liberation, or it would prove nothing about the fallback.
        for (const QString& installed : QFontDatabase::families())
            EXPECT_FALSE(installed.contains("Liberation")) << installed.toStdString();
    }
    EXPECT_EQ(FormFontFamily(), family);
    Show();
    QWidget* drawn[] = {form.get(), form->menuBar(), form->btnScan->Widget(),
                        form->pgctrlOptions->QtTabWidget()->tabBar(), form->dtX0->Widget(),
                        form->StatusBar->Widget()};
    for (QWidget* w : drawn)
        EXPECT_EQ(QFontInfo(w->font()).family(), family) << w->metaObject()->className();
    EXPECT_EQ(QFontInfo(form->font()).pointSize(), 8);
    // The names the window is designed with come out in the same family where not installed.
    for (const char* designed : {"MS Sans Serif", "Arial"}) {
        if (QFontDatabase::hasFamily(designed)) continue;
        EXPECT_EQ(QFontInfo(QFont(designed, 8)).family(), family) << designed;
    }
    const auto axes = form->ChartXY->QtChart()->axes();
    ASSERT_FALSE(axes.isEmpty());
    if (!QFontDatabase::hasFamily("Arial")) {
        EXPECT_EQ(QFontInfo(axes.first()->titleFont()).family(), family);
    }
}
