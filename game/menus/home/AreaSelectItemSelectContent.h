#pragma once
// An item list the area selection may show: one board for every item of the
// item sheet's main category 0, sub-category 0, held or not, in sheet order.
#include <vector>

#include "game/menus/items/ItemRowListContent.h"

class ItemManeger;

class AreaSelectItemSelectContent : public ItemRowListContent {
public:
    static constexpr const char* kBoardTemplate = "UI/AreaSelectItemSelectItemBoard";

protected:
    const char* ListName() const override { return "AreaSelectItemSelectContent"; }
    const char* RowTemplate() const override { return kBoardTemplate; }
    std::vector<int> ListItems(ItemManeger& items) const override;
    bool CountsWholeList() const override { return true; }
};
