#include "Memo.h"

#include <QPlainTextEdit>

#include "Latin1.h"

namespace controls {

Memo::Memo(QWidget* parent) : Control(new QPlainTextEdit(parent)) {
    QtMemo()->setLineWrapMode(QPlainTextEdit::NoWrap);
}

QPlainTextEdit* Memo::QtMemo() const { return static_cast<QPlainTextEdit*>(Widget()); }

std::string Memo::Text() const {
    if (!Widget()) return std::string();
    // Raw text keeps non-breaking spaces; its paragraph separators are the line breaks.
    const QString raw = QtMemo()->document()->toRawText();
    std::string out;
    out.reserve(static_cast<std::size_t>(raw.size()));
    for (QChar c : raw) {
        const char16_t u = c.unicode();
        if (u == QChar::ParagraphSeparator || u == QChar::LineSeparator || u == u'\n')
            out += "\r\n";
        else
            out.push_back(u <= 0xFF ? static_cast<char>(static_cast<unsigned char>(u)) : '?');
    }
    return out;
}

void Memo::SetText(const std::string& text) {
    if (!Widget()) return;
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
        if (text[i] == '\r') {
            lines.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            lines.push_back(text[i]);
        }
    }
    QtMemo()->setPlainText(ToQt(lines));
}

void Memo::Clear() {
    if (Widget()) QtMemo()->clear();
}

bool Memo::ReadOnly() const { return Widget() && QtMemo()->isReadOnly(); }
void Memo::SetReadOnly(bool readOnly) {
    if (Widget()) QtMemo()->setReadOnly(readOnly);
}

void Memo::SetVerticalScrollBar(bool on) {
    if (Widget())
        QtMemo()->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

}  // namespace controls
