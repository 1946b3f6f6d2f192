#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

class Texture2D;

// How a renderer paints a surface: a tint and textures by property name. The property
// names a material has are fixed when it is made (its shader's, on a real GPU); the main
// texture is the one named "_MainTex".
class Material {
public:
    static constexpr std::string_view kMainTex = "_MainTex";

    explicit Material(std::string name = "Default", std::vector<std::string> textureProperties = {std::string(kMainTex)});
    static std::shared_ptr<Material> Create(std::string name = "Default",
                                            std::vector<std::string> textureProperties = {std::string(kMainTex)});

    std::string name;
    Color color = Color::white();

    bool HasProperty(std::string_view property) const;
    // A property the material does not have is not created: one warning, nothing changes.
    void SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture);
    // nullptr when the property is unset or missing.
    std::shared_ptr<Texture2D> GetTexture(std::string_view property) const;

    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture(kMainTex, std::move(texture)); }
    // The main texture without a reference count, for drawing.
    const Texture2D* mainTexturePtr() const;

private:
    std::vector<std::pair<std::string, std::shared_ptr<Texture2D>>> textures_;
};

}  // namespace engine
