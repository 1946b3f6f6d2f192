#pragma once
// The location and picture screens as a player reaches them: the run state the salon
// leaves behind, made here as the salon's Next button writes it, and helpers to look at
// what the screens show.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameWorld.h"
#include "game/state/BlockClicks.h"
#include "game/state/GameData.h"

namespace locationtest {

// A finished tattoo from rows of ASCII art ('#' ink, '.' clear skin), top row first; the
// ink is coral so it stands out on every skin.
inline std::shared_ptr<engine::Texture2D> TattooFromArt(const std::vector<std::string>& rows) {
    const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    auto tex = engine::Texture2D::Create(w, h, "Tattoo");
    tex->filterMode = engine::FilterMode::Point;  // crisp blocks, on screen and in a saved picture
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            tex->SetPixel(x, h - 1 - y, rows[y][x] == '#' ? engine::Color::FromHex(0xE8363B) : engine::Color::clear());
    tex->Apply();
    return tex;
}

// A lopsided mark (a flag on a pole), so that a turn or a mirror shows.
inline std::shared_ptr<engine::Texture2D> FlagTattoo() {
    return TattooFromArt({
        "................",
        ".##########.....",
        ".##########.....",
        ".######.........",
        ".######.........",
        ".##.............",
        ".##.............",
        ".##.............",
        ".##.............",
        ".##.............",
        ".##.............",
        ".##.............",
        ".##.............",
        ".#######........",
        ".#######........",
        "................",
    });
}

// What the salon's Next button stores for a finished tattoo in `slot`.
inline void FinishTattoo(int slot, std::shared_ptr<engine::Texture2D> image, engine::Vector3 scale, float rotZ) {
    GameData::UradjeneTetovaze[slot] = std::move(image);
    GameData::UradjeneTetovazeScale[slot] = scale;
    GameData::UradjeneTetovazeRotZ[slot] = rotZ;
    GameData::locationScale = scale;
    GameData::locationRotZ = rotZ;
}

struct LocationWorld : gametest::GameWorld {
    using GameWorld::GameWorld;

    // Loads the scene and waits until the screen takes touches.
    void Open(const std::string& scene) {
        LoadScene(scene);
        Advance(2.5f);
    }
    template <class T>
    T& Controller() {
        return *Find("Main Camera")->GetComponent<T>();
    }
    bool Active(const std::string& path) {
        engine::SceneObject* obj = Find(path);
        return obj && obj->activeInHierarchy();
    }
    bool Blocking() { return BlockClicks::Instance->BlockAll->blocksRaycasts; }
};

}  // namespace locationtest
