/*
 * Wraps a non-editable QComboBox. writing_ is raised around every change made from code, so the
 * currentIndexChanged connection fires OnChange only for a user's pick.
 */
#include "ComboBox.h"

#include <QComboBox>

#include "Dispatch.h"
#include "Latin1.h"

namespace controls {

ComboBox::ComboBox(QWidget* parent, const std::vector<std::string>& items, int itemIndex)
    : Control(new QComboBox(parent)) {
    QComboBox* box = QtComboBox();
    box->setEditable(false);
    // currentIndexChanged also fires for code writes and while filling: those are guarded.
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [this](int) {
        // Qt signals only a real change of index, so choosing the current item again runs nothing.
        if (!writing_) Fire(OnChange);
    });
    SetItems(items);
    SetItemIndex(itemIndex);
}

QComboBox* ComboBox::QtComboBox() const { return static_cast<QComboBox*>(Widget()); }

std::vector<std::string> ComboBox::Items() const {
    std::vector<std::string> items;
    if (!Widget()) return items;
    for (int i = 0; i < QtComboBox()->count(); ++i) items.push_back(FromQt(QtComboBox()->itemText(i)));
    return items;
}

void ComboBox::SetItems(const std::vector<std::string>& items) {
    if (!Widget()) return;
    writing_ = true;
    QtComboBox()->clear();
    for (const auto& item : items) QtComboBox()->addItem(ToQt(item));
    // Adding the first item makes Qt select index 0. Resetting to -1 leaves the box unselected
    // until SetItemIndex runs.
    QtComboBox()->setCurrentIndex(-1);
    writing_ = false;
}

int ComboBox::ItemCount() const { return Widget() ? QtComboBox()->count() : 0; }

int ComboBox::ItemIndex() const { return Widget() ? QtComboBox()->currentIndex() : -1; }

void ComboBox::SetItemIndex(int index) {
    if (!Widget()) return;
    // Out-of-range values become -1, the no-selection state. For example, 5 in a three-item list
    // or -2 both give -1.
    if (index < 0 || index >= QtComboBox()->count()) index = -1;
    writing_ = true;
    QtComboBox()->setCurrentIndex(index);
    writing_ = false;
}

std::string ComboBox::Text() const {
    // Checks the index first, so an empty or unselected box gives empty text.
    return ItemIndex() < 0 ? std::string() : FromQt(QtComboBox()->currentText());
}

}  // namespace controls
