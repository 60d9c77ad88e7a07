// The program's help: the Info page and the About box.
#include <QLabel>

#include "Latin1.h"
#include "Tracimond2About.h"
#include "uTracimond2.h"

void TfrmTracimond::mnInfoClick() { pgctrlMain->SetActivePageIndex(5); }

void TfrmTracimond::mnAboutClick() {
    if (!AboutBox) return;
    AboutBox->lblVersion->setText(controls::ToQt(VersionText));
    AboutBox->lblVersion->adjustSize();
    AboutBox->exec();
}
