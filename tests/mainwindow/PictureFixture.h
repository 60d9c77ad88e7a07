// The shown form with pictures written as BMP files, opened through Open Image, and mouse
// input delivered to the window as the window system would deliver it.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "../picture/BmpWriter.h"
#include "FormFixture.h"

class PictureFormTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_TRUE(folder.isValid());
    }

    // A 24-bit BMP file in the test folder; colour(x, row from the top) is 0x00RRGGBB.
    std::string WriteBmp(const std::string& name, int width, int height,
                         const std::function<std::uint32_t(int, int)>& colour = {}) {
        bmptest::BmpSpec layout;
        layout.width = width;
        layout.height = height;
        layout.bits = 24;
        const auto white = [](int, int) -> std::uint32_t { return 0xFFFFFF; };
        return WriteFile(name, bmptest::MakeBmp(layout, colour ? colour : white));
    }

    // A file of the given bytes in the test folder; its path.
    std::string WriteFile(const std::string& name, const std::string& bytes) {
        const std::string path = QFile::encodeName(folder.filePath(QString::fromStdString(name))).toStdString();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Open Image as the user runs it: the tool button, the dialog answering path.
    void Open(const std::string& path) {
        desktop.AnswerFile(path);
        form->btnOpen->Click();
    }

    // Shows the form and opens a picture of the given size.
    void ShowPicture(int width, int height, const std::function<std::uint32_t(int, int)>& colour = {}) {
        Show();
        Open(WriteBmp("picture.bmp", width, height, colour));
        ASSERT_TRUE(form->ImageShown);
    }

    // Mouse input at a position relative to a widget of the form.
    void MouseOn(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                 Qt::MouseButtons held) {
        const QPoint inWindow = target->mapTo(form.get(), pos);
        QMouseEvent e(type, QPointF(inWindow), QPointF(form->mapToGlobal(inWindow)), button, held,
                      Qt::NoModifier);
        QApplication::sendEvent(form->windowHandle(), &e);
    }
    // Mouse input at a position relative to the picture control.
    void Mouse(QEvent::Type type, QPoint imagePos, Qt::MouseButton button, Qt::MouseButtons held) {
        MouseOn(form->mgImage->Widget(), type, imagePos, button, held);
    }
    void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { Mouse(QEvent::MouseButtonPress, p, b, b); }
    void MoveTo(QPoint p, Qt::MouseButtons held = Qt::LeftButton) {
        Mouse(QEvent::MouseMove, p, Qt::NoButton, held);
    }
    void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        Mouse(QEvent::MouseButtonRelease, p, b, Qt::NoButton);
    }
    // Press, one move, release: a drag from a to b.
    void Drag(QPoint a, QPoint b, Qt::MouseButton button = Qt::LeftButton) {
        Press(a, button);
        MoveTo(b, button);
        Release(b, button);
    }

    QTemporaryDir folder;
};
