#include "Hints.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <optional>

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
    // Where the last button came up. A press keeps Enter and Leave from other widgets; its
    // release sends them with the pointer still there. Until the pointer leaves that place the
    // hint stays, so a text that the release wrote (a committed drag) is not replaced at once.
    std::optional<QPoint> releasedAt;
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

// Whether an Enter comes from the release of a press rather than from a move: the pointer
// is still where the button came up. An Enter that tells no place counts as a move.
bool EntersWhereReleased(const QEvent* event) {
    HintState& s = State();
    if (!s.releasedAt) return false;
    const auto* enter = dynamic_cast<const QEnterEvent*>(event);
    if (enter && enter->globalPosition().toPoint() == *s.releasedAt) return true;
    s.releasedAt.reset();
    return false;
}

// Follows the pointer over the widgets and swallows every tool tip.
class HintTracker : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        HintState& s = State();
        switch (event->type()) {
        case QEvent::ToolTip:
            return true;
        case QEvent::Enter:
            if (auto* w = qobject_cast<QWidget*>(watched); w && IsPointerMove(w, QEvent::Enter)) {
                s.under = w;
                if (!EntersWhereReleased(event)) SetCurrent(HintOf(w));
            }
            break;
        case QEvent::Leave:
            if (auto* w = qobject_cast<QWidget*>(watched); w && IsPointerMove(w, QEvent::Leave)) {
                s.under = w->parentWidget();
                if (!s.releasedAt) SetCurrent(HintOf(w->parentWidget()));
            }
            break;
        case QEvent::MouseButtonRelease:
            if (const auto* release = static_cast<const QMouseEvent*>(event); release->buttons() == Qt::NoButton)
                s.releasedAt = release->globalPosition().toPoint();
            break;
        case QEvent::MouseMove:
            // A widget hears the move after the Enter and Leave it caused; the first move away
            // from the release shows the hint of where the pointer now is.
            if (s.releasedAt && watched->isWidgetType() &&
                static_cast<const QMouseEvent*>(event)->globalPosition().toPoint() != *s.releasedAt) {
                s.releasedAt.reset();
                SetCurrent(HintOf(s.under));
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
