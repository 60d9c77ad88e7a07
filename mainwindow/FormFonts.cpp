#include "FormFonts.h"

#include <QStringList>

QString FormFontFamily() {
    static const bool substituted = [] {
        const QStringList alike = {"Nimbus Sans", "Liberation Sans", "Arial", "DejaVu Sans"};
        QFont::insertSubstitutions("MS Sans Serif", alike);
        QFont::insertSubstitutions("Arial", {"Nimbus Sans", "Liberation Sans", "DejaVu Sans"});
        return true;
    }();
    (void)substituted;
    return "MS Sans Serif";
}

QFont FormFont(int pointSize) {
    QFont font(FormFontFamily());
    font.setPointSize(pointSize);
    return font;
}
