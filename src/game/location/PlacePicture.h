#pragma once
#include <array>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/RunState.h"

namespace engine {
class Sprite;
}

// The picture of a place as the salon shows it: the room, the customer's tinted skin and
// their clothes, cut at full size around the place's stencil spot, so that a tattoo laid
// at the picture's centre sits exactly where it was made. A picture has its size at once
// and is composed the first time it is drawn or read, where pictures are made (a window's
// worker, off the frame; in the page a band of rows a frame, once its layers came from the
// page's decoder): a scene of four pictures decodes none of their twelve full-screen
// layers in its own frames. It is shared while a scene holds it and goes with the last.
class PlacePicture {
public:
    // Size of a picture in canvas units (the salon's screen is 720 × 1280 of them).
    static constexpr engine::Vector2 kSize{528, 600};

    // `place` is 1..4.
    static std::shared_ptr<engine::Sprite> Of(int customer, int place);

private:
    static std::shared_ptr<engine::Sprite> Compose(int customer, int place);
    static inline std::array<std::weak_ptr<engine::Sprite>, 16> made_{};
    static void ResetRunState() { made_ = {}; }
    static inline const engine::RunState runState{&ResetRunState};
};
