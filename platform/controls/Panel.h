// Panel: a background with a centred caption drawn under its children (the picture panel's
// "Image not loaded" shows while no picture covers it). Its Widget() parents the children.
// OnResize runs whenever the client area changes size, also while the panel sits on a hidden
// page of a page control (the page control keeps its hidden pages laid out).
#pragma once

#include <QSize>
#include <string>

#include "Control.h"

namespace controls {

class Panel : public Control {
public:
    Panel(QWidget* parent, const std::string& caption);
    ~Panel() override;

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // Background colour, 0xRRGGBB.
    void SetColor(unsigned rgb);
    // A lowered 1-pixel bevel (true) or none (false, the default).
    void SetLowered(bool lowered);
    // Size inside the bevel.
    int ClientWidth() const;
    int ClientHeight() const;

    // After every change of ClientWidth or ClientHeight.
    NotifyEvent OnResize;

private:
    void ClientSizeMayHaveChanged();
    QSize clientSize_;
};

}  // namespace controls
