// Small Qt helpers private to the control layer.
#pragma once

#include <QEvent>
#include <QObject>
#include <functional>

namespace controls {

// An event filter that runs a function; the function returns true to stop the event.
class LambdaFilter : public QObject {
public:
    using Fn = std::function<bool(QObject*, QEvent*)>;
    LambdaFilter(QObject* target, Fn fn) : QObject(target), fn_(std::move(fn)) {
        target->installEventFilter(this);
    }
    void Disarm() { fn_ = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return fn_ ? fn_(watched, event) : false;
    }

private:
    Fn fn_;
};

// Registers the widget of a control for hint tracking (installs the tracker on first use).
void RegisterHintWidget(QObject* widget);
void SetWidgetHint(QObject* widget, const std::string& hint);

}  // namespace controls
