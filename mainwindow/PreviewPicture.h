// Rendered previews as pictures an image control can show, without copying their pixels, and
// the buffers they are rendered into. A buffer whose picture is dropped comes back as a spare
// for the next render, so that previews of a large area touch no fresh memory (first touches
// of fresh memory cost many times the render itself). GUI thread only.
#pragma once

#include <memory>
#include <vector>

#include "Picture.h"
#include "PreviewBuffer.h"

class PreviewBuffers {
public:
    PreviewBuffers();

    // A buffer to render into: a spare one, of the same size when there is one, or a new one.
    std::unique_ptr<PreviewBuffer> Take(int width, int height);

    // The picture that shows the buffer; when its last copy goes, the buffer becomes a spare
    // (or is freed once this pool has gone). Throws picture::EInvalidGraphic when there is no
    // room for the picture.
    picture::Picture Show(std::unique_ptr<PreviewBuffer> buffer);

    // Spares kept at most: one render's worth beside what the two images show.
    static constexpr std::size_t kMaxSpares = 1;

    struct Spares {
        std::vector<std::unique_ptr<PreviewBuffer>> buffers;
    };

private:
    std::shared_ptr<Spares> spares_;
};
