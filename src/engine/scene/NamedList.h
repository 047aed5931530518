// A list of a scene's items by name, in the order they were entered. A name
// is entered once: later items of the same name (compared without regard to
// ASCII letter case) are refused, so lookups always find the first one. The
// list refers to its items; they belong to the scene.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The name with ASCII letters in lower case: the key under which names are
// compared.
std::string FoldAsciiCase(std::string_view name);

template <typename T>
class NamedList {
 public:
  struct Entry {
    std::string name;  // as entered
    T* item;
  };

  // Appends the item under a copy of the name unless the name is already
  // there or there is no item; true when it was entered.
  bool Add(std::string_view name, T* item) {
    if (item == nullptr) return false;
    const auto [where, added] =
        index_.try_emplace(FoldAsciiCase(name), entries_.size());
    if (!added) return false;
    entries_.push_back({std::string(name), item});
    return true;
  }

  // The item of the entry whose name matches without regard to letter case;
  // null when there is none.
  T* Find(std::string_view name) const {
    const auto where = index_.find(FoldAsciiCase(name));
    return where == index_.end() ? nullptr : entries_[where->second].item;
  }

  std::size_t Size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> index_;  // folded name -> entry
};
