/*
 * Keeps each kind of property in its own dictionary, keyed by name, so a colour and a float set
 * under one name are separate entries and neither overwrites the other. Setters add or replace an
 * entry. Getters look up with a fallback, so reading an unset name does not make HasProperty true.
 */
#include "platform/render/Material.h"

#include "platform/render/Texture.h"

namespace platform {

Material::Material(std::string shaderName) : shader_(std::move(shaderName)) {}

// Looks through the six dictionaries in turn, so a name with just a texture offset or scale counts
// too. The view is copied into one string first because the dictionaries are keyed by std::string.
bool Material::HasProperty(std::string_view n) const {
    const std::string k(n);
    return colors_.ContainsKey(k) || floats_.ContainsKey(k) || vectors_.ContainsKey(k) || textures_.ContainsKey(k) ||
           offsets_.ContainsKey(k) || scales_.ContainsKey(k);
}

void Material::SetColor(std::string_view n, Color c) { colors_[std::string(n)] = c; }
Color Material::GetColor(std::string_view n) const { return colors_.GetValueOrDefault(std::string(n), Color::white()); }
void Material::SetFloat(std::string_view n, float v) { floats_[std::string(n)] = v; }
float Material::GetFloat(std::string_view n) const { return floats_.GetValueOrDefault(std::string(n), 0.0f); }
void Material::SetVector(std::string_view n, Vector4 v) { vectors_[std::string(n)] = v; }
Vector4 Material::GetVector(std::string_view n) const { return vectors_.GetValueOrDefault(std::string(n), Vector4{}); }
void Material::SetTexture(std::string_view n, Ref<Texture> t) { textures_[std::string(n)] = std::move(t); }
// The fallback is a null reference, so callers must check the result before using it.
Ref<Texture> Material::GetTexture(std::string_view n) const { return textures_.GetValueOrDefault(std::string(n), nullptr); }
void Material::SetTextureOffset(std::string_view n, Vector2 o) { offsets_[std::string(n)] = o; }
Vector2 Material::GetTextureOffset(std::string_view n) const { return offsets_.GetValueOrDefault(std::string(n), Vector2::zero()); }
void Material::SetTextureScale(std::string_view n, Vector2 s) { scales_[std::string(n)] = s; }
Vector2 Material::GetTextureScale(std::string_view n) const { return scales_.GetValueOrDefault(std::string(n), Vector2::one()); }

}  // namespace platform
