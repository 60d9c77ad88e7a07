// A shown, active window to put controls on, and a record of the error display.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "Dispatch.h"

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        controls::SetErrorDisplay([this](const std::string& m) { errors.push_back(m); });
    }
    void Show() {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Lays w out over the whole window, edge to edge.
    void FillWindow(QWidget* w) {
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(w);
    }
    void TearDown() override { controls::SetErrorDisplay(nullptr); }

    std::unique_ptr<QWidget> window;
    std::vector<std::string> errors;
};
