// A menu item: OnClick on the user's choice. No shortcut keys; "&" marks the access key.
#pragma once

#include <QPointer>
#include <string>

#include "Events.h"

class QAction;
class QMenu;

namespace controls {

class MenuItem {
public:
    // Appends the item to menu; the item owns its action.
    MenuItem(QMenu* menu, const std::string& caption);
    ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    bool Enabled() const;
    void SetEnabled(bool enabled);
    std::string Caption() const;
    // The user's choice (runs OnClick only while enabled); for tests.
    void Click();
    QAction* Action() const { return action_; }

    NotifyEvent OnClick;

private:
    QPointer<QAction> action_;
};

}  // namespace controls
