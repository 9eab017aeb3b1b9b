#pragma once
// A list of live objects in order of joining, for the frame loop's registries
// (clips, running timers). An object holds a Slot; leaving puts a hole in the
// list instead of shifting it, so a loop over the list may run while objects
// join, leave or die. Holes are compacted away when no loop is running. A list
// that dies first unhooks its members, so a Slot never points at a dead list.
// Each member carries a few marks (bits 0 to 7) kept in the list itself, so a
// loop can pass over unmarked members without reaching into them.
#include <cstddef>
#include <vector>

namespace rt {

template <class T>
class SlotList {
 public:
  class Slot {
   public:
    Slot() = default;
    ~Slot() { leave(); }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    bool joined() const { return list_ != nullptr; }
    SlotList* list() const { return list_; }
    void leave() {
      if (list_) list_->erase(*this);
    }
    void mark(unsigned bit, bool on) {
      if (!list_) return;
      auto& marks = list_->entries_[index_].marks;
      marks = static_cast<unsigned char>(on ? marks | (1u << bit) : marks & ~(1u << bit));
    }

   private:
    friend class SlotList;
    SlotList* list_ = nullptr;
    std::size_t index_ = 0;
  };

  // Counts a running loop: holes stay in place while one runs.
  class Walk {
   public:
    explicit Walk(SlotList& list) : list_(list) { ++list_.walking_; }
    ~Walk() {
      if (--list_.walking_ == 0) list_.compact();
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

   private:
    SlotList& list_;
  };

  SlotList() = default;
  ~SlotList() {
    for (Entry& e : entries_)
      if (e.slot) e.slot->list_ = nullptr;
  }
  SlotList(const SlotList&) = delete;
  SlotList& operator=(const SlotList&) = delete;

  // Joins at the end; a slot already in a list leaves it first.
  void add(T* item, Slot& slot) {
    slot.leave();
    slot.list_ = this;
    slot.index_ = entries_.size();
    entries_.push_back({item, &slot, 0});
  }

  // Live members.
  std::size_t size() const { return entries_.size() - holes_; }
  // Positions, holes included: a loop runs to extent() and skips null entries.
  std::size_t extent() const { return entries_.size(); }
  T* at(std::size_t i) const { return entries_[i].item; }
  // The member at i is there and carries that mark.
  bool markedAt(std::size_t i, unsigned bit) const { return (entries_[i].marks >> bit) & 1u; }

  // Every live member in order of joining.
  template <class F>
  void forEachLive(F&& f) const {
    for (const Entry& e : entries_)
      if (e.item) f(e.item);
  }

 private:
  struct Entry {
    T* item;
    Slot* slot;
    unsigned char marks;
  };

  void erase(Slot& slot) {
    entries_[slot.index_] = {nullptr, nullptr, 0};
    slot.list_ = nullptr;
    ++holes_;
    if (!walking_ && holes_ * 2 >= entries_.size()) compact();
  }

  void compact() {
    if (walking_ || holes_ == 0) return;
    std::size_t out = 0;
    for (Entry& e : entries_) {
      if (!e.item) continue;
      e.slot->index_ = out;
      entries_[out++] = e;
    }
    entries_.resize(out);
    holes_ = 0;
  }

  std::vector<Entry> entries_;
  std::size_t holes_ = 0;
  int walking_ = 0;
};

}  // namespace rt
