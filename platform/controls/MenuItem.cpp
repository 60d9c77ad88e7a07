/*
 * Wraps a QAction appended to a Qt menu: its triggered signal fires OnClick. The QPointer becomes
 * null if Qt deletes the action first, and every method then returns false, returns an empty
 * caption or does nothing.
 */
#include "MenuItem.h"

#include <QAction>
#include <QMenu>

#include "Dispatch.h"
#include "Latin1.h"

namespace controls {

MenuItem::MenuItem(QMenu* menu, const std::string& caption)
    : action_(menu->addAction(ToQt(caption))) {
    action_->setShortcut(QKeySequence());
    QObject::connect(action_, &QAction::triggered, action_, [this](bool) { Fire(OnClick); });
}

MenuItem::~MenuItem() {
    if (action_) {
        action_->blockSignals(true);
        delete action_.data();
    }
}

bool MenuItem::Enabled() const { return action_ && action_->isEnabled(); }
void MenuItem::SetEnabled(bool enabled) {
    if (action_) action_->setEnabled(enabled);
}

std::string MenuItem::Caption() const { return action_ ? FromQt(action_->text()) : ""; }

void MenuItem::Click() {
    if (action_) action_->trigger();  // a disabled action ignores it
}

}  // namespace controls
