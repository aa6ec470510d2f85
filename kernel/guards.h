// Scope guards for the paths a raise may cut short: one that puts a slot
// back as it was, one that undoes a half-done step. Catches are kept for
// the places where the kernel resumes; clean-ups are guards.
#pragma once

#include <type_traits>

// Saves a slot (optionally setting it for the scope) and puts the saved
// value back however the scope is left.
template <typename T>
class Restore {
 public:
  explicit Restore(T& slot) : slot_(slot), saved_(slot) {}
  Restore(T& slot, std::type_identity_t<T> value) : Restore(slot) { slot = value; }
  ~Restore() { slot_ = saved_; }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

 private:
  T& slot_;
  T saved_;
};

// Runs `undo` when the scope is left before dismiss(): the step it guards
// was cut short, by a raise as a rule. The undo must not raise.
template <typename F>
class Undo {
 public:
  explicit Undo(F undo) : undo_(undo) {}
  ~Undo() {
    if (armed_) undo_();
  }
  void dismiss() { armed_ = false; }
  Undo(const Undo&) = delete;
  Undo& operator=(const Undo&) = delete;

 private:
  F undo_;
  bool armed_ = true;
};
