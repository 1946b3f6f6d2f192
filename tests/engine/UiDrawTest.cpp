/*
 * Checks what UI graphics put on the screen, both as the draw list a RenderSystem builds and as
 * pixels read back from a headless backend. A typical test places boxes and labels in a small
 * world, runs a frame, then reads the list for counts and extents or the pixels for colours; a
 * later change needs another frame before it is read. The wrapping test needs no frame, because
 * the text answers from its own layout, and the allocation test calls Draw on the graphics
 * directly. The last test compares a renderer that carries its frame over from one change to the
 * next with a second one that starts empty.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "support/AllocationCounter.h"
#include "UiTestFixture.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/platform/PixelSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

using namespace uitest;

namespace {

// A 360 × 640 screen: two canvas units per pixel, the canvas centre at pixel (180, 320).
struct DrawWorld : UiWorld {
    // The render system is handed the backend here, and members are initialised in the order they
    // are declared, so `backend` has to stay declared before `render`.
    DrawWorld() : backend(HeadlessBackend::Options{360, 640, 160}), render(world.engine().AddSystem<RenderSystem>(backend)) {}
    Color32 At(int x, int y) { return backend.PixelAt(x, y); }
    HeadlessBackend backend;
    RenderSystem& render;
};

// Also the background of these tests: a sample that expects black expects that nothing was drawn
// there.
const Color32 kBlack{0, 0, 0, 255};
const Color32 kWhite{255, 255, 255, 255};
const Color32 kRed{255, 0, 0, 255};
const Color32 kGreen{0, 255, 0, 255};

// Red on the left half, green on the right.
std::shared_ptr<Texture2D> RedGreen() {
    auto tex = Texture2D::Create(8, 4, "RedGreen");
    // Point filtering keeps the edge between the halves hard, so samples near it can be compared
    // with pure red and pure green.
    tex->filterMode = FilterMode::Point;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, x < 4 ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1));
    tex->Apply();
    return tex;
}

// The horizontal extent, in screen pixels, of everything in the last frame's list.
std::pair<float, float> DrawnX(const DrawList& list) {
    // The bounds start inverted, so the first vertex sets both. An empty list gives back lo = 1e9
    // and hi = -1e9, which is no valid extent.
    float lo = 1e9f, hi = -1e9f;
    for (const DrawVertex& v : list.vertices) {
        lo = std::min(lo, v.position.x);
        hi = std::max(hi, v.position.x);
    }
    return {lo, hi};
}

TEST(UiDraw, AnImageWithoutASpriteIsAQuadOfItsColourOverItsRect) {
    DrawWorld w;
    // 200 × 100 units are 100 × 50 pixels around (180, 320). The samples below lie one pixel
    // inside the edges and two outside, which leaves rounding at the border itself out of the
    // test.
    w.Box("White", {0, 0}, {200, 100});  // pixels x 130..230, y 295..345
    w.Frame();
    EXPECT_EQ(w.At(180, 320), kWhite);
    EXPECT_EQ(w.At(131, 296), kWhite);
    EXPECT_EQ(w.At(128, 320), kBlack);
    EXPECT_EQ(w.At(232, 320), kBlack);
    EXPECT_EQ(w.At(180, 347), kBlack);
}

TEST(UiDraw, GroupsFadeAndTransparentOrDisabledGraphicsDrawNothing) {
    DrawWorld w;
    SceneObject& group = w.Box("Group", {0, 0}, {200, 100});
    // Only the group's own picture is switched off; its CanvasGroup still fades the children.
    group.GetComponent<Image>()->SetEnabled(false);
    CanvasGroup& fade = group.AddComponent<CanvasGroup>();
    fade.alpha = 0.5f;
    w.Box("Red", {0, 0}, {100, 100}, &group.transform()).GetComponent<Image>()->color = Color(1, 0, 0, 1);
    w.Box("Clear", {200, 0}, {100, 100}).GetComponent<Image>()->color = Color::clear();
    w.Frame();
    // Red at alpha 0.5 over black gives 255 × 0.5 = 127.5, so 128 with a tolerance of 1 accepts
    // either rounding.
    const Color32 half = w.At(180, 320);
    EXPECT_NEAR(half.r, 128, 1);
    EXPECT_EQ(half.g, 0);
    // x = 135 lies inside the group's rect (130..230) but left of the red child (155..205), so
    // only the disabled image could have coloured it.
    EXPECT_EQ(w.At(130 + 5, 320), kBlack) << "the disabled image";
    EXPECT_EQ(w.render.drawList().commands.size(), 1u) << "only the red quad";
}

TEST(UiDraw, AFilledImageShowsItsLeftPart) {
    DrawWorld w;
    Image& bar = *w.Box("Bar", {0, 0}, {200, 100}).GetComponent<Image>();
    bar.sprite = Sprite::Create(RedGreen(), Rect{0, 0, 8, 4});
    bar.type = Image::Type::Filled;
    // The full bar is 100 pixels wide and starts at 130: 0.25 ends at 130 + 25 = 155 and 0.5 at
    // 180. An amount of 1.5 counts as 1 and ends at 230, not beyond the rect.
    for (auto [amount, right] : {std::pair{0.25f, 155.f}, {0.5f, 180.f}, {1.5f, 230.f}}) {
        bar.fillAmount = amount;
        w.Frame();
        EXPECT_NEAR(DrawnX(w.render.drawList()).first, 130, 1e-3);
        EXPECT_NEAR(DrawnX(w.render.drawList()).second, right, 1e-3) << amount;
    }
    bar.fillAmount = 0.5f;
    w.Frame();
    // Filling cuts the picture and does not squeeze it. Were the whole picture squeezed into
    // 130..180, its green half would begin at 155 and x = 170 would be green.
    EXPECT_EQ(w.At(170, 320), kRed);  // the filled half shows the red half of the picture
    EXPECT_EQ(w.At(190, 320), kBlack);
    bar.fillAmount = 0;
    w.Frame();
    // An amount of 0 adds no vertices at all, not a quad of zero width.
    EXPECT_TRUE(w.render.drawList().vertices.empty());
}

TEST(UiDraw, SpritesAndTexturesFillTheRectOrKeepTheirProportions) {
    DrawWorld w;
    Image& picture = *w.Box("Picture", {0, 0}, {200, 200}).GetComponent<Image>();  // y 270..370
    picture.sprite = Sprite::Create(RedGreen(), Rect{0, 0, 8, 4});
    w.Frame();
    // The screenshot is written only when the variable is set; no expectation depends on it.
    if (const char* dir = std::getenv("SALON_UI_SHOTS")) w.backend.SaveScreenshot(std::string(dir) + "/ui-sprite.png");
    EXPECT_EQ(w.At(150, 360), kRed);
    EXPECT_EQ(w.At(210, 280), kGreen);
    // The height shrinks to 50 pixels, y 295..345, so the sample moves to y = 300, and y = 360,
    // red a moment ago, is now background.
    picture.preserveAspect = true;  // 2:1 in a square: 200 × 100 around the centre
    w.Frame();
    EXPECT_EQ(w.At(150, 300), kRed);
    EXPECT_EQ(w.At(150, 360), kBlack);
    picture.SetNativeSize();
    // One texture pixel becomes one canvas unit, so the 8 × 4 sprite sets the rect to 8 × 4. The
    // rect changes at once, without a frame.
    EXPECT_EQ(picture.rectTransform()->rect().size(), Vector2(8, 4));

    RawImage& raw = w.Box("Raw", {0, 0}, {200, 100}).AddComponent<RawImage>();
    // Box gives its object an Image, which would otherwise draw its own quad over the same rect as
    // the RawImage.
    raw.gameObject().GetComponent<Image>()->SetEnabled(false);
    raw.texture = RedGreen();
    // The rect is x, y, width, height in texture fractions: it takes the right half only, so both
    // ends of the quad must be green.
    raw.uvRect = {0.5f, 0, 0.5f, 1};
    w.Frame();
    EXPECT_EQ(w.At(140, 320), kGreen);
    EXPECT_EQ(w.At(220, 320), kGreen);
}

// A picture whose pixels are made when first needed, all red.
class RedSource : public PixelSource {
public:
    void Fill(std::vector<uint8_t>& pixels) override {
        // Sets the first and last byte of each four, red and alpha. Green and blue keep what the
        // buffer already holds.
        for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 3] = 255;
    }
};

// An image wholly beyond an edge of the screen (a strip's item scrolled away) is left out
// of the frame, and its picture is never made; one that shows a single column stays in.
TEST(UiDraw, AnImageWhollyOffTheScreenIsLeftOutAndItsPictureNeverMade) {
    struct Case {
        const char* where;
        Vector2 centre;  // canvas units; the screen spans x -360..360, y -640..640
        bool bShows;
    };
    // Each picture reaches 50 units from its centre. At x = 410 its left edge is 360, exactly the
    // screen's edge, which counts as outside; at 406 it is 356, so 4 units or 2 pixels show. The
    // corner case overlaps the screen by 30 × 30 units.
    const Case cases[] = {
        {"beyond the left edge", {-420, 0}, false},  {"beyond the right edge", {420, 0}, false},
        {"below the screen", {0, -700}, false},      {"above the screen", {0, 700}, false},
        {"touching the right edge", {410, 0}, false}, {"a column on the right edge", {406, 0}, true},
        {"over a corner", {-380, 660}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        DrawWorld w;
        Image& picture = *w.Box("Picture", c.centre, {100, 100}).GetComponent<Image>();
        auto texture = Texture2D::CreateDeferred(4, 4, std::make_unique<RedSource>(), "Deferred");
        picture.sprite = Sprite::Create(texture, Rect{0, 0, 4, 4});
        w.Frame();
        w.At(0, 0);  // the headless frame is drawn when its pixels are asked for
        EXPECT_EQ(w.render.drawList().commands.size(), c.bShows ? 1u : 0u);
        // The cases that show matter here too: they prove that drawing does make the pixels,
        // without which a false for the hidden ones would mean nothing.
        EXPECT_EQ(texture->hasPixels(), c.bShows);
    }
}

// A label with its image switched off, white text of size 40 in a 400 × 200 rect.
Text& Label(UiWorld& w, const std::string& s, TextAnchor alignment = TextAnchor::UpperLeft) {
    SceneObject& o = w.Box("Label", {0, 0}, {400, 200});
    // The box's own white quad would hide the white glyphs and widen the extent that DrawnX
    // measures.
    o.GetComponent<Image>()->SetEnabled(false);
    Text& text = o.AddComponent<Text>();
    text.text = s;
    text.fontSize = 40;
    text.color = Color::white();
    text.alignment = alignment;
    return text;
}

TEST(UiText, WrapsAtWordsToTheRectWidth) {
    struct Case {
        const char* text;
        bool wrap;
        int lines;
    };
    // An empty line counts, so the text with two breaks in a row has four lines, and an empty text
    // still has one. A word wider than the rect has no space to wrap at and is broken inside.
    for (Case c : {Case{"Ink Parlour", true, 1}, {"one two three four five six seven", true, 2},
                   {"one two three four five six seven", false, 1}, {"first\nsecond\n\nfourth", true, 4},
                   {"Supercalifragilisticexpialidocious", true, 2}, {"", true, 1}}) {
        UiWorld w;
        Text& text = Label(w, c.text);
        text.wordWrap = c.wrap;
        EXPECT_EQ(text.lineCount(), c.lines) << c.text;
        // Without wrapping a line may run past the rect, so the width is bounded only for the
        // wrapped cases.
        if (c.wrap) {
            EXPECT_LE(text.LaidOutSize().x, 400) << c.text;
        }
    }
}

TEST(UiText, IsAlignedInItsRect) {
    // The rect spans pixels 80..280. Glyph boxes sit a little inside the pen's run.
    struct Case {
        TextAnchor alignment;
        float x;  // the left edge, the centre or the right edge of the drawn glyphs
    };
    for (Case c : {Case{TextAnchor::UpperLeft, 80}, {TextAnchor::MiddleCenter, 180}, {TextAnchor::LowerRight, 280}}) {
        DrawWorld w;
        Label(w, "Wide", c.alignment);
        w.Frame();
        auto [lo, hi] = DrawnX(w.render.drawList());
        const float edge = c.alignment == TextAnchor::UpperLeft ? lo : c.alignment == TextAnchor::LowerRight ? hi : (lo + hi) / 2;
        EXPECT_NEAR(edge, c.x, 3) << static_cast<int>(c.alignment);
        // Rejects a list without glyphs, where hi - lo is -2e9, and one whose glyphs have
        // collapsed onto a point.
        EXPECT_GT(hi - lo, 30) << static_cast<int>(c.alignment);
    }
}

TEST(UiText, DrawsWhiteGlyphsFromTheFontAtlas) {
    DrawWorld w;
    Text& text = Label(w, "Ink Parlour", TextAnchor::MiddleCenter);
    text.fontSize = 60;
    text.bold = true;
    w.Frame();
    // The loop covers the label's rect exactly, 200 × 100 pixels. The lower bound shows that
    // glyphs were drawn, the upper one, half the area, that they are letter shapes and not solid
    // blocks.
    int lit = 0;
    for (int y = 270; y < 370; ++y)
        for (int x = 80; x < 280; ++x) lit += w.At(x, y).r > 128;
    EXPECT_GT(lit, 300);
    EXPECT_LT(lit, 200 * 100 / 2);
    EXPECT_EQ(w.At(180, 380), kBlack);
    const DrawList& list = w.render.drawList();
    ASSERT_EQ(list.commands.size(), 1u) << "all glyphs share one atlas";
    // "Ink Parlour" has 11 characters, but the space draws nothing: 10 quads of 4 vertices.
    EXPECT_EQ(list.vertices.size(), 10u * 4) << "one quad per visible glyph";
    if (const char* dir = std::getenv("SALON_UI_SHOTS")) w.backend.SaveScreenshot(std::string(dir) + "/ui-text.png");
}

TEST(UiDraw, SteadyDrawingAllocatesNothing) {
    UiWorld w;
    SceneObject& panel = w.Box("Panel", {0, 0}, {600, 400});
    panel.GetComponent<Image>()->sprite = Sprite::Create(RedGreen(), Rect{0, 0, 8, 4});
    panel.AddComponent<CanvasGroup>().alpha = 0.8f;
    Image& bar = *w.Box("Bar", {0, 100}, {400, 40}, &panel.transform()).GetComponent<Image>();
    bar.type = Image::Type::Filled;
    bar.fillAmount = 0.3f;
    RawImage& raw = w.Box("Raw", {0, -100}, {100, 100}, &panel.transform()).AddComponent<RawImage>();
    raw.texture = RedGreen();
    Text& text = Label(w, "Tattoo salon, open every day");
    text.wordWrap = true;

    DrawList list;
    auto drawAll = [&] {
        // The list is reused for each pass. Clearing it has to keep its storage, or the counted
        // passes would allocate again.
        list.Clear();
        DrawContext ctx{list, *w.camera, 1};
        for (Graphic* g : {static_cast<Graphic*>(panel.GetComponent<Image>()), static_cast<Graphic*>(&bar),
                           static_cast<Graphic*>(&raw), static_cast<Graphic*>(&text)})
            g->Draw(ctx);
    };
    drawAll();  // lays the text out and grows the list once
    StartCountingAllocations();
    for (int i = 0; i < 5; ++i) {
        // The fill runs from 0.3 to 0.7 and the panel's scale from 1 to 1.04, so the counted
        // passes have to compute new vertices and cannot just repeat the first.
        bar.fillAmount = 0.3f + 0.1f * i;  // values that change every frame
        panel.transform().localScale = {1.f + 0.01f * i, 1, 1};
        drawAll();
    }
    EXPECT_EQ(StopCountingAllocations(), 0);
    // Guards the zero above: a pass that drew next to nothing would not allocate either.
    EXPECT_GT(list.vertices.size(), 4u * 10);

    // A changed text is laid out again (and may allocate), then settles.
    text.text = "Closed";
    // This pass takes the new layout, outside the count; only the one after it has to be free of
    // allocations.
    drawAll();
    StartCountingAllocations();
    drawAll();
    EXPECT_EQ(StopCountingAllocations(), 0);
}

}  // namespace

// Two lists are the same frame: the same vertices, triangles, textures and clear colour.
void ExpectSameFrame(const DrawList& kept, const DrawList& fresh) {
    // Equal sizes are asserted first because the loop indexes both lists. A failed assert leaves
    // this helper only, and the calling test goes on.
    ASSERT_EQ(kept.vertices.size(), fresh.vertices.size());
    for (size_t i = 0; i < kept.vertices.size(); ++i) {
        const DrawVertex &a = kept.vertices[i], &b = fresh.vertices[i];
        EXPECT_TRUE(a.position == b.position && a.uv == b.uv && a.color == b.color) << "vertex " << i;
    }
    EXPECT_EQ(kept.indices, fresh.indices);
    ASSERT_EQ(kept.commands.size(), fresh.commands.size());
    for (size_t i = 0; i < kept.commands.size(); ++i) {
        const DrawCommand &a = kept.commands[i], &b = fresh.commands[i];
        EXPECT_TRUE(a.texture == b.texture && a.filter == b.filter && a.firstIndex == b.firstIndex &&
                    a.indexCount == b.indexCount)
            << "command " << i;
    }
    EXPECT_EQ(kept.clearColor, fresh.clearColor);
}

// A frame drawn after a change, from the kept frame, is the frame a new renderer builds
// from nothing; and the backend's copy of it is too.
TEST(UiDraw, ARetainedFrameIsTheFrameBuiltAfresh) {
    // The pointers refer to objects that live in the case's world; the scene itself shares
    // ownership of the texture and sprites alone.
    struct Scene {
        SceneObject *panel, *box, *picture, *label, *bar, *world;
        CanvasGroup* group;
        std::shared_ptr<Texture2D> texture;
        std::shared_ptr<Sprite> left, right, other;
    };
    struct Case {
        const char* change;
        bool patched;  // drawn from the kept frame, or built whole again
        std::function<void(DrawWorld&, Scene&)> apply;
    };
    auto rt = [](SceneObject* o) { return o->transformAs<RectTransform>(); };
    // A change is patched when the same quads stay in the same order with the same textures:
    // position, size, colour, texture coordinates, background. A quad added or dropped, another
    // order, texture or filter, or a change to the camera's view needs a whole build. Assigning a
    // texture overwrites the object in place, so the sprite still points to the same one and the
    // renderer has to notice the new contents.
    const Case cases[] = {
        {"nothing", true, [](DrawWorld&, Scene&) {}},
        {"an anchored position", true, [&](DrawWorld&, Scene& s) { rt(s.box)->SetAnchoredPosition({40, -30}); }},
        {"a local position written", true, [](DrawWorld&, Scene& s) { s.box->transform().localPosition.x += 25; }},
        {"a turned parent", true, [](DrawWorld&, Scene& s) { s.panel->transform().SetLocalEulerAngles({0, 0, 30}); }},
        {"a parent's size", true, [&](DrawWorld&, Scene& s) { rt(s.panel)->SetSizeDelta({500, 300}); }},
        {"a scale written", true, [](DrawWorld&, Scene& s) { s.panel->transform().localScale = {0.5f, 2, 1}; }},
        {"a colour", true, [](DrawWorld&, Scene& s) { s.box->GetComponent<Image>()->color = {0.2f, 0.4f, 0.6f, 0.8f}; }},
        {"a tint", true, [](DrawWorld&, Scene& s) { s.box->GetComponent<Image>()->transitionTint = {0.5f, 0.5f, 0.5f, 1}; }},
        {"a group alpha", true, [](DrawWorld&, Scene& s) { s.group->alpha = 0.25f; }},
        {"an alpha of 0", false, [](DrawWorld&, Scene& s) { s.box->GetComponent<Image>()->color.a = 0; }},
        {"a sprite of the same texture", true, [](DrawWorld&, Scene& s) { s.picture->GetComponent<Image>()->sprite = s.right; }},
        {"a sprite of another texture", false, [](DrawWorld&, Scene& s) { s.picture->GetComponent<Image>()->sprite = s.other; }},
        {"a texture assigned", false, [](DrawWorld&, Scene& s) { *s.texture = *s.other->texture(); }},
        {"a filter", false, [](DrawWorld&, Scene& s) { s.texture->filterMode = FilterMode::Bilinear; }},
        {"a fill amount", true, [](DrawWorld&, Scene& s) { s.bar->GetComponent<Image>()->fillAmount = 0.3f; }},
        {"a text of the same length", true, [](DrawWorld&, Scene& s) { s.label->GetComponent<Text>()->text = "Hallo"; }},
        {"a longer text", false, [](DrawWorld&, Scene& s) { s.label->GetComponent<Text>()->text = "Hello, salon"; }},
        {"a text laid out but not drawn", true,
         [](DrawWorld&, Scene& s) {
             // "Hullo" has as many letters as "Hello", so the quads still match. Measuring it lays
             // the text out before the frame runs, and the new glyphs must reach the kept frame
             // even so.
             Text& t = *s.label->GetComponent<Text>();
             t.text = "Hullo";
             t.LaidOutSize();
         }},
        {"a sibling order", false, [](DrawWorld&, Scene& s) { s.box->transform().SetAsLastSibling(); }},
        {"an object switched off", false, [](DrawWorld&, Scene& s) { s.picture->SetActive(false); }},
        {"a world sprite moved", true, [](DrawWorld&, Scene& s) { s.world->transform().localPosition = {1, 2, 0}; }},
        {"the camera moved", false, [](DrawWorld& w, Scene&) { w.camera->transform().localPosition.x = 0.5f; }},
        {"the camera's size", false, [](DrawWorld& w, Scene&) { w.camera->orthographicSize = 3; }},
        {"the background", true, [](DrawWorld& w, Scene&) { w.camera->backgroundColor = Color(0.1f, 0.2f, 0.3f, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        DrawWorld w;
        Scene s;
        s.panel = &w.Box("Panel", {0, 0}, {400, 400});
        s.group = &s.panel->AddComponent<CanvasGroup>();
        s.box = &w.Box("Box", {-50, 50}, {100, 60}, &s.panel->transform());
        s.texture = RedGreen();
        // Left and right are halves of one texture, so swapping them changes texture coordinates
        // only; `other` brings a texture of its own.
        s.left = Sprite::Create(s.texture, {0, 0, 4, 4});
        s.right = Sprite::Create(s.texture, {4, 0, 4, 4});
        s.other = Sprite::Create(Texture2D::Create(4, 4, "Other"), {0, 0, 4, 4});
        s.picture = &w.Box("Picture", {60, -60}, {80, 80}, &s.panel->transform());
        s.picture->GetComponent<Image>()->sprite = s.left;
        s.bar = &w.Box("Bar", {0, -150}, {300, 20});
        s.bar->GetComponent<Image>()->type = Image::Type::Filled;
        s.label = &SceneObject::CreateWith<RectTransform>("Label", &w.root());
        rt(s.label)->SetSizeDelta({300, 60});
        s.label->AddComponent<Text>().text = "Hello";
        s.world = &SceneObject::Create("World");
        s.world->AddComponent<SpriteRenderer>().sprite = s.left;
        // With nothing kept yet, the first frame has to be built whole. The second runs on an
        // unchanged scene, and only then is the build count read, so that a later difference comes
        // from the change alone.
        w.Frame();
        w.Frame();
        const uint64_t builds = w.render.fullBuilds();
        c.apply(w, s);
        w.Frame();
        EXPECT_EQ(w.render.fullBuilds() == builds, c.patched);
        // The second renderer has the same screen size but is not part of the engine, so its
        // OnRender is called by hand. It runs after the world's frame and therefore sees the
        // changed scene already laid out.
        HeadlessBackend freshBackend(HeadlessBackend::Options{360, 640, 160});
        RenderSystem fresh(freshBackend);
        fresh.OnRender();
        ExpectSameFrame(w.render.drawList(), fresh.drawList());
        // The backend's picture is compared apart from the list, since a correct list could still
        // reach it incompletely. Every ninth pixel both ways makes 40 × 72 samples.
        for (int y = 0; y < 640; y += 9)
            for (int x = 0; x < 360; x += 9)
                if (w.At(x, y) != freshBackend.PixelAt(x, y)) {
                    ADD_FAILURE() << "pixel " << x << ", " << y;
                    // Ends the whole test at the first differing pixel, so the remaining cases do
                    // not run.
                    return;
                }
    }
}
