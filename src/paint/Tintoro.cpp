/*
 * Keeps a paintable surface as a byte buffer, stamps a bitmap brush into it where a camera ray
 * hits the object's own collider, and uploads the changed rows to the displayed texture.
 * InitializeEverything or SetDrawingTexture sizes buffer and texture together, and SetBitmapBrush
 * and the mask methods set what a stamp may change. LateUpdate and ImmediateDraw turn a screen
 * position into surface pixels through CastPaintRay and hand the tools a fresh View. The rows the
 * tools report gather in stampedRows_ until the frame's upload sends and clears them.
 */
#include "paint/Tintoro.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshCollider.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/input/Input.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "paint/PixelCoord.h"
#include "paint/Tools/BitmapBrushesTools.h"

namespace Tintoro {
namespace {

using engine::Log;
using engine::Texture2D;
using engine::Vector2;
using engine::Vector3;

constexpr const char* kMaskTexProperty = "_MaskTex";

// Both sides are widened before multiplying, so a large surface does not overflow int. A 2 × 3
// surface takes 24 bytes; a zero or negative side gives 0.
size_t BufferSize(int width, int height) {
    return width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) * 4 : 0;
}

// The texture's bytes with binarised alpha: a pixel with any alpha becomes fully opaque
// with its colour, one without becomes (0, 0, 0, 0). The raw bytes are the integer parts
// of channel × 255, since every byte value survives the trip through a float exactly.
std::vector<uint8_t> ReadBinarised(const Texture2D& texture) {
    const auto raw = texture.GetRawTextureData();
    std::vector<uint8_t> out(raw.begin(), raw.end());
    // Testing i + 3 skips a trailing partial pixel and keeps an empty buffer out of the loop
    // without unsigned underflow.
    for (size_t i = 0; i + 3 < out.size(); i += 4) {
        if (out[i + 3] != 0) out[i + 3] = 255;
        else out[i] = out[i + 1] = out[i + 2] = 0;
    }
    return out;
}

// A float channel as a byte: clamped to 0..1, × 255, rounded to the nearest with ties to
// even (127.5 gives 128, 0.5 gives 0).
uint8_t ChannelToByteEven(float v) {
    // NaN fails the first comparison and becomes 0. The ties-to-even result relies on the default
    // floating-point rounding mode, which nearbyint follows.
    const float clamped = v > 0 ? (v < 1 ? v : 1) : 0;
    return static_cast<uint8_t>(std::nearbyint(clamped * 255.f));
}

// Allocation is the only way making a texture can fail; it is logged, not thrown.
std::shared_ptr<Texture2D> CreateSurfaceTexture(int width, int height) {
    try {
        return Texture2D::Create(width, height);
    } catch (const std::bad_alloc&) {
        Log::Error("Failed to create texture with dimensions: " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
}

}  // namespace

// The renderer keeps ownership of the returned material. The operation name serves only to tell in
// the log which caller failed.
engine::Material* Tintoro::SurfaceMaterial(const char* operation) const {
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (renderer && renderer->material) return renderer->material.get();
    Log::Error(std::string(operation) + ": the canvas object has no MeshRenderer with a material");
    return nullptr;
}

// Runs in a fixed order: mesh, mask checks, size, texture and buffer, then clearing and the copies
// that depend on the buffer. A missing collider or mesh is only logged, while a missing material,
// property, size or texture ends the setup early with the later steps not done.
void Tintoro::InitializeEverything() {
    if (createCanvasMesh) {
        CreateCanvasQuad();
    } else {
        if (!gameObject().GetComponent<engine::MeshCollider>())
            Log::Error("MeshCollider is missing, won't be able to raycast to canvas object");
        auto* filter = gameObject().GetComponent<engine::MeshFilter>();
        if (!filter || !filter->mesh)
            Log::Warning("Mesh or MeshFilter is missing, won't be able to see the canvas object");
    }

    engine::Material* material = SurfaceMaterial("InitializeEverything");
    if (!material) return;

    // Only the last two branches take a size, from the mask or from tex; the first two keep
    // whatever texWidth and texHeight already held.
    if (useMaskImage && !maskTex) {
        Log::Warning("maskImage is not assigned. Setting 'useMaskImage' to false");
        useMaskImage = false;
    } else if (useMaskImage && (material->name.starts_with("CanvasWithAlpha") || material->name.starts_with("CanvasDefault"))) {
        Log::Warning("CanvasWithAlpha and CanvasDefault materials do not support using MaskImage (layer). Disabling 'useMaskImage'");
        Log::Warning("CanvasWithAlpha and CanvasDefault materials do not support using MaskImage (layer). Disabling 'useMaskLayerOnly'");
        useMaskLayerOnly = false;
        useMaskImage = false;
        maskTex = nullptr;
    } else if (useMaskImage) {
        texWidth = maskTex->width();
        texHeight = maskTex->height();
        material->SetTexture(kMaskTexProperty, maskTex);
    } else {
        texWidth = tex ? tex->width() : 0;
        texHeight = tex ? tex->height() : 0;
    }

    if (!material->HasProperty(targetTexture)) {
        Log::Error("Fatal error: Current shader doesn't have a property: '" + targetTexture + "'");
        return;
    }
    if (texWidth < 1 || texHeight < 1) {
        Log::Error("Invalid texture dimensions!");
        return;
    }

    // A texture already on the material becomes the clearing image and dictates the surface size,
    // overriding the one chosen above. Without one, a new texture of the chosen size is attached
    // and ClearImage fills it with clearColor.
    const std::shared_ptr<Texture2D> existing = material->GetTexture(targetTexture);
    if (!existing) {
        auto created = CreateSurfaceTexture(texWidth, texHeight);
        if (!created) return;
        tex = std::move(created);
        material->SetTexture(targetTexture, tex);
        pixels = std::vector<uint8_t>(BufferSize(texWidth, texHeight));
    } else {
        usingClearingImage = true;
        texWidth = existing->width();
        texHeight = existing->height();
        pixels = std::vector<uint8_t>(BufferSize(texWidth, texHeight));
        auto created = CreateSurfaceTexture(texWidth, texHeight);
        if (!created) return;
        tex = std::move(created);
        // Has to come after tex is created, since the picture is loaded through it, and before
        // SetTexture, since afterwards the material would hold the new tex instead of the picture.
        ReadClearingImage();
        material->SetTexture(targetTexture, tex);
    }

    ClearImage();
    tex->filterMode = filterMode;
    tex->wrapMode = engine::WrapMode::Clamp;
    if (useMaskImage) SetDrawingMask(maskTex);
    // Copied after ClearImage, so it holds the cleared surface and not the zeros the buffer was
    // created with.
    if (undoEnabled) undoPixels = pixels;
    // A new lock mask is all zeros, so no pixel is flagged as paintable until CreateAreaLockMask
    // runs a fill.
    if (useLockArea) lockMaskPixels = std::vector<uint8_t>(BufferSize(texWidth, texHeight));
    ReadCurrentCustomBrush();
}

bool Tintoro::SetDrawingTexture(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) {
        Log::Error("SetDrawingTexture: no texture");
        return true;
    }
    texWidth = texture->width();
    texHeight = texture->height();
    tex = Texture2D::Create(texWidth, texHeight);
    // The surface is a separate copy, so painting does not alter the texture that was passed in.
    pixels = ReadBinarised(*texture);
    tex->LoadRawTextureData(pixels);
    tex->Apply();

    engine::Material* material = SurfaceMaterial("SetDrawingTexture");
    if (!material) return true;
    material->SetTexture(targetTexture, tex);
    // In canvas-mesh mode the RawImage takes over the display. The mesh renderer is disabled but
    // not removed, because SurfaceMaterial still finds the material through it.
    if (createCanvasMesh) {
        if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
        if (auto* image = gameObject().GetComponent<engine::RawImage>()) {
            image->texture = tex;
            image->SetEnabled(true);
        }
    }
    if (undoEnabled) undoPixels = pixels;
    return true;
}

bool Tintoro::SetDrawingMask(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) {
        Log::Error("SetDrawingMask: no mask texture");
        return true;
    }
    maskPixels = ReadBinarised(*texture);
    return true;
}

// With no brush set, the bytes and sizes of the previous one stay in place. The bytes are copied,
// so later changes to the brush texture count only after another call.
void Tintoro::ReadCurrentCustomBrush() {
    if (!customBrush) return;
    customBrushWidth = customBrush->width();
    customBrushHeight = customBrush->height();
    const auto raw = customBrush->GetRawTextureData();
    customBrushBytes.assign(raw.begin(), raw.end());
    customBrushWidthHalf = customBrushWidth / 2;
}

void Tintoro::ReadMaskImage() {
    const size_t size = BufferSize(texWidth, texHeight);
    // The check keeps the end of the copied range inside the mask's data. A larger mask passes,
    // and only its first size bytes are taken.
    if (!maskTex || maskTex->GetRawTextureData().size() < size) {
        Log::Error("ReadMaskImage: the mask image is missing or smaller than the surface");
        return;
    }
    const auto raw = maskTex->GetRawTextureData();
    maskPixels.assign(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(size));
}

void Tintoro::ReadClearingImage() {
    engine::Material* material = SurfaceMaterial("ReadClearingImage");
    if (!material || !tex) return;
    const std::shared_ptr<Texture2D> existing = material->GetTexture(targetTexture);
    if (!existing) return;
    clearPixels = std::vector<uint8_t>(BufferSize(texWidth, texHeight));
    tex->LoadRawTextureData(existing->GetRawTextureData());
    tex->Apply();
    const auto raw = tex->GetRawTextureData();
    // Bounded by the shorter buffer, so a picture with a different byte count cannot overrun
    // either one; bytes it does not supply stay 0.
    std::copy_n(raw.begin(), std::min(raw.size(), clearPixels.size()), clearPixels.begin());
}

// Restores the clearing image if one is in use, otherwise fills with clearColor. It loads the
// whole texture itself, so callers need not set textureNeedsUpdate.
void Tintoro::ClearImage() {
    if (usingClearingImage) {
        std::copy_n(clearPixels.begin(), std::min(clearPixels.size(), pixels.size()), pixels.begin());
        if (tex) {
            tex->LoadRawTextureData(clearPixels);
            tex->Apply();
        }
        return;
    }
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        pixels[i] = clearColor.r;
        pixels[i + 1] = clearColor.g;
        pixels[i + 2] = clearColor.b;
        pixels[i + 3] = clearColor.a;
    }
    if (tex && !pixels.empty()) {
        tex->LoadRawTextureData(pixels);
        tex->Apply();
    }
}

void Tintoro::CreateCanvasQuad() {
    auto* rect = gameObject().transformAs<engine::RectTransform>();
    if (!rect) {
        Log::Error("CreateCanvasQuad: the canvas object has no RectTransform");
        return;
    }
    auto* filter = gameObject().GetComponent<engine::MeshFilter>();
    if (!filter) filter = &gameObject().AddComponent<engine::MeshFilter>();
    if (!filter->mesh) filter->mesh = engine::Mesh::Create("CanvasQuad");
    engine::Mesh& mesh = *filter->mesh;
    mesh.Clear();

    // The rectangle's corners in the object's own unrotated, unscaled frame.
    Vector3 corners[4];
    // With the rectangle at the origin, the world corners come out as offsets from its own
    // position. The real position is put back straight after.
    const Vector3 position = rect->position();
    rect->SetPosition({0, 0, 0});
    rect->GetWorldCorners(corners);
    rect->SetPosition(position);
    // The negated z angle turns the corners back to the unrotated frame. For a rectangle turned by
    // 90 degrees, the world offset (0, 5) becomes (5, 0).
    const float angle = -rect->localEulerAngles().z * engine::Deg2Rad;
    const float cs = std::cos(angle), sn = std::sin(angle);
    Vector3 scale = engine::Vector3::one();
    // Multiplies the scales of the whole parent chain, because world corners include all of them.
    // An own scale of 0.5 under a parent of 2 gives 1, so nothing is divided out.
    for (const engine::Transform* t = rect; t; t = t->parent()) scale = engine::Vector3::Scale(scale, t->localScale);
    // An axis with zero scale keeps its coordinate, which avoids infinities in the mesh.
    auto divide = [](float v, float s) { return s != 0 ? v / s : v; };
    for (Vector3& c : corners) {
        const Vector3 turned{c.x * cs - c.y * sn, c.x * sn + c.y * cs, c.z};
        c = {divide(turned.x, scale.x), divide(turned.y, scale.y), divide(turned.z, scale.z)};
    }

    mesh.vertices.assign(std::begin(corners), std::end(corners));
    // The coordinates must span 0..1 in corner order, because CastPaintRay multiplies the one it
    // hits by the surface size to find the pixel. The two triangles share the diagonal from corner
    // 0 to corner 2.
    mesh.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();

    auto* collider = gameObject().GetComponent<engine::MeshCollider>();
    if (!collider) collider = &gameObject().AddComponent<engine::MeshCollider>();
    // Collider and filter share one mesh, so the paint ray meets the same quad that is drawn. It
    // is assigned once the vertices and triangles are complete.
    collider->sharedMesh = filter->mesh;
}

bool Tintoro::SetBitmapBrush(const std::shared_ptr<Texture2D>& brushTexture, BrushProperties brushType,
                             bool isAditiveBrush, bool brushCanDrawOnBlack, engine::Color brushColor,
                             bool usesLockMasks, bool useBrushAlpha, const std::shared_ptr<Texture2D>& /*brushPattern*/) {
    customBrush = brushTexture;
    ReadCurrentCustomBrush();
    brushMode = brushType;
    useAdditiveColors = isAditiveBrush;
    canDrawOnBlack = brushCanDrawOnBlack;
    paintColor = {ChannelToByteEven(brushColor.r), ChannelToByteEven(brushColor.g), ChannelToByteEven(brushColor.b),
                  ChannelToByteEven(brushColor.a)};
    // One argument drives three switches. When true, stamps respect the lock mask and
    // CreateAreaLockMask picks the fill that compares the mask buffer within paintThreshold.
    useLockArea = usesLockMasks;
    useMaskLayerOnly = usesLockMasks;
    useThreshold = usesLockMasks;
    useCustomBrushAlpha = useBrushAlpha;
    isLinePaint = false;
    return true;
}

// The mask goes in with its alpha as it is, unlike in SetDrawingMask. If reading fails, maskPixels
// keeps its former content.
void Tintoro::SetMaskTextureMode() {
    useMaskImage = true;
    useLockArea = true;
    ReadMaskImage();
    if (engine::Material* material = SurfaceMaterial("SetMaskTextureMode")) material->SetTexture(kMaskTexProperty, maskTex);
}

// Built anew for each tool call, so changes to the brush, flags or buffers take effect at once. It
// holds the address of lockMaskPixels, so a view must not be kept beyond this object's lifetime.
Tools::PaintView Tintoro::View() {
    Tools::PaintView view;
    view.pixels = pixels;
    view.width = texWidth;
    view.height = texHeight;
    view.lockMask = &lockMaskPixels;
    view.paintMask = maskPixels;
    view.brush = {customBrushBytes, customBrushWidth, customBrushHeight};
    view.rules.mode = brushMode;
    view.rules.additive = useAdditiveColors;
    view.rules.useBrushAlpha = useCustomBrushAlpha;
    view.rules.canDrawOnBlack = canDrawOnBlack;
    view.rules.useLockArea = useLockArea;
    view.rules.alphaStrength = brushAlphaStrength;
    view.rules.paintColor = paintColor;
    view.rules.clearColor = clearColor;
    view.rules.threshold = paintThreshold;
    view.rules.brushSize = brushSize;
    return view;
}

void Tintoro::CreateAreaLockMask(int x, int y) {
    using Tools::FloodFillTools;
    const Tools::PaintView view = View();
    if (useThreshold) {
        if (useMaskLayerOnly) FloodFillTools::LockAreaFillWithThresholdMaskOnly(x, y, view, lockFillQueues_);
        else FloodFillTools::LockMaskFillWithThreshold(x, y, view, lockFillQueues_);
    } else {
        if (useMaskLayerOnly) FloodFillTools::LockAreaFillMaskOnly(x, y, view, lockFillQueues_);
        else FloodFillTools::LockAreaFill(x, y, view, lockFillQueues_);
    }
}

bool Tintoro::CompareThreshold(uint8_t a, uint8_t b) const {
    // Subtracting the smaller from the larger keeps the difference positive. With the default
    // threshold of 128, the bytes 10 and 138 match, while 10 and 139 do not.
    return (a > b ? a - b : b - a) <= paintThreshold;
}

Tintoro::RayResult Tintoro::CastPaintRay(Vector2 screenPoint, Vector2& surfacePos) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return RayResult::Miss;
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    if (!engine::Physics::Raycast(ray, hit, std::numeric_limits<float>::infinity(), paintLayerMask))
        return RayResult::Miss;
    const auto* own = gameObject().GetComponent<engine::MeshCollider>();
    // Hitting something else is reported apart from a miss, so ImmediateDraw can log it. An object
    // without its own MeshCollider cannot be painted.
    if (!own || hit.collider.Get() != own) return RayResult::OtherCollider;
    // A texture coordinate of (0.5, 0.25) on a 1024 × 512 surface gives pixel (512, 128).
    surfacePos = {hit.textureCoord.x * static_cast<float>(texWidth), hit.textureCoord.y * static_cast<float>(texHeight)};
    return RayResult::Surface;
}

// Works with drawEnabled off, since LateUpdate uploads stamped rows either way. It selects no lock
// area itself, so with useLockArea on, CreateAreaLockMask has to have run for the area to be
// painted.
void Tintoro::ImmediateDraw(const engine::Transform& source) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    Vector2 surfacePos;
    switch (CastPaintRay(camera->WorldToScreenPoint(source.position()), surfacePos)) {
        case RayResult::Miss: return;
        case RayResult::OtherCollider: Log::Info("HIT SOME OTHER COLLIDER"); return;
        case RayResult::Surface: break;
    }
    switch (drawMode) {
        case DrawMode::CustomBrush:
            stampedRows_.Add(Tools::BitmapBrushesTools::DrawCustomBrush2(PixelCoord(surfacePos.x), PixelCoord(surfacePos.y), View()));
            break;
        case DrawMode::Default:
        case DrawMode::FloodFill:
        case DrawMode::Pattern:
            // Vector, flood-fill and pattern tools are not part of this build; the surface
            // still goes up with the frame's upload.
            textureNeedsUpdate = true;
            break;
        default:
            Log::Warning("Ruvo: Unknown drawing mode:" + std::to_string(static_cast<int32_t>(drawMode)));
            textureNeedsUpdate = true;
            break;
    }
}

void Tintoro::UpdateTexture() {
    if (!textureNeedsUpdate) {
        UploadStampedRows();
        return;
    }
    textureNeedsUpdate = false;
    // The full upload below includes these rows, so they are dropped instead of being sent again
    // next time.
    stampedRows_ = {};
    if (tex) tex->LoadRawTextureData(pixels);
}

void Tintoro::UploadStampedRows() {
    const engine::RowSpan rows = stampedRows_.Within(texHeight);
    // Cleared before the checks, so rows that cannot be uploaded are discarded and not carried
    // into a later frame.
    stampedRows_ = {};
    const size_t rowBytes = static_cast<size_t>(texWidth) * 4;
    // Row offsets are computed from texWidth, so the texture must have that width and the buffer
    // must reach the last row. For width 100, rows 2 up to but not including 5 start at byte 800
    // and take 1200 bytes.
    if (rows.empty() || !tex || tex->width() != texWidth || pixels.size() < rows.end * rowBytes) return;
    tex->LoadRawTextureRows(rows.first, std::span(pixels).subspan(rows.first * rowBytes,
                                                                 static_cast<size_t>(rows.end - rows.first) * rowBytes));
}

void Tintoro::LateUpdate() {
    if (!drawEnabled) {
        UploadStampedRows();  // the machine's dabs show even while the loop is off
        return;
    }
    // The multi-touch and line-brush loops are not part of this build; the game has both
    // switches off.
    if (!multitouchEnabled && !isLinePaint) SinglePointerPaint();
    UpdateTexture();
}

// Fails only in alternative-ray mode, when there is no main camera or no ray source.
bool Tintoro::PaintScreenPoint(Vector2& screenPoint) const {
    if (!useAlternativeRay) {
        screenPoint = engine::Input::mousePosition();
        return true;
    }
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !raySource) return false;
    screenPoint = camera->WorldToScreenPoint(raySource->position());
    return true;
}

// The mouse button decides when to paint even in alternative-ray mode; only the position then
// comes from raySource. The order is lock area, stamp, then the line that closes a gap to the
// previous point.
void Tintoro::SinglePointerPaint() {
    using engine::Input;
    if (Input::touchCount() > 1) return;
    Vector2 screenPoint;
    if (!PaintScreenPoint(screenPoint)) return;
    const bool pressed = Input::GetMouseButtonDown(0);
    Vector2 surfacePos;

    // Each new stroke selects the lock area under its first point.
    if (pressed && useLockArea) {
        // A press that misses the surface leaves the existing lock mask untouched and paints
        // nothing in this frame.
        if (CastPaintRay(screenPoint, surfacePos) != RayResult::Surface) return;
        Input::multiTouchEnabled = false;
        // The mask has to be rebuilt before the stamp below, which would otherwise be limited to
        // the previous stroke's area.
        CreateAreaLockMask(PixelCoord(surfacePos.x), PixelCoord(surfacePos.y));
    }

    if (Input::GetMouseButton(0)) {
        if (CastPaintRay(screenPoint, surfacePos) != RayResult::Surface) {
            wentOutside = true;
            return;
        }
        pixelUVOld = pixelUV;
        pixelUV = surfacePos;
        // Coming back onto the surface makes both points equal, so no connecting line is drawn
        // from where the pointer left to where it returned.
        if (wentOutside) {
            wentOutside = false;
            pixelUVOld = pixelUV;
        }
        if (drawMode == DrawMode::CustomBrush) {
            const Vector2 d = pixelUV - pixelUVOld;
            // Blended brushes build up while the pointer stands still; copying ones would
            // only repeat themselves.
            const bool standing = d.x * d.x + d.y * d.y < 9.99999944e-11f;
            if (useAdditiveColors || !standing) {
                stampedRows_.Add(Tools::BitmapBrushesTools::DrawCustomBrush2(PixelCoord(pixelUV.x), PixelCoord(pixelUV.y), View()));
            }
        }
    }

    // A new stroke never joins the end of the previous one.
    if (pressed) {
        if (CastPaintRay(screenPoint, surfacePos) != RayResult::Surface) return;
        pixelUVOld = pixelUV;
    }

    // With the default brushSize of 24, a step of 30 pixels is joined and one of 20 is not. After
    // a press or a return to the surface the distance is 0, so nothing is joined.
    if (connectBrushStokes && Vector2::Distance(pixelUVOld, pixelUV) > static_cast<float>(brushSize)) {
        if (drawMode == DrawMode::CustomBrush && Input::touchCount() == 1 &&
            Input::GetTouch(0).phase != engine::TouchPhase::Ended)
            stampedRows_.Add(Tools::BitmapBrushesTools::DrawLineWithBrush(pixelUVOld, pixelUV, View()));
        // Moved up whether or not a line was drawn. Once the pointer is released pixelUV stops
        // changing, so the same gap would otherwise pass the test again every frame.
        pixelUVOld = pixelUV;
    }
}

}  // namespace Tintoro
