/*
 * Stores a material's textures as a short list of name and texture pairs, searched linearly by
 * every accessor. The constructor alone adds entries; the setter only fills those that exist, so
 * the set of names stays fixed.
 */
#include "engine/gfx/Material.h"

#include "engine/core/Log.h"
#include "engine/gfx/Texture2D.h"

namespace engine {

Material::Material(std::string name_, std::vector<std::string> textureProperties) : name(std::move(name_)) {
    // Each name starts with a null texture. If a name is given twice, the lookups reach only the
    // first entry.
    for (auto& p : textureProperties) textures_.emplace_back(std::move(p), nullptr);
}

std::shared_ptr<Material> Material::Create(std::string name, std::vector<std::string> textureProperties) {
    return std::make_shared<Material>(std::move(name), std::move(textureProperties));
}

// True for a declared property even while its texture is null, which GetTexture alone cannot tell
// apart from a missing one.
bool Material::HasProperty(std::string_view property) const {
    for (auto& [key, tex] : textures_)
        if (key == property) return true;
    return false;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture) {
    for (auto& [key, tex] : textures_)
        if (key == property) {
            // Passing null clears the property but keeps its name.
            tex = std::move(texture);
            return;
        }
    Log::Warning("Material '" + name + "' doesn't have a texture property '" + std::string(property) + "'");
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view property) const {
    for (auto& [key, tex] : textures_)
        if (key == property) return tex;
    return nullptr;
}

// The pointer is borrowed: it stays valid only while the material or another owner holds the
// texture.
const Texture2D* Material::mainTexturePtr() const {
    for (auto& [key, tex] : textures_)
        if (key == kMainTex) return tex.get();
    return nullptr;
}

}  // namespace engine
