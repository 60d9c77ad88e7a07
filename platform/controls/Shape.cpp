/*
 * Draws a shape as a widget that paints an outline of its own rectangle with a cosmetic pen,
 * dotted or solid, or by inverting what lies beneath. It forwards mouse presses and releases to
 * the owning Shape's events. It starts without focus and transparent for mouse events, and
 * SetReceivesMouse toggles that attribute. Each setter stores into the widget and calls update.
 * The destructor detaches the owner pointer, so events arriving afterwards fire nothing.
 */
#include "Shape.h"

#include <QPainter>

#include "Dispatch.h"
#include "MouseArgs.h"

namespace controls {
namespace {

class ShapeWidget : public QWidget {
public:
    ShapeWidget(QWidget* parent, Shape* owner) : QWidget(parent), owner_(owner) {
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
        setFocusPolicy(Qt::NoFocus);
    }
    void Detach() { owner_ = nullptr; }
    QColor color = Qt::black;
    bool dotted = true;
    bool inverting = false;

protected:
    void paintEvent(QPaintEvent*) override {
        if (width() <= 0 || height() <= 0) return;
        QPainter painter(this);
        QPen pen(color, 0, dotted ? Qt::DotLine : Qt::SolidLine);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        if (inverting) painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        // These are the last pixel column and row. With a width or height of 1 the rectangle
        // collapses, so a line is drawn instead; for example, a 50x1 widget draws from (0,0) to
        // (49,0).
        const int r = width() - 1;
        const int b = height() - 1;
        if (r == 0 || b == 0)
            painter.drawLine(0, 0, r, b);
        else
            painter.drawRect(0, 0, r, b);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (auto btn = ButtonOf(e); btn && owner_)
            Fire(owner_->OnMouseDown, *btn, ShiftOf(e), PosOf(e).x(), PosOf(e).y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (auto btn = ButtonOf(e); btn && owner_)
            Fire(owner_->OnMouseUp, *btn, ShiftOf(e), PosOf(e).x(), PosOf(e).y());
    }

private:
    Shape* owner_;
};

ShapeWidget* AsShape(QWidget* w) { return static_cast<ShapeWidget*>(w); }

}  // namespace

Shape::Shape(QWidget* parent) : Control(new ShapeWidget(parent, this)) {}

Shape::~Shape() {
    if (Widget()) AsShape(Widget())->Detach();
}

void Shape::SetPenColor(unsigned rgb) {
    if (!Widget()) return;
    AsShape(Widget())->color = QColor::fromRgb(rgb & 0xFFFFFFu);
    Widget()->update();
}

void Shape::SetPenDotted(bool dotted) {
    if (!Widget()) return;
    AsShape(Widget())->dotted = dotted;
    Widget()->update();
}

void Shape::SetInverting(bool inverting) {
    if (!Widget()) return;
    AsShape(Widget())->inverting = inverting;
    Widget()->update();
}

void Shape::SetReceivesMouse(bool receives) {
    if (Widget()) Widget()->setAttribute(Qt::WA_TransparentForMouseEvents, !receives);
}

}  // namespace controls
