// Construction and destruction of the main window, and the handlers of the window as a
// whole: the hint in the status line, Exit, paging with PageUp and PageDown, and the user's
// decimal symbol.
#include <QApplication>
#include <QKeyEvent>

#include "Dispatch.h"
#include "Hints.h"
#include "MnemonicKeys.h"
#include "Tracimond2About.h"
#include "uTracimond2.h"

namespace {

// The virtual-key code of a Qt key, as far as the form's key handler tells keys apart.
unsigned short VirtualKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    default: return 0;
    }
}

controls::ShiftState ShiftOf(Qt::KeyboardModifiers modifiers) {
    controls::ShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= controls::ssShift;
    if (modifiers & Qt::AltModifier) shift |= controls::ssAlt;
    if (modifiers & Qt::ControlModifier) shift |= controls::ssCtrl;
    return shift;
}

// The form sees every key pressed in it before the focused control does, and the key goes on
// to that control. Qt offers a key to the focused widget first and then to its parents, and
// an application filter sees each of those deliveries; only the first is the form's.
class KeyPreview : public QObject {
public:
    KeyPreview(TfrmTracimond* form) : QObject(form), form_(form) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != form_ || widget != FirstReceiver()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        unsigned short code = VirtualKey(key->key());
        const controls::ShiftState shift = ShiftOf(key->modifiers());
        controls::Dispatch([&] { form_->FormKeyDown(code, shift); });
        return false;
    }

private:
    QWidget* FirstReceiver() const {
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus->window() == form_) return focus;
        return form_->focusWidget() ? form_->focusWidget() : form_;
    }

    TfrmTracimond* form_;
};

}  // namespace

KParameters ZeroParameters() {
    KParameters p;
    p.image = KImage{"", 0, 0, 0};
    p.options = KOptions{0, 0, 0, 0, 0, 0, 0, 0, 0, false, false, false, false, false};
    p.coordinates = KCoordinates{0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0, 0, 0, 0, 0};
    p.decimal_symbol.clear();
    p.delimiter.clear();
    p.firstline_labels = false;
    p.labels = KLabels{"", "", "", "", "", ""};
    p.program = KProgram{false, false, false, false, false, false, 0, false, false, false,
                         0.0, 0.0, 0, 0, 0, 0, 0, false};
    return p;
}

TfrmTracimond::TfrmTracimond(desktop::DesktopServices& services, QWidget* owner)
    : QMainWindow(owner),
      Parameters(ZeroParameters()),
      FileParameters(ZeroParameters()),
      MarkerShadow(ZeroParameters().coordinates),
      ScanParameters(ZeroParameters()),
      desktop_(services) {
    // 1. The components with their resource values and bindings.
    CreateComponents();
    InstallKeyPreview();
    InstallMnemonicKeys(this);

    // 2. Texts.
    VersionText = "2.1.1";
    ValidationLog.clear();
    ParameterText.clear();

    // 3. Flags.
    HasEngine = false;
    ImageShown = false;
    AskFileName = true;
    FromClipboard = false;
    Updating = false;
    UpDownBusy = false;

    // 4. The user's decimal symbol, once; the chart labels its axes with it.
    DecimalSymbol = ReadDecimalSymbol();
    ChartXY->SetDecimalSymbol(DecimalSymbol);

    // 5. Window size.
    resize(864, 640);

    // 6. Hints go to the status line.
    controls::SetHintSink([this](const std::string&) { ApplicationHint(); });

    // 7. First pages.
    pgctrlMain->SetActivePageIndex(0);
    pgctrCoordinates->SetActivePageIndex(0);
    pgctrlOptions->SetActivePageIndex(0);

    // 8. Up-down ranges; the scan width allows only 1 until a picture is opened.
    pdwnScanWidth->SetMin(1);
    pdwnScanWidth->SetMax(1);
    for (controls::UpDown* u : {pdwnThreshold_min.get(), pdwnRedMin.get(), pdwnGreenMin.get(),
                                pdwnBlueMin.get()})
        u->SetMin(0);
    for (controls::UpDown* u : {pdwnThreshold_max.get(), pdwnRedMax.get(), pdwnGreenMax.get(),
                                pdwnBlueMax.get()})
        u->SetMax(255);

    // 9. Marking state.
    DraggingArea = false;
    AreaFree = true;
    AreaLocked = false;
    AreaY1 = AreaY0 = AreaX1 = AreaX0 = -1.0;
    for (auto& row : MarkerPos)
        for (double& value : row) value = -1.0;
    MouseY = -1;
    MouseX = -1;
    MarkMode = 0;
    Marking = false;

    // 10. Marker shapes parked outside the picture.
    for (controls::Shape* shape : {shpOrefx.get(), shpOrefy.get(), shpXref.get(), shpYref.get(),
                                   shpScan.get()})
        Park(*shape);

    // 11. The data grid: label row and one empty row.
    DataRowCount = 0;
    grid->SetColWidths(0, 40);
    for (int col = 1; col <= 4; ++col) grid->SetColWidths(col, 102);
    grid->SetColWidths(5, 78);
    grid->SetColWidths(6, 78);
    grid->SetRowCount(2);

    // 12. Default parameters, shown in every control.
    SetDefaultParameters(Parameters);
    ShowParameters(Parameters);

    // 13.-15.
    ParameterText.clear();
    chkLeaveOptions->SetChecked(true);
    CursorHidden = false;
}

TfrmTracimond::~TfrmTracimond() {
    FormDestroy();
    controls::SetHintSink(nullptr);
    if (keyPreview_) {
        qApp->removeEventFilter(keyPreview_);
        delete keyPreview_;
        keyPreview_ = nullptr;
    }
}

void TfrmTracimond::InstallKeyPreview() { keyPreview_ = new KeyPreview(this); }

void TfrmTracimond::ApplicationHint() { StatusBar->SetSimpleText(controls::CurrentHint()); }

void TfrmTracimond::mnExitClick() { desktop_.Terminate(); }

void TfrmTracimond::FormDestroy() {
    if (HasEngine && Engine) Engine.reset();
}

void TfrmTracimond::FormKeyDown(unsigned short& key, controls::ShiftState /*shift*/) {
    const int tab = pgctrlMain->ActivePage() ? pgctrlMain->ActivePage()->TabIndex() : -1;
    if (key == VK_NEXT && tab < pgctrlMain->PageCount() - 1) {
        StatusBar->SetSimpleText("");
        pgctrlMain->SetActivePageIndex(pgctrlMain->ActivePageIndex() + 1);
    } else if (key == VK_PRIOR && tab > 0) {
        StatusBar->SetSimpleText("");
        pgctrlMain->SetActivePageIndex(pgctrlMain->ActivePageIndex() - 1);
    }
}

std::string TfrmTracimond::ReadDecimalSymbol() {
    // A user without a decimal symbol setting gets the empty text, not ".".
    return desktop_.DecimalSymbol();
}
