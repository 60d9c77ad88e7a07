// Alt+letter where a menu of the menu bar and a button in view share the letter: the button's
// command runs once, as a click would run it; with the button out of view the menu opens.
#include <QApplication>
#include <QMenu>

#include "FormFixture.h"

namespace {

class MnemonicKeys : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        form->btnScan->OnClick = [this] { Record("scan", form->btnScan->Widget()); };
        form->btnPreview->OnClick = [this] { Record("preview", form->btnPreview->Widget()); };
        form->dtX0->OnExit = [this] { runs.push_back("exit"); };
    }
    void TearDown() override {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        FormTest::TearDown();
    }

    void Record(const std::string& what, QWidget* button) {
        runs.push_back(what);
        if (QApplication::focusWidget() != button) runs.push_back(what + " without focus");
    }

    // The key as the keyboard delivers it: to the widget with the focus.
    void AltKey(Qt::Key key) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(target, key, Qt::AltModifier);
        QCoreApplication::processEvents();
    }

    std::vector<std::string> runs;
};

}  // namespace

TEST_F(MnemonicKeys, OnTheOptionsPageTheButtonInViewRunsOnce) {
    const struct {
        Qt::Key key;
        const char* command;
    } cases[] = {{Qt::Key_S, "scan"}, {Qt::Key_E, "preview"}};
    Show();
    form->pgctrlMain->SetActivePageIndex(1);
    for (const auto& c : cases) {
        runs.clear();
        form->dtX0->Widget()->setFocus();
        QCoreApplication::processEvents();
        AltKey(c.key);
        // The edit is left first, then the command runs with the button focused.
        EXPECT_EQ(runs, (std::vector<std::string>{"exit", c.command})) << c.command;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << c.command;
        // Again with the focus already on a button: still one run, no stepping of the focus.
        runs.clear();
        AltKey(c.key);
        EXPECT_EQ(runs, std::vector<std::string>{c.command}) << c.command;
    }
}

TEST_F(MnemonicKeys, ElsewhereTheMenuOpensAndNoButtonIsClicked) {
    const struct {
        Qt::Key key;
        QMenu* TfrmTracimond::*menu;
    } cases[] = {{Qt::Key_S, &TfrmTracimond::Scan1}, {Qt::Key_E, &TfrmTracimond::Edit1}};
    Show();
    form->pgctrlMain->SetActivePageIndex(0);
    for (const auto& c : cases) {
        AltKey(c.key);
        QMenu* menu = (*form).*c.menu;
        EXPECT_EQ(QApplication::activePopupWidget(), menu) << menu->title().toStdString();
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(runs, std::vector<std::string>{});
}
