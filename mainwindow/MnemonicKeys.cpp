#include "MnemonicKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>

namespace {

class MnemonicKeys : public QObject {
public:
    explicit MnemonicKeys(QWidget* window) : QObject(window), window_(window) {
        qApp->installEventFilter(this);
    }
    ~MnemonicKeys() override { qApp->removeEventFilter(this); }

protected:
    // Qt asks the focus widget first (ShortcutOverride) whether it wants the key as a plain
    // key press; taking it keeps the shortcut map out, and the key press that follows clicks.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) ||
            !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != window_)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        QAbstractButton* button = ButtonFor(*key);
        if (!button) return false;
        if (type == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (key->isAutoRepeat()) return true;  // a held key clicks once
        if (button->focusPolicy() & Qt::ClickFocus) button->setFocus(Qt::ShortcutFocusReason);
        button->click();
        return true;
    }

private:
    // The one shown, enabled button of the window whose caption marks the key's letter.
    QAbstractButton* ButtonFor(const QKeyEvent& key) const {
        const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
        const bool letter = (key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) ||
                            (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9);
        if (modifiers != Qt::AltModifier || !letter) return nullptr;
        const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key.key())));
        QAbstractButton* found = nullptr;
        for (QAbstractButton* button : window_->findChildren<QAbstractButton*>()) {
            if (!button->isVisible() || !button->isEnabled() || button->window() != window_)
                continue;
            if (QKeySequence::mnemonic(button->text()) != pressed) continue;
            if (found) return nullptr;  // two buttons: Qt steps the focus between them
            found = button;
        }
        return found;
    }

    QWidget* window_;
};

}  // namespace

void InstallMnemonicKeys(QWidget* window) { new MnemonicKeys(window); }
