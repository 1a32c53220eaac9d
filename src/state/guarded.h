// Guarded<T>: a value behind a mutex that remembers when a holder failed.
//
// A holder that leaves its scope because an exception is unwinding marks the
// value poisoned: whatever it was doing may have been left half done, so every
// later lock() answers the error "state poisoned" instead of the value.
//
// Thread rules: lock() blocks until the mutex is free. Code holds at most one
// Guarded lock at a time and never takes a second while holding one.
#pragma once

#include <exception>
#include <expected>
#include <mutex>
#include <string>
#include <utility>

namespace corvane {

inline constexpr const char* kStatePoisoned = "state poisoned";

template <typename T>
class Guarded {
 public:
  class Lock {
   public:
    Lock(Lock&& other) noexcept = default;
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    Lock& operator=(Lock&&) = delete;
    ~Lock() {
      if (owner_ != nullptr && lock_.owns_lock() && std::uncaught_exceptions() > exceptions_at_entry_) {
        owner_->poisoned_ = true;
      }
    }

    T& operator*() { return owner_->value_; }
    T* operator->() { return &owner_->value_; }

   private:
    friend class Guarded;
    explicit Lock(Guarded* owner)
        : owner_(owner), lock_(owner->mutex_), exceptions_at_entry_(std::uncaught_exceptions()) {}

    Guarded* owner_;
    std::unique_lock<std::mutex> lock_;
    int exceptions_at_entry_;
  };

  Guarded() = default;
  explicit Guarded(T value) : value_(std::move(value)) {}
  Guarded(const Guarded&) = delete;
  Guarded& operator=(const Guarded&) = delete;

  // Waits for the mutex. Answers kStatePoisoned (with the mutex released)
  // once a holder has failed while holding it.
  [[nodiscard]] std::expected<Lock, std::string> lock() {
    Lock held(this);
    if (poisoned_) return std::unexpected(std::string(kStatePoisoned));
    return held;
  }

 private:
  std::mutex mutex_;
  bool poisoned_ = false;  // guarded by mutex_
  T value_{};              // guarded by mutex_
};

}  // namespace corvane
