/*
 * Each added glyph is stored pre-scaled to the list's size, ignoring aspect ratio, so every index
 * yields one size.
 */
#include "ImageList.h"

namespace controls {

int ImageList::Add(const QPixmap& glyph) {
    glyphs_.emplace_back(glyph.scaled(width_, height_, Qt::IgnoreAspectRatio));
    return Count() - 1;
}

QIcon ImageList::Icon(int index) const {
    if (index < 0 || index >= Count()) return QIcon();
    return glyphs_[static_cast<std::size_t>(index)];
}

}  // namespace controls
