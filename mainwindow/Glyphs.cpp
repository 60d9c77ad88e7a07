// Small glyphs drawn with a painter, so the program needs no picture files. Each is drawn on a
// 16 by 16 transparent pixmap with crisp one-pixel lines.
#include "Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace {

using Drawing = std::function<void(QPainter&)>;

// Fills the pixmap with transparency before painting, because a new QPixmap's content is undefined
// and unpainted pixels would show as garbage.
QPixmap Glyph(const Drawing& draw, int size = 16) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    draw(painter);
    return pixmap;
}

// The same glyph in grey, for a button that cannot be used.
QPixmap Greyed(const QPixmap& glyph) {
    // Converts to ARGB32 so each pixel's alpha is kept, then maps grey levels 0 to 255 onto 128 to
    // 213. For example, an opaque black pixel becomes grey 128 with alpha 127 + 40 = 167, while
    // fully transparent pixels keep alpha 0, so the background stays clear.
    QImage image = glyph.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int grey = 128 + qGray(c.rgb()) / 3;
            image.setPixelColor(x, y, QColor(grey, grey, grey, c.alpha() / 2 + (c.alpha() ? 40 : 0)));
        }
    }
    return QPixmap::fromImage(image);
}

const QColor kOutline(40, 40, 40);

void DrawOpen(QPainter& p) {
    p.setPen(kOutline);
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(1, 4, 12, 9);           // folder body
    p.drawRect(1, 2, 5, 2);            // tab
    p.setBrush(QColor(255, 228, 130));
    QPolygon flap;
    flap << QPoint(3, 7) << QPoint(15, 7) << QPoint(13, 13) << QPoint(1, 13);
    p.drawPolygon(flap);
}

void DrawSave(QPainter& p) {
    p.setPen(kOutline);
    p.setBrush(QColor(60, 90, 170));
    p.drawRect(1, 1, 13, 13);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 5);            // label
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(4, 9, 7, 5);            // shutter
    p.fillRect(8, 10, 2, 3, kOutline);
}

// Draws a page with its top-left corner at x, y, and three text lines two pixels apart. With y = 1
// the lines fall on rows 4, 6 and 8.
void DrawPage(QPainter& p, int x, int y, const QColor& fill) {
    p.setPen(kOutline);
    p.setBrush(fill);
    p.drawRect(x, y, 8, 10);
    p.setPen(QColor(120, 120, 120));
    for (int line = y + 3; line < y + 9; line += 2) p.drawLine(x + 2, line, x + 6, line);
}

// The second page is drawn later, so it overlaps the first.
void DrawCopy(QPainter& p) {
    DrawPage(p, 1, 1, Qt::white);
    DrawPage(p, 6, 5, QColor(255, 255, 210));
}

void DrawPaste(QPainter& p) {
    p.setPen(kOutline);
    p.setBrush(QColor(170, 120, 60));
    p.drawRect(1, 2, 10, 13);          // clipboard
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(3, 1, 6, 3);            // clip
    // The page is painted last so it lies over the clipboard.
    DrawPage(p, 6, 5, Qt::white);
}

void DrawOptions(QPainter& p) {
    // Three sliders.
    p.setPen(kOutline);
    for (int i = 0; i < 3; ++i) {
        // The sliders lie on rows 3, 8 and 13, with knobs centred at x 4, 10 and 7.
        const int y = 3 + i * 5;
        p.drawLine(1, y, 14, y);
        const int knob = (i == 0) ? 4 : (i == 1 ? 10 : 7);
        p.setBrush(QColor(70, 130, 200));
        p.drawRect(knob - 2, y - 2, 4, 4);
    }
}

void DrawScan(QPainter& p) {
    // Axes with a traced curve of points.
    p.setPen(kOutline);
    p.drawLine(1, 1, 1, 14);
    p.drawLine(1, 14, 14, 14);
    // With no pen, each point fills exactly 2 by 2 pixels. Falling y values draw a rising curve,
    // because y grows downward.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 30, 30));
    const int ys[] = {11, 8, 6, 5, 6, 4};
    for (int i = 0; i < 6; ++i) p.drawRect(3 + i * 2, ys[i], 2, 2);
}

void DrawInfo(QPainter& p) {
    // Antialiasing is on only for the circle, so the white letter i stays pixel-sharp.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(20, 60, 140));
    p.setBrush(QColor(60, 120, 210));
    // The half-pixel offset centres the one-pixel outline on pixel centres inside the 16 by 16
    // pixmap.
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(7, 3, 2, 2, Qt::white);
    p.fillRect(7, 6, 2, 7, Qt::white);
    p.fillRect(6, 12, 4, 1, Qt::white);
}

void DrawRemoveArea(QPainter& p) {
    QPen dotted(kOutline, 1, Qt::DotLine);
    p.setPen(dotted);
    p.drawRect(1, 1, 11, 11);
    p.setPen(QPen(QColor(200, 20, 20), 2));
    p.drawLine(7, 7, 14, 14);
    p.drawLine(14, 7, 7, 14);
}

void DrawLock(QPainter& p, bool locked) {
    p.setPen(QPen(kOutline, 2));
    p.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree, so 180 * 16 is a half circle. The locked shackle
    // sits centred over the body, and the open one is shifted right to x 8.
    if (locked) p.drawArc(4, 1, 8, 10, 0, 180 * 16);
    else p.drawArc(8, 0, 8, 10, 0, 180 * 16);
    p.setPen(kOutline);
    p.setBrush(locked ? QColor(220, 170, 40) : QColor(150, 190, 90));
    p.drawRect(2, 7, 11, 8);
    p.fillRect(7, 10, 2, 3, kOutline);
}

// A crosshair: origin lines in blue, reference lines in red, as the markers look on the picture.
void DrawMarkOrigin(QPainter& p) {
    // The blue lines cross at (5, 10), and the zero goes in the upper-right quadrant.
    p.setPen(QColor(0, 0, 255));
    p.drawLine(5, 0, 5, 15);
    p.drawLine(0, 10, 15, 10);
    p.setPen(kOutline);
    p.drawText(QRect(7, 0, 9, 10), Qt::AlignCenter, "0");
}

void DrawMarkX(QPainter& p) {
    p.setPen(QColor(255, 0, 0));
    p.drawLine(10, 0, 10, 15);
    p.setPen(kOutline);
    p.drawText(QRect(0, 3, 10, 11), Qt::AlignCenter, "X");
}

void DrawMarkY(QPainter& p) {
    p.setPen(QColor(255, 0, 0));
    p.drawLine(0, 5, 15, 5);
    p.setPen(kOutline);
    p.drawText(QRect(3, 6, 11, 10), Qt::AlignCenter, "Y");
}

// Sets the font that the later drawText call uses; each mark lambda calls it first.
void Small(QPainter& p) {
    QFont font("DejaVu Sans");
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
}

}  // namespace

// Adds seven glyphs, and each one's position in the list follows this order.
void AddMainToolBarGlyphs(controls::ImageList& list) {
    list.Add(Glyph(DrawOpen));
    list.Add(Glyph(DrawSave));
    list.Add(Glyph(DrawCopy));
    list.Add(Glyph(DrawPaste));
    list.Add(Glyph(DrawOptions));
    list.Add(Glyph(DrawScan));
    list.Add(Glyph(DrawInfo));
}

// Adds ten glyphs: remove with its greyed form, the open lock, the closed lock, then origin, X and
// Y marks, each followed by its greyed form.
void AddImageToolBarGlyphs(controls::ImageList& list) {
    const QPixmap remove = Glyph(DrawRemoveArea);
    list.Add(remove);
    list.Add(Greyed(remove));
    list.Add(Glyph([](QPainter& p) { DrawLock(p, false); }));
    list.Add(Glyph([](QPainter& p) { DrawLock(p, true); }));
    // Storing the lambdas as Drawing lets the font setup and the mark drawing share one array.
    const Drawing marks[] = {
        [](QPainter& p) { Small(p); DrawMarkOrigin(p); },
        [](QPainter& p) { Small(p); DrawMarkX(p); },
        [](QPainter& p) { Small(p); DrawMarkY(p); },
    };
    for (const Drawing& mark : marks) {
        const QPixmap glyph = Glyph(mark);
        list.Add(glyph);
        list.Add(Greyed(glyph));
    }
}

// Draws a 32 by 32 icon directly rather than through Glyph: a rounded white frame, two axes and a
// red cubic curve from (7, 22) to (27, 8).
QIcon WindowIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 60, 110), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 4, 4);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.drawLine(6, 5, 6, 26);
    p.drawLine(6, 26, 27, 26);
    QPainterPath curve;
    curve.moveTo(7, 22);
    curve.cubicTo(12, 4, 18, 26, 27, 8);
    p.setPen(QPen(QColor(210, 30, 30), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    return QIcon(pixmap);
}
