#include "Hints.h"

#include <QApplication>
#include <QCursor>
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
    // The widget the pointer was last seen entering (or falling back to on a leave).
    QPointer<QWidget> under;
};

HintState& State() {
    static HintState state;
    return state;
}

// The nearest control at or above w; null when w lies in no control.
const QWidget* ControlOf(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w->property(kControlProperty).toBool()) return w;
    return nullptr;
}

// The hint of the nearest control at or above w; empty for a control without hint.
std::string HintOf(const QWidget* w) {
    const QWidget* control = ControlOf(w);
    return control ? control->property(kHintProperty).toByteArray().toStdString() : std::string();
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

bool PointerOver(const QWidget* w) {
    return w && w->isVisible() && w->rect().contains(w->mapFromGlobal(QCursor::pos()));
}

bool IsAncestorOrSelf(const QWidget* ancestor, const QWidget* w) {
    return ancestor && w && (ancestor == w || ancestor->isAncestorOf(w));
}

// Qt also sends Enter and Leave when a modal window opens or closes, or a window is
// activated, while the pointer stays where it is; only a real move may change the hint.
// A Leave with the pointer still over the widget, and an Enter on the way back down to the
// widget the pointer never left, are such events. The widgets of a box or dialog are no
// controls: moving over them changes nothing either.
bool IsPointerMove(QWidget* w, QEvent::Type type) {
    if (!ControlOf(w) && w->window()->isModal()) return false;
    if (type == QEvent::Leave) return !PointerOver(w);
    const QWidget* under = State().under;
    return !(IsAncestorOrSelf(w, under) && PointerOver(under));
}

// Follows the pointer over the widgets and swallows every tool tip.
class HintTracker : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ToolTip:
            return true;
        case QEvent::Enter:
            if (auto* w = qobject_cast<QWidget*>(watched); w && IsPointerMove(w, QEvent::Enter)) {
                State().under = w;
                SetCurrent(HintOf(w));
            }
            break;
        case QEvent::Leave:
            if (auto* w = qobject_cast<QWidget*>(watched); w && IsPointerMove(w, QEvent::Leave)) {
                State().under = w->parentWidget();
                SetCurrent(HintOf(w->parentWidget()));
            }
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
