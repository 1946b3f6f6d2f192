#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <stb_image.h>

#include "GfxTestFixtures.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/gfx/Drawable.h"

// A backend keeps the last frame it was given (the window for screenshots, headless to draw
// on demand). That frame must stay drawable when everything that made it is gone: every
// scene object destroyed, every texture dropped, the engine itself torn down.
namespace {

using namespace gfxtest;

// Two quads side by side in screen pixels, each with a texture of one colour that only this
// behaviour holds; a third, untextured, above them.
class TwoTextures : public Behaviour, public IDrawable {
public:
    std::shared_ptr<Texture2D> left = Solid(2, 2, Color(1, 0, 0, 1));
    std::unique_ptr<Texture2D> right = std::make_unique<Texture2D>(*Solid(2, 2, Color(0, 0, 1, 1)));

    void Draw(DrawContext& ctx) override {
        static constexpr Vector2 kUvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const Vector2 l[4] = {{0, 0}, {0, 100}, {50, 100}, {50, 0}};
        const Vector2 r[4] = {{50, 0}, {50, 100}, {100, 100}, {100, 0}};
        const Vector2 top[4] = {{0, 100}, {0, 200}, {100, 200}, {100, 100}};
        ctx.list.AddQuad(left.get(), l, kUvs, Color::white());
        ctx.list.AddQuad(right.get(), r, kUvs, Color::white());
        ctx.list.AddQuad(nullptr, top, kUvs, Color(0, 1, 0, 1));
    }
};

struct BackendCase {
    const char* name;
    std::function<std::unique_ptr<Backend>()> open;
};

class KeptFrame : public ::testing::TestWithParam<BackendCase> {
protected:
    // The backend's screenshot of its kept frame, pixel (x, y) from the bottom-left.
    Color32 ShotAt(Backend& backend, int x, int y) {
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("kept-frame-" + std::to_string(getpid()) + ".png")).string();
        EXPECT_TRUE(backend.SaveScreenshot(path));
        int w = 0, h = 0, n = 0;
        stbi_uc* png = stbi_load(path.c_str(), &w, &h, &n, 4);
        std::remove(path.c_str());
        if (!png) return {};
        const stbi_uc* p = png + (static_cast<size_t>(h - 1 - y) * w + x) * 4;
        const Color32 c(p[0], p[1], p[2], p[3]);
        stbi_image_free(png);
        return c;
    }
};

TEST_P(KeptFrame, IsRedrawnAfterEveryObjectAndTextureIsGone) {
    std::unique_ptr<Backend> backend = GetParam().open();
    if (!backend) GTEST_SKIP() << "no window on this machine";
    std::weak_ptr<const TextureImage> leftPixels;
    {
        Engine engine;
        InstallEngineSystems(engine, *backend);
        AddMainCamera().backgroundColor = Color::black();
        auto& quads = SceneObject::Create("Quads").AddComponent<TwoTextures>();
        leftPixels = quads.left->sharedImage();
        engine.Tick(1.f / 60.f);
    }  // every object, texture and the engine's own draw list go here

    EXPECT_FALSE(leftPixels.expired()) << "the kept frame holds what it draws";
    EXPECT_EQ(ShotAt(*backend, 25, 50), Color32(255, 0, 0, 255));
    EXPECT_EQ(ShotAt(*backend, 75, 50), Color32(0, 0, 255, 255));
    EXPECT_EQ(ShotAt(*backend, 50, 150), Color32(0, 255, 0, 255));

    backend->Present(DrawList{});
    ShotAt(*backend, 0, 0);
    EXPECT_TRUE(leftPixels.expired()) << "a frame no longer kept lets its pixels go";
}

// The engine's own list takes last frame's textures back without counting references; what
// it stops drawing it lets go of by the next frame, and a cleared list draws nothing old.
TEST(LiveDrawList, LetsGoOfTexturesItNoLongerDraws) {
    static constexpr Vector2 kQuad[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    auto gone = Solid(1, 1, Color::white());
    auto kept = Solid(1, 1, Color::black());
    const std::weak_ptr<const TextureImage> gonePixels = gone->sharedImage();
    DrawList list;
    list.AddQuad(gone.get(), kQuad, kQuad, Color::white());
    list.AddQuad(kept.get(), kQuad, kQuad, Color::white());
    gone.reset();

    list.Clear();
    list.AddQuad(kept.get(), kQuad, kQuad, Color::white());
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture.get(), &kept->image());
    list.Clear();
    EXPECT_TRUE(gonePixels.expired());
    EXPECT_TRUE(list.commands.empty());
}

// A copy catches up with a list whose owner marks its revisions: nothing to do at the same
// revision, only the overwritten vertices one frame of overwrites behind, everything when
// further behind or when the list was changed otherwise.
TEST(LiveDrawList, ACopyCatchesUpWithWhatChanged) {
    static constexpr Vector2 kQuad[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    auto texture = Solid(1, 1, Color::white());
    DrawList list, copy;
    for (int i = 0; i < 3; ++i) list.AddQuad(texture.get(), kQuad, kQuad, Color(0.1f * i, 0, 0, 1));
    list.revision = DrawList::NextRevision();
    copy.CopyFrom(list);
    auto same = [&] {
        ASSERT_EQ(copy.vertices.size(), list.vertices.size());
        for (size_t i = 0; i < list.vertices.size(); ++i) EXPECT_EQ(copy.vertices[i].color, list.vertices[i].color) << i;
        EXPECT_EQ(copy.revision, list.revision);
    };
    auto overwrite = [&](size_t first, Color c) {
        const DrawVertex v[2] = {{{}, {}, c}, {{}, {}, c}};
        list.OverwriteVertices(first, v, 2);
    };

    list.BeginOverwrites();
    overwrite(5, Color(0, 1, 0, 1));
    overwrite(1, Color(0, 0, 1, 1));
    copy.CopyFrom(list);
    same();

    list.BeginOverwrites();
    overwrite(8, Color(1, 0, 0, 1));
    list.BeginOverwrites();  // a frame the copy missed
    overwrite(2, Color(0, 1, 0, 1));
    copy.CopyFrom(list);
    same();

    list.BeginOverwrites();
    list.AddQuad(texture.get(), kQuad, kQuad, Color::white());  // unmarked: the copy takes all
    EXPECT_EQ(list.revision, 0u);
    copy.CopyFrom(list);
    same();
    EXPECT_EQ(copy.commands.size(), list.commands.size());
}

INSTANTIATE_TEST_SUITE_P(
    Backends, KeptFrame,
    ::testing::Values(BackendCase{"Headless",
                                  [] { return std::make_unique<HeadlessBackend>(HeadlessBackend::Options{100, 200, 320}); }},
                      BackendCase{"Window",
                                  []() -> std::unique_ptr<Backend> {
                                      setenv("SDL_VIDEODRIVER", "dummy", 1);
                                      return SdlBackend::Create(SdlBackend::Options{100, 200, "Kept frame"});
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
