#include "CheckBox.h"

#include <QCheckBox>

#include "Dispatch.h"
#include "Latin1.h"

namespace controls {

CheckBox::CheckBox(QWidget* parent, const std::string& caption)
    : Control(new QCheckBox(ToQt(caption), parent)) {
    // toggled, not clicked: assignments from code must run the handler as well.
    QObject::connect(QtCheckBox(), &QCheckBox::toggled, QtCheckBox(), [this](bool) {
        Fire(OnClick);
    });
}

QCheckBox* CheckBox::QtCheckBox() const { return static_cast<QCheckBox*>(Widget()); }

bool CheckBox::Checked() const { return Widget() && QtCheckBox()->isChecked(); }

void CheckBox::SetChecked(bool checked) {
    if (Widget()) QtCheckBox()->setChecked(checked);  // no signal for the same state
}

std::string CheckBox::Caption() const { return Widget() ? FromQt(QtCheckBox()->text()) : ""; }
void CheckBox::SetCaption(const std::string& caption) {
    if (Widget()) QtCheckBox()->setText(ToQt(caption));
}

}  // namespace controls
