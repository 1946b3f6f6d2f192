/*
 * Turns the customer and body place into one location index, then uses it to pick the skin and lay
 * out the paper, holder and fluid. The constructor fills only the per-design rows; the per-place
 * tables must be filled before SetUp or PlaceStencil, which index them unchecked. SetUp stores the
 * index, while PlaceStencil takes its own as an argument and changes only the stencil it is given.
 */
#include "game/salon/SalonLayout.h"

#include "game/salon/SalonLook.h"

#include <iterator>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/state/GameData.h"

using namespace engine;

namespace {

// The placement of every design, in menu order.
std::vector<ScaleRotPosOftset> DesignPlacements() {
    struct Row {
        float x, y;
        int rotZ, offsetX, offsetY;
        bool izduzena;
    };
    // Row k belongs to design k of the menu, so reordering the designs means reordering these rows
    // too.
    static constexpr Row kRows[] = {
        {1.05f, 1.7f, 10, 0, 0, false},   {1.45f, 1.45f, 340, 0, 20, true}, {1.f, 1.6f, 18, 0, 0, false},
        {1.35f, 1.35f, 342, 0, 0, true},  {1.3f, 1.3f, 65, 0, 0, false},    {1.2f, 1.2f, 335, -12, 70, false},
        {1.f, 1.f, 0, 0, 0, false},       {1.3f, 1.3f, 335, 0, 0, true},    {1.5f, 1.5f, 335, 0, 0, true},
        {1.f, 1.f, 347, -10, 0, false},   {1.05f, 1.2f, 0, -8, 0, false},   {1.2f, 1.2f, 30, -8, 0, false},
        {1.f, 1.f, 30, 0, 0, false},      {1.45f, 1.45f, 20, 0, 0, false},  {1.1f, 1.2f, 20, 0, 0, false},
        {1.3f, 1.3f, 65, 0, 0, true},     {1.3f, 1.3f, 340, 0, 0, true},    {1.f, 1.f, 340, 0, 0, false},
        {0.9f, 0.9f, 340, 0, 0, true},    {1.f, 1.f, 345, 0, 0, false},     {1.15f, 1.15f, 68, 0, 0, true},
        {1.f, 1.f, 18, 0, 0, false},      {1.4f, 1.4f, 338, 0, 0, true},    {1.2f, 1.2f, 0, -20, 0, true},
        {1.f, 1.f, 0, 0, 0, false},       {1.3f, 1.3f, 65, 0, 6, true},     {1.5f, 1.5f, 340, -5, 25, true},
        {0.9f, 0.9f, 65, -10, 0, false},  {1.4f, 1.4f, 340, 9, 0, true},    {1.15f, 1.15f, 0, -5, 0, false},
        {1.3f, 1.3f, 348, 10, 10, true},  {1.2f, 1.2f, 20, 5, 0, true},
    };
    std::vector<ScaleRotPosOftset> rows;
    rows.reserve(std::size(kRows));
    for (const Row& r : kRows) rows.push_back({r.x, r.y, r.rotZ, r.offsetX, r.offsetY, r.izduzena});
    return rows;
}

}  // namespace

SalonLayout::SalonLayout() : StencilSRP(DesignPlacements()) {}

int SalonLayout::LocationIndexFor(int model, int location, int current) {
    // Places count from 1 but the tables from 0: a man with place 3 reads kManPlaces[2], which is
    // index 3.
    if (location < 1 || location > 4) return current;
    return GameData::IsMan(model) ? salon::kManPlaces[location - 1] : salon::kWomanPlaces[location - 1];
}

void SalonLayout::SetUp(Transform* paper, RectTransform* holder, Transform* fluid) {
    locationIndex_ = LocationIndexFor(GameData::selectedModel, GameData::selectedLocation, locationIndex_);
    for (size_t i = 0; i < tattooLocationBG.size(); ++i)
        if (SceneObject* skin = tattooLocationBG[i].Get()) skin->SetActive(static_cast<int>(i) == locationIndex_);
    // The casts make a negative number huge, so the size tests below reject it as well.
    const size_t li = static_cast<size_t>(locationIndex_);
    if (li < tattooLocationBG.size() && tattooLocationBG[li] && static_cast<size_t>(GameData::selectedModel) < modelColor.size())
        if (Image* skin = tattooLocationBG[li]->GetComponent<Image>()) skin->color = modelColor[GameData::selectedModel];

    // Without a paper, the holder and the fluid keep their placement too.
    if (!paper) return;
    paper->localScale = tattooStencilScale[li];
    if (holder) holder->SetAnchoredPosition(tattooStencilPostitons[li]);
    paper->SetLocalEulerAngles({0, 0, tattooStencilRotations[li]});
    if (fluid) {
        // Read back from the paper, so the paper must be turned first.
        fluid->SetLocalEulerAngles(paper->localEulerAngles());
        fluid->localScale = tattooStencilScale[li];
    }
}

// Here `location` is the location index (0..7), not the body place (1..4).
void SalonLayout::PlaceStencil(int stencilIndex, int location, RectTransform& stencil) const {
    const ScaleRotPosOftset& row = StencilSRP[static_cast<size_t>(stencilIndex)];
    const Vector3 here = tattooStencilScale[static_cast<size_t>(location)];
    const Vector3 reference = tattooStencilScale[0];
    float rx = here.x / reference.x;
    float ry = here.y / reference.y;
    // Such a design keeps its proportions by taking the smaller ratio on both axes. At index 1 the
    // ratios 0.9 and 1.08 both become 0.9, so design 1 is scaled by 0.9 * 1.45 = 1.305 each way.
    if (row.izduzena) {
        if (rx < ry) ry = rx;
        else rx = ry;
    }
    // Design 1 at index 1 turns by 4 - 0 + 340 = 344 degrees.
    stencil.SetLocalEulerAngles(
        {0, 0, tattooStencilRotations[static_cast<size_t>(location)] - tattooStencilRotations[0] + row.RotZ});
    stencil.localScale = {rx * row.x, ry * row.y, 1};
    // The offsets are applied as they stand, not scaled by the place's ratios.
    stencil.SetAnchoredPosition({static_cast<float>(row.posOffsetX), static_cast<float>(row.posOffsetY)});
}
