// A list of glyphs of one size that tool buttons show by index.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <vector>

namespace controls {

class ImageList {
public:
    ImageList(int width = 16, int height = 16) : width_(width), height_(height) {}

    // Appends a glyph (scaled to the list's size); returns its index.
    int Add(const QPixmap& glyph);
    int Count() const { return static_cast<int>(glyphs_.size()); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The glyph at index, or a null icon outside the list.
    QIcon Icon(int index) const;

private:
    int width_;
    int height_;
    std::vector<QIcon> glyphs_;
};

}  // namespace controls
