/*
 * Stacks two arrow buttons and ties them to an optional edit. Every change goes through Change: an
 * arrow click, Up or Down in the edit, or a Position write. Change asks OnChangingEx, then clamps
 * the value and shows it in the edit. Values are held as shorts and saturated on entry.
 */
#include "UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "Dispatch.h"
#include "Edit.h"
#include "NumberText.h"
#include "QtGlue.h"

namespace controls {
namespace {

// Saturates instead of wrapping: 70000 becomes 32767 and -40000 becomes -32768.
short Saturate16(int v) {
    return static_cast<short>(std::clamp(v, -32768, 32767));
}

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow) {
    auto* b = new QToolButton(parent);
    b->setArrowType(arrow);
    b->setFocusPolicy(Qt::NoFocus);
    // A held arrow keeps emitting clicked, so holding it keeps stepping.
    b->setAutoRepeat(true);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    b->setFixedWidth(16);
    return b;
}

}  // namespace

UpDown::UpDown(QWidget* parent, Edit* associate, int min, int max, int position)
    : Control(new QWidget(parent)),
      associate_(associate),
      min_(Saturate16(min)),
      max_(Saturate16(max)),
      position_(Saturate16(position)) {
    QWidget* w = Widget();
    w->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = MakeArrow(w, Qt::UpArrow);
    down_ = MakeArrow(w, Qt::DownArrow);
    layout->addWidget(up_);
    layout->addWidget(down_);
    QObject::connect(up_, &QToolButton::clicked, w, [this] { ClickUp(); });
    QObject::connect(down_, &QToolButton::clicked, w, [this] { ClickDown(); });
    if (associate_ && associate_->QtEdit()) {
        // Up and Down in the edit step like the arrows; the filter lives on this widget.
        QLineEdit* edit = associate_->QtEdit();
        auto* filter = new LambdaFilter(w, [this, edit](QObject* watched, QEvent* event) {
            if (watched != edit || event->type() != QEvent::KeyPress) return false;
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up) {
                ClickUp();
                return true;
            }
            if (key == Qt::Key_Down) {
                ClickDown();
                return true;
            }
            return false;
        });
        w->removeEventFilter(filter);
        // On the edit, the filter sees key presses first; returning true consumes Up and Down, and
        // every other key passes on.
        edit->installEventFilter(filter);
        // Without a usable edit nothing is shown at construction.
        ShowPosition();
    }
}

void UpDown::SetMin(int min) { min_ = Saturate16(min); }
void UpDown::SetMax(int max) { max_ = Saturate16(max); }

void UpDown::SetPosition(int position) {
    const short value = Saturate16(position);
    // The comparison is made after saturation, so writing 40000 while Position is 32767 runs
    // nothing.
    if (value == position_) return;
    Change(value, UpDownDirection::None);
}

// The step may land one past the range: the handler sees that value, and Clamped pulls it back
// only after the handler allows it.
void UpDown::ClickUp() { Change(StepBase() + 1, UpDownDirection::Up); }
void UpDown::ClickDown() { Change(StepBase() - 1, UpDownDirection::Down); }

int UpDown::StepBase() const {
    if (!associate_) return position_;
    // A number typed into the edit and not yet taken is where the user expects to step from,
    // held to the range as leaving the edit would hold it: 999 in 1..600 steps from 600.
    try {
        // Text that StrToInt rejects with EConvertError falls back to position_.
        return Clamped(Saturate16(StrToInt(associate_->Text())));
    } catch (const EConvertError&) {
        return position_;
    }
}

short UpDown::Clamped(short value) const {
    // Min and Max are ordered first, so Min above Max still gives a valid range: with Min 10 and
    // Max 1, 15 clamps to 10.
    return std::clamp(value, std::min(min_, max_), std::max(min_, max_));
}

void UpDown::Change(int newValue, UpDownDirection direction) {
    // Saturated again because StepBase() + 1 can reach 32768.
    const short value = Saturate16(newValue);
    bool allow = true;
    // A handler that raised leaves the position as it was.
    if (!Fire(OnChangingEx, allow, value, direction) || !allow) return;
    position_ = Clamped(value);
    ShowPosition();
}

void UpDown::ShowPosition() {
    if (!associate_) return;
    const std::string text = IntToStr(position_);
    // An edit already showing the number is left untouched.
    if (associate_->Text() != text) associate_->SetText(text);
}

}  // namespace controls
