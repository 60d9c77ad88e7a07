/*
 * Wraps a QGroupBox as a Control whose caption crosses to Qt as Latin-1; once Widget() is null,
 * the caption reads empty and setting it does nothing.
 */
#include "GroupBox.h"

#include <QGroupBox>

#include "Latin1.h"

namespace controls {

GroupBox::GroupBox(QWidget* parent, const std::string& caption)
    : Control(new QGroupBox(ToQt(caption), parent)) {}

QGroupBox* GroupBox::QtGroupBox() const { return static_cast<QGroupBox*>(Widget()); }

std::string GroupBox::Caption() const { return Widget() ? FromQt(QtGroupBox()->title()) : ""; }
void GroupBox::SetCaption(const std::string& caption) {
    if (Widget()) QtGroupBox()->setTitle(ToQt(caption));
}

}  // namespace controls
