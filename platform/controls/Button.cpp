/*
 * Wraps a Qt push button whose captions pass through ToQt and FromQt, and whose Qt clicks, real or
 * from Click, raise OnClick.
 */
#include "Button.h"

#include <QPushButton>

#include "Dispatch.h"
#include "Latin1.h"

namespace controls {

Button::Button(QWidget* parent, const std::string& caption)
    : Control(new QPushButton(ToQt(caption), parent)) {
    QtButton()->setFocusPolicy(Qt::StrongFocus);
    QtButton()->setAutoDefault(false);
    // The button is the context object, so the connection dies with the widget.
    QObject::connect(QtButton(), &QPushButton::clicked, QtButton(), [this] { Fire(OnClick); });
}

QPushButton* Button::QtButton() const { return static_cast<QPushButton*>(Widget()); }

// Without a widget the caption reads as empty.
std::string Button::Caption() const { return Widget() ? FromQt(QtButton()->text()) : ""; }
void Button::SetCaption(const std::string& caption) {
    if (Widget()) QtButton()->setText(ToQt(caption));
}

void Button::Click() {
    if (!Widget() || !QtButton()->isEnabled()) return;
    // Takes the focus before clicking, so that a focused edit's exit handling runs before OnClick.
    QtButton()->setFocus(Qt::MouseFocusReason);
    QtButton()->click();
}

}  // namespace controls
