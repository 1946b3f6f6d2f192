#pragma once
#include <cstdint>

namespace Tintoro {

// Which tool a paint event runs.
enum class DrawMode : int32_t { Default = 0, CustomBrush = 1, FloodFill = 2, Pattern = 3 };

// What a stamp writes into the surface.
enum class BrushProperties : int32_t { Clear = 0, Default = 1, Simple = 2, Pattern = 3 };

// Shape of the vector brushes.
enum class VectorBrush : int32_t { Circle = 0, Rectangular = 1 };

}  // namespace Tintoro
