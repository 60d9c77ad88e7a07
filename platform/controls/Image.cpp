#include "Image.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Dispatch.h"
#include "MouseArgs.h"

namespace controls {
namespace {

// Nearest-neighbour copy of the picture at another size that reads only the source pixels
// landing in the copy, so a 48-megapixel picture costs what the copy's size does. Each copy
// pixel takes the source pixel under its centre, opaque and in the colour the engine reads for
// it (the alpha of a 32-bit pixel is dropped, as the engine drops it): what the user sees is
// what the scan works on, and nothing behind the control shows through. Null when there is no
// room for the copy.
QImage ScaledNearest(const picture::Picture& picture, const QSize& size) {
    const QImage& source = picture.Image();
    QImage out(size, QImage::Format_RGB32);
    if (out.isNull()) return QImage();
    const QImage::Format format = source.format();
    const long long sw = source.width(), sh = source.height(), dw = size.width(), dh = size.height();
    std::vector<int> columns(static_cast<std::size_t>(dw));
    for (long long x = 0; x < dw; ++x)
        columns[static_cast<std::size_t>(x)] = static_cast<int>(std::min(sw - 1, (2 * x + 1) * sw / (2 * dw)));
    for (long long y = 0; y < dh; ++y) {
        const int row = static_cast<int>(std::min(sh - 1, (2 * y + 1) * sh / (2 * dh)));
        const uchar* src = source.constScanLine(row);
        QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(static_cast<int>(y)));
        if (format == QImage::Format_BGR888) {
            for (std::size_t x = 0; x < columns.size(); ++x) {
                const uchar* p = src + 3 * static_cast<std::size_t>(columns[x]);
                dst[x] = qRgb(p[2], p[1], p[0]);
            }
        } else if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32) {
            const QRgb* pixels = reinterpret_cast<const QRgb*>(src);
            for (std::size_t x = 0; x < columns.size(); ++x) dst[x] = pixels[columns[x]] | 0xFF000000u;
        } else {
            for (std::size_t x = 0; x < columns.size(); ++x) {
                const std::uint32_t c = picture.Pixel(columns[x], row);  // red in bits 0-7
                dst[x] = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
            }
        }
    }
    return out;
}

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
    // The next paint scales the picture afresh. A picture is drawn opaque over the whole
    // widget, so nothing behind it needs painting first.
    void PictureChanged() {
        scaled_ = QImage();
        setAttribute(Qt::WA_OpaquePaintEvent, owner_ && !owner_->Picture().Empty());
        update();
    }

protected:
    // A large picture is scaled once for the widget's size, and each paint copies only the
    // exposed part of that copy.
    void paintEvent(QPaintEvent* event) override {
        if (!owner_ || owner_->Picture().Empty() || width() <= 0 || height() <= 0) return;
        if (scaled_.size() != size()) scaled_ = ScaledNearest(owner_->Picture(), size());
        QPainter painter(this);
        if (scaled_.isNull())  // no memory for the copy: the ground, not stale pixels
            painter.fillRect(event->rect(), palette().window());
        else
            painter.drawImage(event->rect(), scaled_, event->rect());
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (owner_) Fire(owner_->OnResize);
    }
    void moveEvent(QMoveEvent* e) override {
        QWidget::moveEvent(e);
        if (owner_) Fire(owner_->OnResize);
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
