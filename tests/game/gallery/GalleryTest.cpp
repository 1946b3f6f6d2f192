// The home screen's gallery of saved pictures: newest first, page by page, one open whole,
// deleted after a question, every view closed by the back key.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "game/SceneStart.h"
#include "engine/ui/Text.h"
#include "game/gallery/Gallery.h"
#include "game/kit/ShortNote.h"
#include "game/kit/TexturePng.h"
#include "game/location/PictureSaver.h"
#include "game/rewards/LocalClock.h"

using namespace engine;
using gametest::GameWorld;
namespace fs = std::filesystem;

namespace {

// Object paths from the scene root. The ones ending in "/" take a child's name directly, as in
// kThumbs + "Picture0"; the others name an object themselves and need a "/" before a child.
constexpr const char* kList = "Canvas/PopUps/PopUpGallery";
constexpr const char* kThumbs = "Canvas/PopUps/PopUpGallery/AnimationHolder/Body/ContentHolder/";
constexpr const char* kViewer = "Canvas/PopUps/PopUpPicture";
constexpr const char* kPager = "Canvas/PopUps/PopUpGallery/AnimationHolder/Body/ContentHolder/Pager";
constexpr const char* kViewerContent = "Canvas/PopUps/PopUpPicture/AnimationHolder/Body/ContentHolder/";
constexpr const char* kQuestion = "Canvas/PopUps/PopUpDeletePicture";
// Game time the tests let pass after a tap or a back key that opens or closes a popup, before they
// look at the result.
constexpr float kPopupSeconds = 0.6f;

// A saved picture of one colour, as Save writes them (528 × 600).
void SavePicture(const fs::path& file, Color color, int minutesAgo) {
    // The picture is a board of 12 × 12 squares, each 44 × 50 pixels. Squares whose column and row
    // add up to an odd number get the colour and the rest are white, so a test that reads a pixel
    // back must pick a coloured square.
    auto picture = Texture2D::Create(528, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 528; ++x) picture->SetPixel(x, y, (x / 44 + y / 50) % 2 ? color : Color::white());
    picture->Apply();
    const auto png = TexturePng::Encode(*picture);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
    // Set after the write, because writing stamps the file with the present moment. The stream
    // above is a temporary, closed at the end of its statement, so no late flush can move the time
    // again. Wherever the tests use this, a larger minutesAgo goes with a lower number in the file
    // name, so both orders agree.
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
}

// A game world with a fixed clock and a picture folder, but no scene yet: a test puts its files in
// the folder first and then calls Start().
struct Home : GameWorld {
    Home() {
        const LocalDateTime today{2027, 1, 2, 12, 0, 0};
        LocalClock::SetNowForTests(today);
        // The same moment as the fixed clock, so the result doesn't depend on the day the tests
        // run.
        Settings::SetString("VremeIzlaska", today.ToString());  // today's reward was collected
        // Opening a file for writing creates no folders. Without this SavePicture would write
        // nothing, and setting the time of the absent file would then throw.
        fs::create_directories(Folder());
    }
    std::string Folder() const { return PictureSaver::PicturesFolder(); }
    void Start() { gametest::StartIn(*this, "HomeScene", 1.8f); }
    // False both when no object has this path and when the object is there but not active in the
    // hierarchy.
    bool Shown(const std::string& path) {
        SceneObject* obj = Find(path);
        return obj && obj->activeInHierarchy();
    }
    // Counts the visible slots among Picture0 to Picture(kThumbnails - 1), so it gives the
    // pictures on the current page, not in the whole gallery.
    int Thumbnails() {
        int n = 0;
        for (int k = 0; k < Gallery::kThumbnails; ++k) n += Shown(kThumbs + ("Picture" + std::to_string(k))) ? 1 : 0;
        return n;
    }
    // The colour in the middle of a thumbnail's top-left square.
    Color32 ThumbnailColour(int k) {
        // Pixel (22, 575) lies in column 22 / 44 = 0 and row 575 / 50 = 11; 0 + 11 is odd, so the
        // square is coloured, not white. The object found is used unchecked, so slot k must exist.
        const auto& texture = Find(kThumbs + ("Picture" + std::to_string(k) + "/Image"))->GetComponent<RawImage>()->texture;
        return Color32(texture->GetPixel(22, 575));
    }
    // An empty string means the pager is hidden, which is how a gallery of a single page looks.
    std::string PageNumber() {
        return Shown(kPager) ? Find(std::string(kPager) + "/PageNumber")->GetComponent<Text>()->text : "";
    }
    // An empty string means no note is on show, so one comparison checks both the note's presence
    // and its words.
    std::string ViewerNote() {
        const std::string note = std::string(kViewerContent) + "Note";
        return Shown(note) ? Find(note + "/Text")->GetComponent<Text>()->text : "";
    }
    // Writes screenshots only when GALLERY_SHOTS names a folder. No check depends on them.
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("GALLERY_SHOTS")) Screenshot(std::string(dir) + "/" + name + ".png");
    }
};

// Home has already made the folder, so this is the case of a folder that exists and holds no
// files.
TEST(Gallery, EmptySaysHowToFillIt) {
    Home world;
    world.Start();
    world.TapObject("Canvas/ButtonGallery");
    world.Advance(kPopupSeconds);
    world.Shot("gallery-empty");
    ASSERT_TRUE(world.Shown(kList));
    EXPECT_EQ(world.Thumbnails(), 0);
    EXPECT_TRUE(world.Shown(std::string(kThumbs) + "Empty"));
    world.PressBack();
    world.Advance(kPopupSeconds);
    EXPECT_FALSE(world.Shown(kList)) << "the back key closes it";
    EXPECT_TRUE(world.InScene("HomeScene"));
}

TEST(Gallery, NewestFirstOpenWholeAndDeleteAfterAsking) {
    Home world;
    SavePicture(fs::path(world.Folder()) / "tattoo-2027-01-01-100000.png", Color::FromHex(0xE8363B), 30);  // red, oldest
    SavePicture(fs::path(world.Folder()) / "tattoo-2027-01-01-110000.png", Color::FromHex(0x2BB3A8), 20);  // teal
    SavePicture(fs::path(world.Folder()) / "tattoo-2027-01-01-120000.png", Color::FromHex(0xF5B83D), 10);  // gold, newest
    // One file has the wrong extension, the other the right one with contents that are no PNG.
    // Both are written just now, which makes them the newest files in the folder: if either took a
    // slot, the gold picture would not be in slot 0.
    std::ofstream(fs::path(world.Folder()) / "notes.txt") << "not a picture";
    std::ofstream(fs::path(world.Folder()) / "broken.png") << "not a picture either";
    world.Start();
    world.TapObject("Canvas/ButtonGallery");
    world.Advance(kPopupSeconds);
    world.Shot("gallery-three");
    ASSERT_EQ(world.Thumbnails(), 3);
    EXPECT_FALSE(world.Shown(std::string(kThumbs) + "Empty"));
    EXPECT_FALSE(world.Shown(kPager)) << "one page needs no arrows";
    EXPECT_EQ(world.ThumbnailColour(0), Color32(Color::FromHex(0xF5B83D))) << "newest first";
    EXPECT_EQ(world.ThumbnailColour(1), Color32(Color::FromHex(0x2BB3A8)));
    EXPECT_EQ(world.ThumbnailColour(2), Color32(Color::FromHex(0xE8363B)));

    world.TapObject(std::string(kThumbs) + "Picture1");
    world.Advance(kPopupSeconds);
    world.Shot("gallery-open");
    ASSERT_TRUE(world.Shown(kViewer));
    const auto& whole = world.Find(std::string(kViewer) + "/AnimationHolder/Body/ContentHolder/Frame/Image")
                            ->GetComponent<RawImage>()
                            ->texture;
    // The full saved width shows that the viewer holds the picture at its own size, and the teal
    // pixel below that it is the one from the tapped slot 1.
    EXPECT_EQ(whole->width(), 528);
    EXPECT_EQ(Color32(whole->GetPixel(22, 575)), Color32(Color::FromHex(0x2BB3A8)));

    // Keep it: nothing goes.
    EXPECT_EQ(world.Find(std::string(kViewer) + "/AnimationHolder/Body/ContentHolder/ButtonShare"), nullptr)
        << "no Share where files can't leave the game";
    world.TapObject(std::string(kViewer) + "/AnimationHolder/Body/ContentHolder/ButtonDelete");
    world.Advance(kPopupSeconds);
    ASSERT_TRUE(world.Shown(kQuestion));
    world.Shot("gallery-delete-question");
    world.TapObject(std::string(kQuestion) + "/AnimationHolder/Body/ContentHolder/ButtonKeep");
    world.Advance(kPopupSeconds);
    EXPECT_FALSE(world.Shown(kQuestion));
    EXPECT_TRUE(world.Shown(kViewer));
    EXPECT_TRUE(fs::exists(fs::path(world.Folder()) / "tattoo-2027-01-01-110000.png"));

    // The back key closes the question first, then the picture.
    world.TapObject(std::string(kViewer) + "/AnimationHolder/Body/ContentHolder/ButtonDelete");
    world.Advance(kPopupSeconds);
    world.PressBack();
    world.Advance(kPopupSeconds);
    EXPECT_FALSE(world.Shown(kQuestion));
    EXPECT_TRUE(world.Shown(kViewer));
    world.Advance(2);  // the back key rests between presses
    world.PressBack();
    world.Advance(kPopupSeconds);
    EXPECT_FALSE(world.Shown(kViewer));
    EXPECT_TRUE(world.Shown(kList));

    // Deleted for good once confirmed.
    world.TapObject(std::string(kThumbs) + "Picture1");
    world.Advance(kPopupSeconds);
    world.TapObject(std::string(kViewer) + "/AnimationHolder/Body/ContentHolder/ButtonDelete");
    world.Advance(kPopupSeconds);
    world.TapObject(std::string(kQuestion) + "/AnimationHolder/Body/ContentHolder/ButtonConfirm");
    world.Advance(kPopupSeconds);
    EXPECT_FALSE(world.Shown(kQuestion));
    EXPECT_FALSE(world.Shown(kViewer));
    EXPECT_FALSE(fs::exists(fs::path(world.Folder()) / "tattoo-2027-01-01-110000.png"));
    // The others close up: gold stays in slot 0 and red moves from slot 2 to slot 1.
    EXPECT_EQ(world.Thumbnails(), 2);
    EXPECT_EQ(world.ThumbnailColour(0), Color32(Color::FromHex(0xF5B83D)));
    EXPECT_EQ(world.ThumbnailColour(1), Color32(Color::FromHex(0xE8363B)));
    EXPECT_TRUE(world.LogContains("Picture deleted"));
}

// Twenty pictures, nine a page: the arrows reach the oldest and back, a picture of a later
// page opens and is deleted, and the back key still closes picture, then gallery.
TEST(Gallery, EveryPictureIsReachedPageByPage) {
    Home world;
    // Fills two pages of nine and leaves two pictures for a third, so there is a first, a middle
    // and a partly filled last page.
    constexpr int kPictures = 20;
    // Picture i was saved i + 1 minutes ago, so i is also its place, newest first.
    const auto colour = [](int i) { return Color::FromHex(0x2040C0u + (static_cast<uint32_t>(i) * 10u << 16)); };
    // The number falls as i rises, from 120000 for picture 0 to 118100 for picture 19. It only has
    // to sort: 119900, for picture 1, is no real time of day.
    const auto file = [&](int i) {
        char name[40];
        std::snprintf(name, sizeof name, "tattoo-2027-01-01-%06d.png", 120000 - i * 100);
        return fs::path(world.Folder()) / name;
    };
    // Each picture gets its own shade of red: 0x20 + 10 × i, at most 32 + 190 = 222 for picture
    // 19, which still fits the channel. A thumbnail's colour therefore tells exactly which picture
    // it shows.
    for (int i = 0; i < kPictures; ++i) SavePicture(file(i), colour(i), i + 1);
    // The oldest file is no picture: once the last page's two pictures go, it is all a
    // third page would hold.
    const fs::path broken = fs::path(world.Folder()) / "tattoo-2027-01-01-000000.png";
    std::ofstream(broken) << "not a picture";
    // An hour is older than picture 19's twenty minutes, so the file sorts last; left at its
    // writing time it would be the newest. After the two deletions 19 files remain but only 18
    // pictures, so counting files would give three pages where counting pictures gives two.
    fs::last_write_time(broken, fs::file_time_type::clock::now() - std::chrono::minutes(60));
    world.Start();
    world.TapObject("Canvas/ButtonGallery");
    world.Advance(kPopupSeconds);
    world.Shot("gallery-page-1");
    const std::string older = std::string(kPager) + "/ButtonOlder";
    const std::string newer = std::string(kPager) + "/ButtonNewer";
    EXPECT_EQ(world.PageNumber(), "1 / 3");
    EXPECT_FALSE(world.Shown(newer));
    EXPECT_EQ(world.Thumbnails(), Gallery::kThumbnails);
    EXPECT_EQ(world.ThumbnailColour(0), Color32(colour(0)));

    // One step of the walk through the pages. The first picture of page p is (p - 1) × 9, so page
    // 3 starts at picture 18.
    struct Page {
        const char* arrow;  // tapped to reach it
        std::string number;
        int thumbnails;
        int first;  // the picture of its first thumbnail
    };
    // Goes 1, 2, 3, 2, 3, so page 2 is reached from both sides. It must end on page 3, where the
    // taps after the loop expect to be.
    for (const Page& page : {Page{"ButtonOlder", "2 / 3", 9, 9}, Page{"ButtonOlder", "3 / 3", 2, 18},
                             Page{"ButtonNewer", "2 / 3", 9, 9}, Page{"ButtonOlder", "3 / 3", 2, 18}}) {
        SCOPED_TRACE(page.number + " by " + page.arrow);
        world.TapObject(std::string(kPager) + "/" + page.arrow);
        world.Advance(0.2f);
        EXPECT_EQ(world.PageNumber(), page.number);
        EXPECT_EQ(world.Thumbnails(), page.thumbnails) << "the last page ends at the oldest picture";
        EXPECT_EQ(world.ThumbnailColour(0), Color32(colour(page.first)));
        // The walk never returns to page 1, the one page without a newer arrow; the older arrow is
        // missing only on the last.
        EXPECT_TRUE(world.Shown(newer));
        EXPECT_EQ(world.Shown(older), page.number != "3 / 3");
    }
    world.Shot("gallery-page-3");

    // The oldest picture opens whole, and the back key closes it, then the gallery.
    world.TapObject(std::string(kThumbs) + "Picture1");
    world.Advance(kPopupSeconds);
    const auto& whole = world.Find(std::string(kViewerContent) + "Frame/Image")->GetComponent<RawImage>()->texture;
    // Slot 1 of page 3 is picture 18 + 1 = 19, the oldest.
    EXPECT_EQ(Color32(whole->GetPixel(22, 575)), Color32(colour(19)));
    world.PressBack();
    world.Advance(kPopupSeconds);
    EXPECT_FALSE(world.Shown(kViewer));
    EXPECT_TRUE(world.Shown(kList));
    world.Advance(2);  // the back key rests between presses
    world.PressBack();
    world.Advance(kPopupSeconds);
    EXPECT_FALSE(world.Shown(kList));

    // Opened again it starts at the newest; deleting the last page's two pictures leaves
    // the gallery on the page before, now the last.
    world.TapObject("Canvas/ButtonGallery");
    world.Advance(kPopupSeconds);
    EXPECT_EQ(world.PageNumber(), "1 / 3");
    world.TapObject(older);
    world.TapObject(older);
    // Slot 0 serves both times: once picture 18 is gone, picture 19 moves up into its place.
    for (int i : {18, 19}) {
        world.TapObject(std::string(kThumbs) + "Picture0");
        world.Advance(kPopupSeconds);
        world.TapObject(std::string(kViewerContent) + "ButtonDelete");
        world.Advance(kPopupSeconds);
        world.TapObject(std::string(kQuestion) + "/AnimationHolder/Body/ContentHolder/ButtonConfirm");
        world.Advance(kPopupSeconds);
        EXPECT_FALSE(fs::exists(file(i)));
    }
    EXPECT_EQ(world.PageNumber(), "2 / 2");
    EXPECT_EQ(world.Thumbnails(), Gallery::kThumbnails);
    // The last slot of page 2 is picture 9 + 8 = 17, now the oldest left.
    EXPECT_EQ(world.ThumbnailColour(8), Color32(colour(17)));
    EXPECT_FALSE(world.Shown(older));
}

// Where files can leave the game (the browser), the picture on show is offered to the
// player as it was saved, and stays in the gallery; an offer that fails says so.
TEST(Gallery, ShareOffersThePictureOnShowAndSaysWhenItCant) {
    // Takes the place of the platform that receives shared files: it records each offer and
    // answers with bHandOver. The callback holds this object's address, so the object must not be
    // copied or moved. It is declared outside the block below so that it outlives the game world
    // using it.
    struct Platform {
        std::vector<std::pair<std::string, std::vector<uint8_t>>> offers;
        bool bHandOver = true;
        Platform() {
            Application::SetFileOffererForTests([this](const std::string& name, std::span<const uint8_t> bytes) {
                // The span only borrows the bytes, so they are copied to be compared with the file
                // later.
                offers.emplace_back(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
                return bHandOver;
            });
        }
        // Takes the callback away before the object it points to is gone, even when a failed
        // ASSERT leaves the test early. Other tests in this process then run without an offerer
        // again, as the one expecting no Share button needs.
        ~Platform() { Application::SetFileOffererForTests({}); }
    } platform;
    auto& offers = platform.offers;
    {
        Home world;
        const fs::path older = fs::path(world.Folder()) / "tattoo-2027-01-01-100000.png";
        // The "-2" ending must survive in the offered name, where only the "tattoo" at the front
        // becomes "ink-parlour".
        const fs::path newer = fs::path(world.Folder()) / "tattoo-2027-01-01-120000-2.png";
        SavePicture(older, Color::FromHex(0xE8363B), 30);
        SavePicture(newer, Color::FromHex(0xF5B83D), 10);
        world.Start();
        world.TapObject("Canvas/ButtonGallery");
        world.Advance(kPopupSeconds);
        world.TapObject(std::string(kThumbs) + "Picture1");
        world.Advance(kPopupSeconds);
        world.Shot("gallery-open-share");
        const std::string share = std::string(kViewerContent) + "ButtonShare";
        world.TapObject(share);
        world.Advance(kPopupSeconds);
        EXPECT_EQ(world.ViewerNote(), "") << "the share sheet or the download is the answer";
        world.TapObject(std::string(kViewer) + "/AnimationHolder/Body/ButtonClose");
        world.Advance(kPopupSeconds);
        world.TapObject(std::string(kThumbs) + "Picture0");
        world.Advance(kPopupSeconds);
        world.TapObject(share);
        // An ASSERT, because the checks below index both offers. Slot 1, the older picture, was
        // shared first, so it is offers[0].
        ASSERT_EQ(offers.size(), 2u);
        std::ifstream in(older, std::ios::binary);
        EXPECT_EQ(offers[0].first, "ink-parlour-2027-01-01-100000.png");
        // Byte for byte the file on disk, so the picture is not encoded anew for sharing.
        EXPECT_EQ(offers[0].second, std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
        EXPECT_EQ(offers[1].first, "ink-parlour-2027-01-01-120000-2.png");
        EXPECT_TRUE(fs::exists(older) && fs::exists(newer));
        EXPECT_TRUE(world.Shown(kViewer));

        // The platform would not take it: a note says so, and goes; the picture stays.
        platform.bHandOver = false;
        world.TapObject(share);
        world.Advance(0.2f);
        world.Shot("gallery-share-failed");
        EXPECT_EQ(world.ViewerNote(), "Couldn't share");
        // Together with the 0.2 s already passed, this is longer than the note's full time and its
        // fade.
        world.Advance(ShortNote::kSeconds + ShortNote::kFadeSeconds);
        EXPECT_EQ(world.ViewerNote(), "");
        EXPECT_TRUE(world.Shown(kViewer) && fs::exists(newer));
        // Shown again, then the picture closed and opened afresh: no note is left over.
        world.TapObject(share);
        world.Advance(0.2f);
        // Closes the picture without waiting out the note's time.
        world.TapObject(std::string(kViewer) + "/AnimationHolder/Body/ButtonClose");
        world.Advance(kPopupSeconds);
        world.TapObject(std::string(kThumbs) + "Picture0");
        world.Advance(kPopupSeconds);
        EXPECT_EQ(world.ViewerNote(), "");
    }
}

}  // namespace
