#pragma once
// The content of the continue-item list: one row for every continue item of
// the item sheet (main category 3, sub-category 0), held or not, in sheet order.
#include <vector>

#include "game/menus/items/ItemRowListContent.h"

class ItemManeger;

class ContinueItemSelectContent : public ItemRowListContent {
public:
    static constexpr const char* kRowTemplate = "UI/ContiueItemSelectItemBoard";

protected:
    const char* ListName() const override { return "ContinueItemSelectContent"; }
    const char* RowTemplate() const override { return kRowTemplate; }
    std::vector<int> ListItems(ItemManeger& items) const override;
    bool CountsWholeList() const override { return true; }
};
