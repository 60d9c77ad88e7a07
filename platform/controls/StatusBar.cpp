/*
 * Puts a single plain-text label into a Qt status bar as a permanent widget with stretch 1, so it
 * fills the bar, and finds it again by its object name. SetSimpleText stores the text even when
 * the widget is gone.
 */
#include "StatusBar.h"

#include <QLabel>
#include <QStatusBar>

#include "Latin1.h"

namespace controls {

StatusBar::StatusBar(QWidget* parent) : Control(new QStatusBar(parent)) {
    QStatusBar* bar = QtStatusBar();
    bar->setSizeGripEnabled(false);
    auto* label = new QLabel(bar);
    label->setObjectName("simpleText");
    label->setTextFormat(Qt::PlainText);
    // Permanent: temporary messages and status tips of Qt never cover it.
    bar->addPermanentWidget(label, 1);
}

QStatusBar* StatusBar::QtStatusBar() const { return static_cast<QStatusBar*>(Widget()); }

void StatusBar::SetSimpleText(const std::string& text) {
    text_ = text;
    if (!Widget()) return;
    if (auto* label = QtStatusBar()->findChild<QLabel*>("simpleText")) label->setText(ToQt(text));
}

}  // namespace controls
