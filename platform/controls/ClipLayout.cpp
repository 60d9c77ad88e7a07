/*
 * Holds at most one layout item, which the layout owns and deletes when it is replaced or
 * destroyed. The layout reports a zero minimum, but setGeometry gives the item the host's
 * rectangle grown to the item's own minimum, so the excess runs past the host's right and bottom
 * edges.
 */
#include "ClipLayout.h"

#include <QWidget>

namespace controls {

ClipLayout::ClipLayout(QWidget* host) : QLayout(host) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

ClipLayout::~ClipLayout() { delete item_; }

QWidget* ClipLayout::AddContent(QWidget* host) {
    auto* layout = new ClipLayout(host);
    auto* content = new QWidget(host);
    layout->addWidget(content);
    return content;
}

// Deletes the previous item, so the layout never owns more than one.
void ClipLayout::addItem(QLayoutItem* item) {
    delete item_;
    item_ = item;
    invalidate();
}

int ClipLayout::count() const { return item_ ? 1 : 0; }

QLayoutItem* ClipLayout::itemAt(int index) const { return index == 0 ? item_ : nullptr; }

// Ownership passes to the caller, and count() then reads 0.
QLayoutItem* ClipLayout::takeAt(int index) {
    if (index != 0 || !item_) return nullptr;
    QLayoutItem* item = item_;
    item_ = nullptr;
    invalidate();
    return item;
}

QSize ClipLayout::sizeHint() const { return item_ ? item_->sizeHint() : QSize(0, 0); }

QSize ClipLayout::minimumSize() const { return QSize(0, 0); }

QSize ClipLayout::maximumSize() const { return QSize(QLAYOUTSIZE_MAX, QLAYOUTSIZE_MAX); }

Qt::Orientations ClipLayout::expandingDirections() const {
    return item_ ? item_->expandingDirections() : Qt::Orientations();
}

void ClipLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    if (!item_) return;
    // The content's minimum (its own or its layout's) is what keeps its controls apart.
    item_->setGeometry(QRect(rect.topLeft(), rect.size().expandedTo(item_->minimumSize())));
}

}  // namespace controls
