#include "PreviewPicture.h"

#include <QImage>

namespace {

void FreeBuffer(void* buffer) { delete static_cast<PreviewBuffer*>(buffer); }

}  // namespace

picture::Picture PreviewPicture(std::unique_ptr<PreviewBuffer> buffer) {
    if (!buffer || buffer->width <= 0 || buffer->height <= 0) return picture::Picture();
    PreviewBuffer* held = buffer.get();
    // The rows are 3 bytes a pixel, blue first, without padding: a 24-bit picture as it stands.
    const QImage image(held->bgr.data(), held->width, held->height, 3 * static_cast<qsizetype>(held->width),
                       QImage::Format_BGR888, FreeBuffer, held);
    if (image.isNull()) return picture::Picture();  // the buffer goes with the unique pointer
    buffer.release();  // the image frees it from here on
    return picture::Picture::FromImage(image);
}
