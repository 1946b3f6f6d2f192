#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Physics.h"
#include "engine/gfx/RaycastHit.h"
#include "engine/gfx/Texture2D.h"
#include "paint/Enums.h"
#include "paint/Tools/FloodFillTools.h"
#include "paint/Tools/PaintView.h"

namespace engine {
class Material;
}

namespace Tintoro {

// The painting engine: one texture turned into a paintable surface. The surface's pixels
// live in the byte buffer `pixels` (RGBA, row 0 at the bottom, pixel (x, y) at byte
// (y × texWidth + x) × 4); bitmap brushes are stamped into it inside the lock mask and
// the whole buffer is uploaded to `tex` when it changed. Every buffer holds 4 bytes per
// pixel in that layout. Positions on the surface are in pixels from the bottom-left.
//
// The object carrying it also carries a MeshRenderer whose material has the texture
// properties named by `targetTexture` and "_MaskTex", a MeshFilter and MeshCollider (the
// paint ray's target; built by CreateCanvasQuad in canvas-mesh mode), a RectTransform and
// a RawImage that shows the surface in canvas-mesh mode.
//
// Multi-touch and line-brush painting, vector, pattern and flood-fill painting tools, and
// undo are not part of this build: the game never reaches them.
class Tintoro : public engine::Behaviour {
public:
    // --- Editor-set values and run-time state ---
    bool drawEnabled = false;  // per-frame painting on
    BrushProperties brushMode = BrushProperties::Default;
    int paintLayerMask = engine::Physics::kDefaultRaycastLayers;  // layers the paint ray may hit
    bool createCanvasMesh = false;
    bool connectBrushStokes = true;  // join far-apart stamps with a brush line
    engine::Color32 paintColor{255, 0, 0, 255};
    int brushSize = 24;  // pixels: gap that a brush line fills, twice its stamp spacing
    bool useAdditiveColors = true;
    float brushAlphaStrength = 0.5f;  // blend factor × paint alpha when the brush alpha is not used
    DrawMode drawMode = DrawMode::CustomBrush;
    bool useLockArea = false;        // stamps change only pixels flagged in the lock mask
    bool useMaskLayerOnly = false;   // lock-area fills compare the mask buffer
    bool useThreshold = false;       // lock-area fills compare within paintThreshold
    uint8_t paintThreshold = 128;
    std::vector<uint8_t> lockMaskPixels;  // first byte of each slot: 1 = paintable
    bool canDrawOnBlack = true;
    std::string targetTexture = "_MainTex";
    engine::FilterMode filterMode = engine::FilterMode::Bilinear;
    engine::Color32 clearColor{255, 255, 255, 255};
    bool useMaskImage = false;
    std::shared_ptr<engine::Texture2D> maskTex;
    std::shared_ptr<engine::Texture2D> customBrush;
    bool useCustomBrushAlpha = true;
    std::vector<uint8_t> customBrushBytes;
    int customBrushWidth = 0;
    int customBrushHeight = 0;
    int customBrushWidthHalf = 0;
    std::vector<uint8_t> undoPixels;
    bool undoEnabled = false;  // keeps a copy of the surface in undoPixels; no undo steps
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> maskPixels;
    std::vector<uint8_t> clearPixels;
    std::shared_ptr<engine::Texture2D> tex;  // the displayed surface
    int texWidth = 0;
    int texHeight = 0;
    engine::RaycastHit hit;    // result of the last paint ray
    bool wentOutside = false;  // the held pointer's ray left the surface
    bool usingClearingImage = false;
    engine::Vector2 pixelUV;     // latest stamp centre of the per-frame loop, pixels
    engine::Vector2 pixelUVOld;  // the one before
    bool textureNeedsUpdate = false;
    engine::Ref<engine::Transform> raySource;  // painted at instead of the pointer when useAlternativeRay
    bool useAlternativeRay = false;
    bool multitouchEnabled = false;
    bool isLinePaint = false;

    // --- Surface, brush and mask ---
    // Prepares the surface from the editor-set state; every failure is one log line.
    void InitializeEverything();
    // Makes `texture` the surface: a new `tex` and `pixels` of its size, read with
    // binarised alpha. Always true.
    bool SetDrawingTexture(const std::shared_ptr<engine::Texture2D>& texture);
    // Reads `texture` into `maskPixels` with binarised alpha, at its own size. Always true.
    bool SetDrawingMask(const std::shared_ptr<engine::Texture2D>& texture);
    void ReadCurrentCustomBrush();
    // `maskTex` into `maskPixels` as it is, surface-sized.
    void ReadMaskImage();
    void ReadClearingImage();
    void ClearImage();
    // Rebuilds the object's mesh as one quad over its on-screen rectangle, with a collider.
    void CreateCanvasQuad();

    // --- Brush and lock area ---
    // `brushPattern` is accepted for the call's shape; pattern brushes are not built.
    bool SetBitmapBrush(const std::shared_ptr<engine::Texture2D>& brushTexture, BrushProperties brushType,
                        bool isAditiveBrush, bool brushCanDrawOnBlack, engine::Color brushColor, bool usesLockMasks,
                        bool useBrushAlpha, const std::shared_ptr<engine::Texture2D>& brushPattern = nullptr);
    void SetMaskTextureMode();
    // Rebuilds the lock mask from seed pixel (x, y) with the fill the flags choose.
    void CreateAreaLockMask(int x, int y);
    // The larger byte minus the smaller is at most paintThreshold.
    bool CompareThreshold(uint8_t a, uint8_t b) const;

    // --- Painting and upload ---
    // One stamp where the ray through `source`'s screen position hits the surface; the
    // stamped rows go up with the frame's upload.
    void ImmediateDraw(const engine::Transform& source);
    // Uploads `pixels` to `tex`: all of it if textureNeedsUpdate, otherwise the rows
    // stamps changed since the last upload.
    void UpdateTexture();

    // Per-frame painting while drawEnabled, then the frame's one upload. It runs late in
    // the frame, once every behaviour has moved the ray source, so that the ink lands
    // under the needle drawn in this frame and is on screen in it.
    void LateUpdate() override;

private:
    enum class RayResult { Miss, OtherCollider, Surface };

    // The main camera's ray through `screenPoint` against paintLayerMask; on the surface,
    // `surfacePos` is the hit in surface pixels. Stores the hit in `hit`.
    RayResult CastPaintRay(engine::Vector2 screenPoint, engine::Vector2& surfacePos);
    // The surface, masks, brush and rules as the paint tools take them.
    Tools::PaintView View();
    // The screen point the per-frame loop paints at.
    bool PaintScreenPoint(engine::Vector2& screenPoint) const;
    void SinglePointerPaint();
    // The surface material, or nullptr (logged) when the object has none.
    engine::Material* SurfaceMaterial(const char* operation) const;

    void UploadStampedRows();

    Tools::LockFillQueues lockFillQueues_;
    engine::RowSpan stampedRows_;  // surface rows the brush changed since the last upload
};

}  // namespace Tintoro
