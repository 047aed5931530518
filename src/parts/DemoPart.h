// Base of every timed part of the show: whether the part has been loaded.
// Each part class adds its own Load, Release and Render; the director knows
// each step's class and calls them directly.
#pragma once

class DemoPart {
 public:
  DemoPart() = default;
  virtual ~DemoPart() = default;
  DemoPart(const DemoPart&) = delete;
  DemoPart& operator=(const DemoPart&) = delete;

  void SetLoaded(bool value) { loaded_ = value; }
  bool IsLoaded() const { return loaded_; }

 private:
  bool loaded_ = false;
};
