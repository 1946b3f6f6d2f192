#pragma once
#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class RawImage;
class Texture2D;
class Transform;
}  // namespace engine
namespace Tintoro {
class Tintoro;
}
class SalonController;
class TattooMachine;

// Taking a coloured tattoo off again, on the salon's main camera beside the controller:
// the erase button's press, the merge of the design into the paint surface under the
// cover, the laser with its erased test, and the erase button's second face at the end.
// The controller calls its steps as the phases come; it reports only the erased test's
// success, and the controller moves the phase.
class TattooRemoval : public engine::Behaviour {
public:
    static constexpr int kInkPixelsErased = 150;  // fewer left than this: the tattoo is gone
    static constexpr uint8_t kInkRed = 15;        // a pixel whose red is above this still carries ink
    static constexpr float kErasedTestSeconds = 0.5f;

    engine::Ref<SalonController> controller;
    engine::Ref<Tintoro::Tintoro> paintEngine;
    engine::Ref<TattooMachine> tattooMachine;
    engine::Ref<engine::RawImage> stencil;
    engine::Ref<engine::Animator> InkHolderAnim;
    engine::Ref<engine::Animator> ButtonsHolderAnim2;  // the tool bar
    engine::Ref<engine::Transform> ButtonEraseTattoo;  // children 0 and 1: its two faces
    std::shared_ptr<engine::Texture2D> eraserBrush;

    TattooRemoval();

    // The erase button: the first press starts the removal (true), a later one reloads
    // the salon for a fresh tattoo at the same place.
    bool ButtonEraseTattooClicked();
    bool started() const { return bEraseTattoo_; }
    // The fluid cotton is done: the laser comes, erasing around the seed point (tX, tY).
    void ShowLaser(int tX, int tY);
    // The erased test while the laser is held: at once, then every kErasedTestSeconds.
    void StartErasedTest();
    void StopErasedTest();
    void TestErasedTattoo();
    // The cloth is done: the erase button shows its second face.
    void TattooRemoved();

    // Pixels of an RGBA surface still carrying ink: red above 15, the first pixel skipped.
    static int InkPixelsLeft(std::span<const uint8_t> pixels);

private:
    void SetEraser(int tX, int tY);
    void ShowEraseFace(int face);
    engine::Routine ShowEraseTattoo();
    engine::Routine WTattooRemoved();

    bool bEraseTattoo_ = false;
};
