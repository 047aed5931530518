// What the objects of a scene take from the scene that owns them: the device
// they draw with and the settings of the camera projection.
#pragma once

class IDirect3DDevice8;

class SceneContext {
 public:
  // The scene's device; null before the scene is bound to one.
  virtual IDirect3DDevice8* Device() const = 0;
  virtual float NearPlane() const = 0;
  virtual float FarPlane() const = 0;
  // Height over width of the projection.
  virtual float Aspect() const = 0;

 protected:
  ~SceneContext() = default;
};
