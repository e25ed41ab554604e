#pragma once
// Rows of single-item boards for the entries of the last roll that still fit
// one more unit under their maximum count.
#include <vector>

#include "game/menus/items/ItemRowListContent.h"

class ItemManeger;

class GetItemToBoxSelectContent : public ItemRowListContent {
public:
    static constexpr const char* kRowTemplate = "UI/SelectItemOnlyBoard";

protected:
    const char* ListName() const override { return "GetItemToBoxSelectContent"; }
    const char* RowTemplate() const override { return kRowTemplate; }
    std::vector<int> ListItems(ItemManeger& items) const override;
    bool RowFor(ItemManeger& items, int itemID) const override;
};
