// Reference counting shared by every device object, and a small owning handle
// so code above the platform layer can hold device objects with RAII.
#pragma once

#include <utility>

#include "platform/d3d/D3DTypes.h"

// An object lives while its count is above zero; Release() of the last
// reference deletes it. Counts start at one for the creator.
class Unknown {
 public:
  Unknown() = default;
  Unknown(const Unknown&) = delete;
  Unknown& operator=(const Unknown&) = delete;

  DWORD AddRef() { return ++references_; }
  DWORD Release() {
    const DWORD left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~Unknown() = default;

 private:
  DWORD references_ = 1;
};

// Owns one reference; releases it when destroyed or reset.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  explicit ComPtr(T* adopted) : object_(adopted) {}
  ComPtr(const ComPtr& other) : object_(other.object_) {
    if (object_) object_->AddRef();
  }
  ComPtr(ComPtr&& other) noexcept
      : object_(std::exchange(other.object_, nullptr)) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~ComPtr() { reset(); }

  void reset(T* adopted = nullptr) {
    if (object_) object_->Release();
    object_ = adopted;
  }
  // For out-parameters of Create* calls: releases what is held first.
  T** out() {
    reset();
    return &object_;
  }
  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};
