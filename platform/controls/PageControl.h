// Page control with tab sheets. Writing ActivePageIndex from code runs nothing; the user's
// change of tab runs OnChange after the switch. Ctrl+PageUp/PageDown are left to the form
// (it pages by itself); Ctrl+Tab stays a user change. The tabs keep the look of the
// application's style; hot tracking and a narrower tab padding are drawn through it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Control.h"

class QTabWidget;

namespace controls {

class PageControl;

// One page; its Widget() is the parent of the page's controls. It fills the page, but never
// shrinks below its controls' minimum size: a smaller page cuts it off at its right and
// bottom edges.
class TabSheet : public Control {
public:
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    int PageIndex() const { return index_; }
    // Position among the visible tabs; every page is visible, so it equals PageIndex.
    int TabIndex() const { return index_; }
    PageControl* Owner() const { return owner_; }

private:
    friend class PageControl;
    TabSheet(PageControl* owner, int index, QWidget* page);
    PageControl* owner_;
    int index_;
};

class PageControl : public Control {
public:
    explicit PageControl(QWidget* parent);
    ~PageControl() override;

    // Adds a page at the end; the page control owns it.
    TabSheet* AddPage(const std::string& caption);
    int PageCount() const;
    TabSheet* Page(int index) const;
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    TabSheet* ActivePage() const;
    QTabWidget* QtTabWidget() const;

    // The tab under the mouse is highlighted.
    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool hotTrack);
    // Room between a tab's caption and its sides, in pixels; -1 is the style's own.
    int TabPadding() const { return tabPadding_; }
    void SetTabPadding(int pixels);

    NotifyEvent OnChange;

private:
    void ApplyTabStyle();

    std::vector<std::unique_ptr<TabSheet>> pages_;
    bool writing_ = false;
    bool hotTrack_ = false;
    int tabPadding_ = -1;
};

}  // namespace controls
