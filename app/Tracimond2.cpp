// Program entry: the application object with its title, the main window and the About box,
// then the message loop. An exception escaping the start is shown by the general error display.
#include <QApplication>
#include <exception>
#include <memory>

#include "GeneralErrorDisplay.h"
#include "NumberText.h"
#include "QtDesktopServices.h"
#include "Tracimond2About.h"
#include "uTracimond2.h"

int main(int argc, char* argv[]) {
    // The application object outlives the try block: the error display needs it.
    QApplication application(argc, argv);
    desktop::QtDesktopServices desktopServices;
    try {
        // The name only: a display name would be appended to the caption of every window
        // and message box on some desktops.
        QApplication::setApplicationName(kApplicationTitle);
        InstallGeneralErrorDisplay(desktopServices);

        // Number texts use the user's decimal separator.
        const std::string decimal = desktopServices.DecimalSymbol();
        if (decimal.size() == 1) SetDecimalSeparator(decimal[0]);

        TfrmTracimond frmTracimond(desktopServices);
        desktopServices.SetWindow(&frmTracimond);
        TAboutBox AboutBox(&frmTracimond);
        frmTracimond.SetAboutBox(&AboutBox);
        frmTracimond.show();
        application.exec();
    } catch (const std::exception& e) {
        ShowException(desktopServices, e.what());
    } catch (...) {
        ShowException(desktopServices, std::string());
    }
    return 0;
}
