/*
 * Lists the PNG files of the pictures folder, decodes one page of them onto the thumbnails, and
 * lets a picture be viewed whole, shared or deleted. The list files_ is the shared state: page_
 * picks the stretch of it that ShowPage reads into pictures_, and shown_ is the index that
 * ShowPicture sets for sharing and deleting. A change of list or page is followed by ShowPage,
 * which also corrects both. Popups open and close by messages to the menu manager.
 */
#include "game/gallery/Gallery.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/kit/PlayerText.h"
#include "game/kit/ShortNote.h"
#include "game/kit/TexturePng.h"
#include "game/location/PictureSaver.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Far larger than a saved picture; anything bigger is not one.
constexpr std::uintmax_t kMostPictureBytes = 16u << 20;

// Gives null for a file that is missing, too large, cut short or not decodable. The size is
// checked before the buffer is allocated, so a huge file costs no memory.
std::shared_ptr<Texture2D> LoadPicture(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > kMostPictureBytes) return nullptr;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return nullptr;
    const bool bRead = std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size();
    std::fclose(in);
    std::string why;
    return bRead ? TexturePng::Decode(bytes, why) : nullptr;
}

}  // namespace

// The scene's buttons reach these methods by name, so a name changed here must change in the scene
// builder too.
Gallery::Gallery() {
    Answer("OpenGallery", &Gallery::OpenGallery);
    Answer("PreviousPage", &Gallery::PreviousPage);
    Answer("NextPage", &Gallery::NextPage);
    Answer("ShowPicture", &Gallery::ShowPicture);
    Answer("SharePicture", &Gallery::SharePicture);
    Answer("AskDelete", &Gallery::AskDelete);
    Answer("ConfirmDelete", &Gallery::ConfirmDelete);
    Answer("KeepPicture", &Gallery::KeepPicture);
}

std::vector<fs::path> Gallery::SavedPictures() {
    std::vector<std::pair<fs::file_time_type, fs::path>> found;
    const std::string folder = PictureSaver::PicturesFolder();
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return {};
    // The increment sets ec anew, so a file that fails its own checks doesn't end the listing; a
    // failure to advance does, and what was found until then is kept.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        if (file.extension() != ".png" || !fs::is_regular_file(file, ec)) continue;
        found.emplace_back(fs::last_write_time(file, ec), file);
    }
    // Newest first; pictures of the same moment by name, the later name first.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second.filename() > b.second.filename();
    });
    std::vector<fs::path> files;
    for (auto& [time, file] : found) files.push_back(std::move(file));
    return files;
}

void Gallery::Open(SceneObject* which) {
    if (menuManager && which) SendMessage(*menuManager, "ShowPopUpMenu", Ref<SceneObject>(which));
}

void Gallery::Close(SceneObject* which) {
    // A popup that isn't up gets no message, so closing it twice does nothing.
    if (menuManager && which && which->activeSelf()) SendMessage(*menuManager, "ClosePopUpMenu", Ref<SceneObject>(which));
}

void Gallery::OpenGallery() {
    files_ = SavedPictures();
    page_ = 0;
    ShowPage();
    Open(popup.Get());
}

void Gallery::PreviousPage() {
    if (page_ == 0) return;
    --page_;
    ShowPage();
}

void Gallery::NextPage() {
    if (page_ + 1 >= PageCount()) return;
    ++page_;
    ShowPage();
}

int Gallery::PageCount() const {
    // Rounds up: 9 files give 17 / 9 = 1 page, 10 give 18 / 9 = 2. An empty list still counts as
    // one page, so the last page's index never falls below 0.
    return std::max(1, static_cast<int>((files_.size() + kThumbnails - 1) / kThumbnails));
}

void Gallery::ShowPage() {
    pictures_.clear();
    // A delete can take the last page away: on page index 1 with 9 files left there is one page,
    // and page_ becomes 0.
    page_ = std::min(page_, PageCount() - 1);
    // k advances only past a picture that loaded; an erase moves the next file into slot k. So
    // pictures_[i] stays the picture of files_[page_ * 9 + i], which ShowPicture relies on.
    for (size_t k = static_cast<size_t>(page_) * kThumbnails; pictures_.size() < kThumbnails && k < files_.size();) {
        if (auto picture = LoadPicture(files_[k])) {
            pictures_.push_back(std::move(picture));
            ++k;
        } else {
            files_.erase(files_.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    // The last page may have held nothing but files that are no pictures.
    if (pictures_.empty() && page_ > 0) {
        // page_ falls with each call, so this ends at page 0 at the latest.
        --page_;
        ShowPage();
        return;
    }
    for (int k = 0; k < kThumbnails; ++k) {
        RawImage* thumbnail = thumbnails[static_cast<size_t>(k)].Get();
        if (!thumbnail) continue;
        const bool bShown = k < static_cast<int>(pictures_.size());
        // The image sits on its button: the button goes with it.
        if (Transform* button = thumbnail->transform().parent()) button->gameObject().SetActive(bShown);
        if (bShown) thumbnail->texture = pictures_[static_cast<size_t>(k)];
    }
    if (emptyNote) emptyNote->SetActive(pictures_.empty());
    // Counted after loading, because files dropped above may have cost a page.
    const int pages = PageCount();
    if (pager) pager->SetActive(pages > 1);
    if (previousPage) previousPage->SetActive(page_ > 0);
    if (nextPage) nextPage->SetActive(page_ + 1 < pages);
    if (pageNumber) {
        char number[32];
        std::snprintf(number, sizeof number, text::Say(text::Line::GalleryPage), page_ + 1, pages);
        pageNumber->text = number;
    }
}

void Gallery::ShowPicture(int index) {
    if (index < 0 || index >= static_cast<int>(pictures_.size())) return;
    // Thumbnail 4 on page index 2 gives 2 * 9 + 4 = 22.
    shown_ = page_ * kThumbnails + index;
    if (viewerImage) viewerImage->texture = pictures_[static_cast<size_t>(index)];
    if (viewerNote) viewerNote->Hide();
    Open(viewer.Get());
}

void Gallery::SharePicture() {
    if (shown_ < 0 || shown_ >= static_cast<int>(files_.size())) return;
    if (!PictureSaver::OfferToPlayer(files_[static_cast<size_t>(shown_)].string()) && viewerNote)
        viewerNote->Show(text::Say(text::Line::GalleryNotShared));
}

void Gallery::AskDelete() {
    if (shown_ >= 0) Open(deleteQuestion.Get());
}

void Gallery::KeepPicture() { Close(deleteQuestion.Get()); }

void Gallery::ConfirmDelete() {
    Close(deleteQuestion.Get());
    Close(viewer.Get());
    if (shown_ < 0 || shown_ >= static_cast<int>(files_.size())) return;
    std::error_code ec;
    // A file already gone makes remove return false with no error set, so the warning then carries
    // no reason.
    if (fs::remove(files_[static_cast<size_t>(shown_)], ec))
        Log::Info("Picture deleted: " + files_[static_cast<size_t>(shown_)].string());
    else
        Log::Warning("Couldn't delete the picture " + files_[static_cast<size_t>(shown_)].string() +
                     (ec ? ": " + ec.message() : ""));
    // With -1 here, AskDelete and a repeated ConfirmDelete do nothing until another picture is
    // shown.
    shown_ = -1;
    // Listed afresh and shown on the same page, where the later pictures move up one.
    files_ = SavedPictures();
    ShowPage();
}
