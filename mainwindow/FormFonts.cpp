/*
 * Chooses the forms' font family once, as the first installed of Liberation Sans and DejaVu Sans
 * or else the system's general font, registers it as the substitute for "MS Sans Serif" and
 * "Arial", and builds sized fonts from it.
 */
#include "FormFonts.h"

#include <QFontDatabase>

namespace {

QString ChooseFamily() {
    for (const char* family : {"Liberation Sans", "DejaVu Sans"})
        if (QFontDatabase::hasFamily(family)) return family;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

}  // namespace

QString FormFontFamily() {
    static const QString family = [] {
        const QString chosen = ChooseFamily();
        QFont::removeSubstitutions("MS Sans Serif");
        QFont::removeSubstitutions("Arial");
        QFont::insertSubstitution("MS Sans Serif", chosen);
        QFont::insertSubstitution("Arial", chosen);
        return chosen;
    }();
    return family;
}

QFont FormFont(int pointSize) {
    QFont font(FormFontFamily());
    font.setPointSize(pointSize);
    return font;
}
