// PropertyBlock: named material parameters. A material keeps its own in one; a renderer's block overrides
// the shared material's values for that renderer only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "util/vec.h"

namespace sledrun {

class Texture;

// Four floats for vector parameters ("_Plane" = normal x, y, z and offset).
struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  friend constexpr bool operator==(Vec4, Vec4) = default;
};

class PropertyBlock {
 public:
  void SetColor(std::string_view name, Rgba value);
  void SetFloat(std::string_view name, float value);
  void SetVector(std::string_view name, Vec4 value);
  void SetTexture(std::string_view name, std::shared_ptr<Texture> value);

  // Absent values read as the neutral ones: white, 0, the zero vector, no texture.
  Rgba GetColor(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  Vec4 GetVector(std::string_view name) const;
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;

  // Null when the block does not hold the parameter.
  const Rgba* FindColor(std::string_view name) const;
  const float* FindFloat(std::string_view name) const;
  const Vec4* FindVector(std::string_view name) const;
  const std::shared_ptr<Texture>* FindTexture(std::string_view name) const;

  bool HasProperty(std::string_view name) const;
  bool isEmpty() const;
  void Clear();

 private:
  template <class T>
  struct Entry {
    std::string name;
    T value;
  };
  // A handful of parameters per material: a flat list beats a map.
  std::vector<Entry<Rgba>> colors_;
  std::vector<Entry<float>> floats_;
  std::vector<Entry<Vec4>> vectors_;
  std::vector<Entry<std::shared_ptr<Texture>>> textures_;
};

}  // namespace sledrun
