/*
 * Plays the bot through the game's scenes in a headless world that draws every frame, and finds
 * the costliest single frame for decoding and for uploading. ImageTraffic keeps running totals,
 * which the stop condition samples into two Worst records as differences between calls. The cache
 * is emptied before the run because a picture left over from an earlier test would not be decoded
 * again and would go uncounted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/AutoplayBot.h"
#include "app/AutoplayScript.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/ImageTraffic.h"
#include "engine/testing/World.h"
#include "game/GameAssets.h"
#include "game/GameScenes.h"

// The bot's whole play-through with every frame presented as a window presents it: no
// frame, a scene change's included, decodes or uploads more picture than a slow phone
// takes in its stride. Counted in bytes, not timed.

namespace {

using namespace engine;

constexpr uint64_t kMostDecoded = 1'000'000;
constexpr uint64_t kMostUploaded = 2'000'000;

struct Worst {
    uint64_t bytes = 0;
    int frame = -1;
    std::string scene;

    // `before` moves on even when there is no new worst, so a call sees only the bytes since the
    // last one: totals of 0, 300 and 500 give 300, then 200, and the first stays.
    void Take(uint64_t now, uint64_t& before, int at) {
        if (now - before > bytes) bytes = now - before, frame = at, scene = SceneManager::GetActiveSceneName();
        before = now;
    }
};

TEST(SceneChangeCost, NoFrameOfThePlayThroughDecodesOrUploadsMoreThanAPhoneTakes) {
    AssetDatabase::ClearCache();  // as a process starts: no picture made yet
    ASSERT_TRUE(AssetDatabase::RequireAssets(GameAssets()));
    engine::testing::World world;
    RegisterGameScenes();
    world.SetDpi(320);
    world.engine().GetSystem<RenderSystem>()->bDrawFrames = true;
    world.backend().SetUploadPresented(true);
    world.engine().AddSystem<AutoplayBot>(*world.engine().GetSystem<InputSystem>(), AutoplayScript(),
                                        AutoplayDismissals());
    world.LoadScene("Intro");

    Worst decoded, uploaded;
    uint64_t decodedBefore = ImageTraffic::decodedBytes, uploadedBefore = ImageTraffic::uploadedBytes;
    const uint64_t uploadedAtStart = uploadedBefore;
    int frame = 0;
    ASSERT_TRUE(world.AdvanceUntil(
        [&] {
            decoded.Take(ImageTraffic::decodedBytes, decodedBefore, frame);
            uploaded.Take(ImageTraffic::uploadedBytes, uploadedBefore, frame);
            ++frame;
            return world.engine().quitRequested();
        },
        600))
        << "the bot did not finish";
    EXPECT_LE(decoded.bytes, kMostDecoded) << "frame " << decoded.frame << " in " << decoded.scene;
    EXPECT_LE(uploaded.bytes, kMostUploaded) << "frame " << uploaded.frame << " in " << uploaded.scene;
    // Keeps the limits from passing on a run that drew nothing: over 200 million bytes in all, at
    // 2 million a frame at most, takes more than 100 uploading frames.
    EXPECT_GT(ImageTraffic::uploadedBytes - uploadedAtStart, 100 * kMostUploaded) << "the run showed its scenes";
}

}  // namespace
