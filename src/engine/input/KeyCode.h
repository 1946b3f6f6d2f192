#pragma once

namespace engine {

// The keys the game reads. The platform's back key (Android) arrives as Escape.
enum class KeyCode { Escape };

}  // namespace engine
