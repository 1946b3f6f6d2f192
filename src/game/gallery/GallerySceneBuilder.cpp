/*
 * Builds three popups, for the thumbnail pages, one whole picture and the delete question, and
 * wires them to a Gallery component on an object of its own. That object is made first, since the
 * buttons name it as the target of their messages. Each popup's parts are then stored in the
 * Gallery's references, through which it fills, shows and hides them at run time. The method names
 * given to the buttons must match those the Gallery answers to.
 */
#include "game/gallery/GallerySceneBuilder.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gallery/Gallery.h"
#include "game/kit/PlayerText.h"
#include "game/kit/SceneKit.h"
#include "game/kit/ShortNote.h"
#include "game/popup/PopupSceneBuilder.h"

using namespace engine;
using text::Line;

namespace {

// A saved picture is 528 × 600; thumbnails and the whole view keep that shape.
constexpr Vector2 kThumbnail{150, 170};
// Leaves a margin of 10 units at the sides of a thumbnail and 11 above and below: (170 - 150) / 2
// and (192 - 170) / 2.
constexpr Vector2 kThumbnailFrame{170, 192};
// 440 / 500 is 0.88, the same as 528 / 600, so the whole picture isn't stretched.
constexpr Vector2 kWhole{440, 500};
// Tall enough for three rows of thumbnails and the page arrows under them; the picture's
// panel is as big, so that it covers the list.
constexpr Vector2 kPanel{640, 980};
constexpr Vector2 kArrowButton{84, 84};

// The texture is left unset for the Gallery to fill. The image takes no touches, so a tap on a
// thumbnail goes to the button beneath it.
RawImage& Picture(Transform& parent, std::string name, Vector2 size) {
    RectTransform& rect = kit::Rect(parent, std::move(name), {0, 0}, size);
    RawImage& image = rect.gameObject().AddComponent<RawImage>();
    image.raycastTarget = false;
    return image;
}

Button& PillButton(Transform& parent, std::string name, const char* art, const char* label, Vector2 position,
                   SceneObject& target, std::string method) {
    Button& button = kit::Button(parent, std::move(name), art, position, target, std::move(method));
    kit::Label(button.transform(), "Label", label, {0, 8}, {240, 80}, 36, kit::palette::Cream, TextAnchor::MiddleCenter,
               true);
    return button;
}

// A round button with its arrow on the raised face, above the lip.
Button& ArrowButton(Transform& parent, std::string name, const char* arrow, float x, SceneObject& target,
                    std::string method) {
    Button& button =
        kit::Button(parent, std::move(name), "ui/button_round", {x, 0}, target, std::move(method), {}, kArrowButton);
    // The icon's measures are for a button 140 wide. At 84 the factor is 0.6: the arrow is 48
    // units in size and sits 5.4 up.
    const float k = kArrowButton.x / 140.f;
    kit::Image(button.transform(), "Icon", arrow, Vector2{0, 9} * k, Vector2{80, 80} * k).raycastTarget = false;
    return button;
}

}  // namespace

Gallery& BuildGallery(Transform& root, Transform& popUps, SceneObject& canvas) {
    // The keeper stays active while its popups come and go.
    RectTransform& keeper = kit::Rect(root, "Gallery", {0, 0}, {0, 0});
    Gallery& gallery = keeper.gameObject().AddComponent<Gallery>();
    // Gallery sends its popup messages to this object, so the canvas must carry the menu manager.
    gallery.menuManager = canvas;

    SceneObject& list = BuildPopup(popUps, "PopUpGallery", text::Say(Line::GalleryTitle), "ui/popup_panel", kPanel);
    AddPopupCloseButton(list, canvas);
    Transform& content = PopupContent(list);
    for (int k = 0; k < Gallery::kThumbnails; ++k) {
        // Three columns at x -190, 0 and 190, three rows at y 245, 30 and -185; the integer
        // division gives the row. Picture 5 is in column 2 of row 1, at (190, 30). With the
        // frame's size this leaves gaps of 20 between columns and 23 between rows.
        const float x = -190.f + 190.f * static_cast<float>(k % 3);
        const float y = 245.f - 215.f * static_cast<float>(k / 3);
        // k goes along with the message as the index within the page; ShowPicture adds the page's
        // offset.
        Button& button = kit::Button(content, "Picture" + std::to_string(k), "customers/panel_frame", {x, y},
                                     keeper.gameObject(), "ShowPicture", k, kThumbnailFrame);
        // The image must be a direct child of its button, because ShowPage hides an unused slot
        // through the image's parent.
        gallery.thumbnails[static_cast<size_t>(k)] = Picture(button.transform(), "Image", kThumbnail);
    }
    gallery.emptyNote = kit::Label(content, "Empty", text::Say(Line::GalleryEmpty),
                                   {0, 0}, {480, 200}, 34, kit::palette::Ink, TextAnchor::MiddleCenter)
                            .gameObject();
    // The arrows and the page number share this rect, so one SetActive hides them together when
    // there is a single page.
    RectTransform& pager = kit::Rect(content, "Pager", {0, -327}, {560, kArrowButton.y});
    gallery.pager = pager.gameObject();
    gallery.previousPage = ArrowButton(pager, "ButtonNewer", "ui/icon_arrow_left", -200, keeper.gameObject(), "PreviousPage")
                               .gameObject();
    gallery.nextPage =
        ArrowButton(pager, "ButtonOlder", "ui/icon_arrow_right", 200, keeper.gameObject(), "NextPage").gameObject();
    // Left empty here, as ShowPage writes the number before the popup opens.
    gallery.pageNumber = kit::Label(pager, "PageNumber", "", {0, 0}, {240, 80}, 34, kit::palette::Ink,
                                    TextAnchor::MiddleCenter, true);
    gallery.popup = list;

    SceneObject& viewer = BuildPopup(popUps, "PopUpPicture", text::Say(Line::GalleryPictureTitle), "ui/popup_panel", kPanel);
    AddPopupCloseButton(viewer, canvas);
    Transform& whole = PopupContent(viewer);
    RectTransform& frame = kit::Rect(whole, "Frame", {0, 50}, kWhole);
    gallery.viewerImage = Picture(frame, "Image", kWhole);
    gallery.viewerNote = kit::Note(whole, {0, -150}, {480, 96});
    // Where the platform hands files to the player, Share stands beside Delete.
    const bool bShare = Application::CanOfferFiles();
    // With Share beside it Delete moves left to -155, opposite Share at 155; alone it stands in
    // the middle.
    PillButton(whole, "ButtonDelete", "ui/button_pill", text::Say(Line::GalleryDelete), {bShare ? -155.f : 0.f, -320},
               keeper.gameObject(), "AskDelete");
    if (bShare)
        PillButton(whole, "ButtonShare", "ui/button_pill", text::Say(Line::GalleryShare), {155, -320}, keeper.gameObject(),
                   "SharePicture");
    gallery.viewer = viewer;

    SceneObject& question = BuildPopup(popUps, "PopUpDeletePicture", text::Say(Line::GalleryDeleteTitle), "ui/popup_panel", {580, 620});
    Transform& asked = PopupContent(question);
    kit::Label(asked, "Question", text::Say(Line::GalleryDeleteQuestion), {0, 110}, {480, 100}, 34, kit::palette::Ink,
               TextAnchor::MiddleCenter, true);
    // Deleting takes two steps: the viewer's button sends AskDelete, which opens this popup, and
    // this button sends ConfirmDelete, which removes the file.
    PillButton(asked, "ButtonConfirm", "boot/button_ok", text::Say(Line::GalleryDelete), {0, -20}, keeper.gameObject(), "ConfirmDelete");
    PillButton(asked, "ButtonKeep", "ui/button_pill", text::Say(Line::GalleryKeep), {0, -140}, keeper.gameObject(), "KeepPicture");
    gallery.deleteQuestion = question;
    return gallery;
}
