// The live objects of one kind, by ID. An ID is a key from one process-wide
// counter, so IDs are never reused and an ID of one kind never names an object
// of another.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace platform::mp {

// A fresh, non-zero key.
std::uintptr_t nextObjectKey();

template <class Object, class Id>
class ObjectTable {
 public:
  // May throw std::bad_alloc.
  Id add(std::shared_ptr<Object> object) {
    std::uintptr_t key = nextObjectKey();
    std::lock_guard guard(mutex_);
    objects_.emplace(key, std::move(object));
    return reinterpret_cast<Id>(key);
  }

  // nullptr when `id` names no live object.
  std::shared_ptr<Object> find(Id id) const {
    std::lock_guard guard(mutex_);
    auto it = objects_.find(reinterpret_cast<std::uintptr_t>(id));
    return it == objects_.end() ? nullptr : it->second;
  }

  // The object, no longer reachable by `id`; nullptr when there was none.
  std::shared_ptr<Object> remove(Id id) {
    std::lock_guard guard(mutex_);
    auto it = objects_.find(reinterpret_cast<std::uintptr_t>(id));
    if (it == objects_.end()) return nullptr;
    auto object = std::move(it->second);
    objects_.erase(it);
    return object;
  }

  // Every live object, for a look at all of them outside the table's lock.
  std::vector<std::shared_ptr<Object>> all() const {
    std::lock_guard guard(mutex_);
    std::vector<std::shared_ptr<Object>> objects;
    objects.reserve(objects_.size());
    for (const auto& entry : objects_) objects.push_back(entry.second);
    return objects;
  }

  std::vector<std::shared_ptr<Object>> removeAll() {
    std::lock_guard guard(mutex_);
    std::vector<std::shared_ptr<Object>> all;
    all.reserve(objects_.size());
    for (auto& entry : objects_) all.push_back(std::move(entry.second));
    objects_.clear();
    return all;
  }

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::uintptr_t, std::shared_ptr<Object>> objects_;
};

}  // namespace platform::mp
