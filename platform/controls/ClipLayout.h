// Holds one content widget the way a window holds controls at fixed places: the content gets
// the host's whole area, but never less than its own minimum size, and what does not fit is
// cut off at the host's right and bottom edges. The host asks for no minimum size itself, so
// the layout around it may make it as small as it likes without squashing the controls
// inside onto each other. Its size hint is the content's.
#pragma once

#include <QLayout>

namespace controls {

class ClipLayout : public QLayout {
public:
    explicit ClipLayout(QWidget* host);
    ~ClipLayout() override;

    // Makes a content widget that fills `host` and is held by a new ClipLayout on it; give
    // the content its own layout for its controls.
    static QWidget* AddContent(QWidget* host);

    // Takes one item only; a second replaces the first.
    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;

private:
    QLayoutItem* item_ = nullptr;
};

}  // namespace controls
