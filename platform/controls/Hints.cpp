#include "Hints.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "Dispatch.h"
#include "QtGlue.h"

namespace controls {
namespace {

constexpr const char* kControlProperty = "tracimondControl";
constexpr const char* kHintProperty = "tracimondHint";

struct HintState {
    HintSink sink;
    std::string current;
};

HintState& State() {
    static HintState state;
    return state;
}

// The hint of the nearest control at or above w; empty for a control without hint.
std::string HintOf(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (w->property(kControlProperty).toBool())
            return w->property(kHintProperty).toByteArray().toStdString();
    }
    return std::string();
}

void SetCurrent(const std::string& hint) {
    HintState& s = State();
    if (hint == s.current) return;
    s.current = hint;
    if (s.sink) {
        const HintSink sink = s.sink;  // the sink may replace itself
        Dispatch([&] { sink(hint); });
    }
}

// Follows the pointer over the widgets and swallows every tool tip.
class HintTracker : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ToolTip:
            return true;
        case QEvent::Enter:
            if (auto* w = qobject_cast<QWidget*>(watched)) SetCurrent(HintOf(w));
            break;
        case QEvent::Leave:
            if (auto* w = qobject_cast<QWidget*>(watched)) SetCurrent(HintOf(w->parentWidget()));
            break;
        default:
            break;
        }
        return false;
    }
};

void EnsureTracker() {
    static QPointer<HintTracker> tracker;  // gone with the application object
    if (!tracker && QCoreApplication::instance()) {
        tracker = new HintTracker;
        tracker->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(tracker);
    }
}

}  // namespace

void SetHintSink(HintSink sink) {
    State().sink = std::move(sink);
    EnsureTracker();
}

const std::string& CurrentHint() { return State().current; }

void RegisterHintWidget(QObject* widget) {
    EnsureTracker();
    widget->setProperty(kControlProperty, true);
}

void SetWidgetHint(QObject* widget, const std::string& hint) {
    widget->setProperty(kHintProperty, QByteArray::fromStdString(hint));
}

}  // namespace controls
