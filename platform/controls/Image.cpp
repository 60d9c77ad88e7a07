#include "Image.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "Dispatch.h"
#include "MouseArgs.h"

namespace controls {
namespace {

// Paints the picture stretched over the whole widget and reports the mouse. Qt keeps the
// mouse grabbed by the widget from a press until the last button is released.
class ImageWidget : public QWidget {
public:
    ImageWidget(QWidget* parent, controls::Image* owner) : QWidget(parent), owner_(owner) {
        setMouseTracking(true);
        setFocusPolicy(Qt::NoFocus);
    }
    void Detach() {
        owner_ = nullptr;
        PictureChanged();
    }
    // The next paint scales the picture afresh.
    void PictureChanged() {
        scaled_ = QImage();
        update();
    }

protected:
    // A large picture is scaled once for the widget's size, and each paint copies only the
    // exposed part of that copy.
    void paintEvent(QPaintEvent* event) override {
        if (!owner_ || owner_->Picture().Empty() || width() <= 0 || height() <= 0) return;
        if (scaled_.size() != size())
            scaled_ = owner_->Picture()
                          .Image()
                          .scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter painter(this);
        painter.drawImage(event->rect(), scaled_, event->rect());
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (auto b = ButtonOf(e); b && owner_) Fire(owner_->OnMouseDown, *b, ShiftOf(e), PosOf(e).x(), PosOf(e).y());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (owner_) Fire(owner_->OnMouseMove, ShiftOf(e), PosOf(e).x(), PosOf(e).y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (auto b = ButtonOf(e); b && owner_) Fire(owner_->OnMouseUp, *b, ShiftOf(e), PosOf(e).x(), PosOf(e).y());
    }

private:
    controls::Image* owner_;
    QImage scaled_;  // the picture at the widget's size; null until the next paint
};

}  // namespace

Image::Image(QWidget* parent) : Control(new ImageWidget(parent, this)) {}

Image::~Image() {
    if (Widget()) static_cast<ImageWidget*>(Widget())->Detach();
}

void Image::SetPicture(const picture::Picture& picture) {
    picture_ = picture;
    if (Widget()) static_cast<ImageWidget*>(Widget())->PictureChanged();
}

void Image::LoadFromFile(const std::string& fileName) {
    picture_.LoadFromFile(fileName);
    if (Widget()) static_cast<ImageWidget*>(Widget())->PictureChanged();
}

void Image::SetCrossCursor(bool cross) {
    if (Widget()) Widget()->setCursor(cross ? Qt::CrossCursor : Qt::ArrowCursor);
}

}  // namespace controls
