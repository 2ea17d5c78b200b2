#pragma once
// Materials: a shader name and properties by name ("_Color", "_MainTex" offset and scale,
// floats, vectors). Reading a property never set gives the default (white colour, 0, zero
// vector, zero offset, unit scale) and HasProperty tells whether it was set.

#include <string>
#include <string_view>

#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vectors.h"

namespace platform {

class Texture;

class Material {
public:
    explicit Material(std::string shaderName = "Sprites/Default");
    Material(const Material& other) = default;  // a new instance with the same values
    Material& operator=(const Material&) = default;

    std::string name;
    const std::string& shader() const noexcept { return shader_; }
    void set_shader(std::string s) { shader_ = std::move(s); }

    Color color() const { return GetColor("_Color"); }
    void set_color(Color c) { SetColor("_Color", c); }

    bool HasProperty(std::string_view property) const;
    void SetColor(std::string_view property, Color c);
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float v);
    float GetFloat(std::string_view property) const;
    void SetInt(std::string_view property, int32_t v) { SetFloat(property, static_cast<float>(v)); }
    int32_t GetInt(std::string_view property) const { return static_cast<int32_t>(GetFloat(property)); }
    void SetVector(std::string_view property, Vector4 v);
    Vector4 GetVector(std::string_view property) const;
    void SetTexture(std::string_view property, Ref<Texture> t);
    Ref<Texture> GetTexture(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vector2 scale);
    Vector2 GetTextureScale(std::string_view property) const;
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void set_mainTextureOffset(Vector2 v) { SetTextureOffset("_MainTex", v); }

private:
    std::string shader_;
    Dictionary<std::string, Color> colors_;
    Dictionary<std::string, float> floats_;
    Dictionary<std::string, Vector4> vectors_;
    Dictionary<std::string, Ref<Texture>> textures_;
    Dictionary<std::string, Vector2> offsets_;
    Dictionary<std::string, Vector2> scales_;
};

}  // namespace platform
