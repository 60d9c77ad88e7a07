#include "Edit.h"

#include <algorithm>

#include <QFocusEvent>
#include <QStringView>
#include <QLineEdit>
#include <QValidator>

#include "Dispatch.h"
#include "Latin1.h"
#include "QtGlue.h"

namespace controls {
namespace {

// Refuses input outside Latin-1 (the whole keystroke or paste), and cuts what the user
// inserts (typed, pasted, dropped) to the maximum length; a longer text set from code is kept
// and may still shrink, never grow. The edit's text already holds the input while it is
// checked, so the validator remembers the last text taken to find the inserted part.
class Latin1Validator : public QValidator {
public:
    Latin1Validator(QLineEdit* edit, const int* maxLength, const bool* assigning)
        : QValidator(edit), maxLength_(maxLength), assigning_(assigning), accepted_(edit->text()) {
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString& text) { accepted_ = text; });
    }
    State validate(QString& input, int& pos) const override {
        if (*assigning_) return Acceptable;  // from code: Latin-1 by construction, kept whole
        if (!IsLatin1(input)) return Invalid;
        const qsizetype limit = std::max<qsizetype>(*maxLength_, accepted_.size());
        if (*maxLength_ <= 0 || input.size() <= limit) return Acceptable;
        // The input is the old text with [start, end) replaced by the part before the cursor.
        const qsizetype tail = input.size() - pos;
        if (pos < 0 || tail < 0 || tail > accepted_.size()) return Invalid;
        const qsizetype end = accepted_.size() - tail;
        if (QStringView(input).right(tail) != QStringView(accepted_).right(tail))
            return Invalid;
        qsizetype start = 0;
        while (start < pos && start < end && input[start] == accepted_[start]) ++start;
        const qsizetype kept = limit - (start + tail);
        if (kept <= 0) return Invalid;  // nothing of the insertion fits
        input.remove(start + kept, pos - (start + kept));
        pos = static_cast<int>(start + kept);
        return Acceptable;
    }

private:
    const int* maxLength_;
    const bool* assigning_;
    QString accepted_;
};

bool IsExitReason(Qt::FocusReason reason) {
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default:  // a window, dialog, box or menu taking the focus
        return false;
    }
}

}  // namespace

Edit::Edit(QWidget* parent, const std::string& text)
    : Control(new QLineEdit(ToQt(text), parent)) {
    QLineEdit* edit = QtEdit();
    edit->setValidator(new Latin1Validator(edit, &maxLength_, &assigning_));
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this](const QString&) {
        Fire(OnChange);
    });
    new LambdaFilter(edit, [this](QObject*, QEvent* event) {
        if (event->type() == QEvent::FocusOut &&
            IsExitReason(static_cast<QFocusEvent*>(event)->reason()))
            Fire(OnExit);
        return false;
    });
}

QLineEdit* Edit::QtEdit() const { return static_cast<QLineEdit*>(Widget()); }

std::string Edit::Text() const { return Widget() ? FromQt(QtEdit()->text()) : ""; }

void Edit::SetText(const std::string& text) {
    if (!Widget()) return;
    const bool outer = assigning_;  // an OnChange handler may assign again
    assigning_ = true;
    QtEdit()->setText(ToQt(text));
    assigning_ = outer;
}

void Edit::SetMaxLength(int maxLength) { maxLength_ = maxLength < 0 ? 0 : maxLength; }

bool Edit::ReadOnly() const { return Widget() && QtEdit()->isReadOnly(); }
void Edit::SetReadOnly(bool readOnly) {
    if (Widget()) QtEdit()->setReadOnly(readOnly);
}

void Edit::SetFocus() {
    if (Widget()) QtEdit()->setFocus(Qt::MouseFocusReason);
}

bool Edit::Focused() const { return Widget() && QtEdit()->hasFocus(); }

}  // namespace controls
