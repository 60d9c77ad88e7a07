// Drop-down list: the user picks a listed item and cannot type. Writing ItemIndex or the
// items from code runs nothing; an index outside the list leaves no selection (-1). The
// user's choice of a different item runs OnChange.
#pragma once

#include <string>
#include <vector>

#include "Control.h"

class QComboBox;

namespace controls {

class ComboBox : public Control {
public:
    ComboBox(QWidget* parent, const std::vector<std::string>& items, int itemIndex);

    std::vector<std::string> Items() const;
    void SetItems(const std::vector<std::string>& items);
    int ItemCount() const;
    int ItemIndex() const;
    void SetItemIndex(int index);
    // Text of the chosen item; empty with no selection.
    std::string Text() const;
    QComboBox* QtComboBox() const;

    NotifyEvent OnChange;

private:
    bool writing_ = false;
};

}  // namespace controls
