/*
 * Wraps a non-wrapping QPlainTextEdit as a Control whose text uses CR LF line breaks. SetText
 * remembers the file names it was given, so Text turns those names back into their bytes and
 * everything else into Latin-1; Clear forgets them.
 */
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
    QString raw = QtMemo()->document()->toRawText();
    // Each paragraph separator, line separator or LF becomes CR LF, e.g. "a" U+2029 "b" reads back
    // as "a\r\nb".
    QString lines;
    lines.reserve(raw.size());
    for (QChar c : raw) {
        const char16_t u = c.unicode();
        if (u == QChar::ParagraphSeparator || u == QChar::LineSeparator || u == u'\n')
            lines += QStringLiteral("\r\n");
        else
            lines += c;
    }
    return FromQtWithFileNames(lines, fileNames_);
}

void Memo::SetText(const std::string& text) { SetText(text, {}); }

void Memo::SetText(const std::string& text, const std::vector<std::string>& fileNames) {
    if (!Widget()) return;
    fileNames_ = fileNames;
    // Everything from the first NUL byte on is dropped before conversion.
    const QString shown = ToQtWithFileNames(text.substr(0, text.find('\0')), fileNames);
    QString lines;
    lines.reserve(shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // CR LF and a lone CR each become one LF, so "a\r\nb\rc" shows as three lines.
        if (shown[i] == u'\r') {
            lines += u'\n';
            if (i + 1 < shown.size() && shown[i + 1] == u'\n') ++i;
        } else {
            lines += shown[i];
        }
    }
    QtMemo()->setPlainText(lines);
}

void Memo::Clear() {
    fileNames_.clear();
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
