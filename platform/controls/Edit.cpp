#include "Edit.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QValidator>

#include "Dispatch.h"
#include "Latin1.h"
#include "QtGlue.h"

namespace controls {
namespace {

// Refuses input outside Latin-1, and typing beyond the maximum length (a longer text set
// from code is kept, and may still shrink). The edit's text already holds the input while
// it is checked, so the validator remembers the length of the last text taken.
class Latin1Validator : public QValidator {
public:
    Latin1Validator(QLineEdit* edit, const int* maxLength)
        : QValidator(edit), maxLength_(maxLength), accepted_(edit->text().size()) {
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString& text) { accepted_ = text.size(); });
    }
    State validate(QString& input, int&) const override {
        if (!IsLatin1(input)) return Invalid;
        if (*maxLength_ > 0 && input.size() > *maxLength_ && input.size() > accepted_)
            return Invalid;
        return Acceptable;
    }

private:
    const int* maxLength_;
    qsizetype accepted_;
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
    edit->setValidator(new Latin1Validator(edit, &maxLength_));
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
    if (Widget()) QtEdit()->setText(ToQt(text));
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
