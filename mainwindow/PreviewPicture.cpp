#include "PreviewPicture.h"

#include <QImage>
#include <utility>

namespace {

// What a shown picture holds on to: its buffer and where the buffer goes back to.
struct HeldBuffer {
    std::weak_ptr<PreviewBuffers::Spares> home;
    std::unique_ptr<PreviewBuffer> buffer;
};

void GiveBack(void* info) {
    std::unique_ptr<HeldBuffer> held(static_cast<HeldBuffer*>(info));
    if (const std::shared_ptr<PreviewBuffers::Spares> home = held->home.lock())
        if (home->buffers.size() < PreviewBuffers::kMaxSpares) home->buffers.push_back(std::move(held->buffer));
}

}  // namespace

PreviewBuffers::PreviewBuffers() : spares_(std::make_shared<Spares>()) {}

std::unique_ptr<PreviewBuffer> PreviewBuffers::Take(int width, int height) {
    std::vector<std::unique_ptr<PreviewBuffer>>& spares = spares_->buffers;
    if (spares.empty()) return std::make_unique<PreviewBuffer>();
    std::size_t pick = spares.size() - 1;
    for (std::size_t i = 0; i < spares.size(); ++i)
        if (spares[i]->width == width && spares[i]->height == height) pick = i;
    std::unique_ptr<PreviewBuffer> buffer = std::move(spares[pick]);
    spares.erase(spares.begin() + static_cast<std::ptrdiff_t>(pick));
    return buffer;
}

picture::Picture PreviewBuffers::Show(std::unique_ptr<PreviewBuffer> buffer) {
    if (!buffer || buffer->width <= 0 || buffer->height <= 0) return picture::Picture();
    auto held = std::make_unique<HeldBuffer>(HeldBuffer{spares_, std::move(buffer)});
    PreviewBuffer& b = *held->buffer;
    // The rows are 3 bytes a pixel, blue first, without padding: a 24-bit picture as it stands.
    const QImage image(b.bgr.data(), b.width, b.height, 3 * static_cast<qsizetype>(b.width),
                       QImage::Format_BGR888, GiveBack, held.get());
    if (image.isNull()) return picture::Picture();
    held.release();  // the image gives it back from here on
    return picture::Picture::FromImage(image);
}
