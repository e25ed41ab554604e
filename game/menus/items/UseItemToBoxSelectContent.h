#pragma once
// Rows (name, description, number held) for the consumables of sub-category 0
// held now.
#include <vector>

#include "game/menus/items/ItemRowListContent.h"

class ItemManeger;

class UseItemToBoxSelectContent : public ItemRowListContent {
public:
    static constexpr const char* kRowTemplate = "UI/AreaSelectItemSelectItemBoard";

protected:
    const char* ListName() const override { return "UseItemToBoxSelectContent"; }
    const char* RowTemplate() const override { return kRowTemplate; }
    std::vector<int> ListItems(ItemManeger& items) const override;
};
