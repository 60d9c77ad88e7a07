/*
 * Wraps a QLabel as a Control in plain-text format, so markup in a caption shows literally; each
 * setter does nothing once Widget() is null.
 */
#include "Label.h"

#include <QLabel>

#include "Latin1.h"

namespace controls {

Label::Label(QWidget* parent, const std::string& caption)
    : Control(new QLabel(ToQt(caption), parent)) {
    QtLabel()->setTextFormat(Qt::PlainText);
}

QLabel* Label::QtLabel() const { return static_cast<QLabel*>(Widget()); }

std::string Label::Caption() const { return Widget() ? FromQt(QtLabel()->text()) : ""; }
void Label::SetCaption(const std::string& caption) {
    if (Widget()) QtLabel()->setText(ToQt(caption));
}

void Label::SetBold(bool bold) {
    if (!Widget()) return;
    QFont font = QtLabel()->font();
    font.setBold(bold);
    QtLabel()->setFont(font);
}

void Label::SetFontColor(unsigned rgb) {
    if (!Widget()) return;
    QPalette palette = QtLabel()->palette();
    // The mask drops any high byte of rgb, and QColor::fromRgb makes the colour opaque, so only
    // 0xRRGGBB matters.
    palette.setColor(QPalette::WindowText, QColor::fromRgb(rgb & 0xFFFFFFu));
    QtLabel()->setPalette(palette);
}

}  // namespace controls
