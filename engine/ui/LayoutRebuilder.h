#pragma once
// Runs the layout of layout groups and content size fitters, the way it
// settles in one pass: for each axis (horizontal first, since wrapped text
// heights depend on widths) the groups total their children's sizes from the
// deepest up, then groups and fitters place and size from the top down.
namespace engine {

class RectTransform;
class World;

class LayoutRebuilder {
public:
    // Every enabled layout controller of the world.
    static void RebuildAll(const World& world);
    // The controllers at or below `root` (on-demand layout before measuring).
    static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace engine
