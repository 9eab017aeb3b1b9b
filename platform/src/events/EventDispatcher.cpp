#include "rt/events/EventDispatcher.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/RuntimeState.hpp"

namespace rt {

namespace detail {

namespace {

std::string className(const std::type_info& t) {
  int status = 0;
  char* name = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && name) ? name : t.name();
  std::free(name);
  return out;
}

// A snapshot of one object's listeners, on the stack for the usual short lists.
class Snapshot {
 public:
  explicit Snapshot(const std::vector<std::shared_ptr<Listener>>& list) : size_(list.size()) {
    if (size_ <= kInline) {
      std::copy(list.begin(), list.end(), inline_.begin());
    } else {
      heap_ = list;
    }
  }
  std::size_t size() const { return size_; }
  Listener& operator[](std::size_t i) { return size_ <= kInline ? *inline_[i] : *heap_[i]; }

 private:
  static constexpr std::size_t kInline = 6;
  std::size_t size_;
  std::array<std::shared_ptr<Listener>, kInline> inline_;
  std::vector<std::shared_ptr<Listener>> heap_;
};

// Saves an event's dispatch state so that the same event object can be dispatched
// again from inside one of its own handlers.
struct EventState {
  EventPhase phase;
  EventDispatcher* target;
  EventDispatcher* currentTarget;
  bool stop, stopImmediate, defaultPrevented;
};
}  // namespace

void throwWrongEventClass(const Event& e, const std::type_info& wanted) {
  throw TypeError(1034, "Type Coercion failed: cannot convert " + className(typeid(e)) + " (\"" + e.type() +
                            "\") to " + className(wanted) + ".");
}

void throwCoercion(const std::type_info& from, const std::type_info& to) {
  throw TypeError(1034, "Type Coercion failed: cannot convert " + className(from) + " to " + className(to) + ".");
}

ListenersOfType* ListenerTable::find(std::string_view type) {
  for (auto& t : types)
    if (t.type == type) return &t;
  return nullptr;
}

const ListenersOfType* ListenerTable::find(std::string_view type) const {
  for (const auto& t : types)
    if (t.type == type) return &t;
  return nullptr;
}

bool ListenerTable::remove(ListenerId id) {
  for (auto& t : types) {
    for (auto it = t.list.begin(); it != t.list.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->removed = true;
        t.list.erase(it);
        return true;
      }
    }
  }
  return false;
}

}  // namespace detail

EventDispatcher::~EventDispatcher() {
  if (table_) {
    table_->dispatcher = nullptr;
    // Listeners still in a running snapshot must not be called on a dead object.
    for (auto& t : table_->types)
      for (auto& l : t.list) l->removed = true;
    table_->types.clear();
  }
}

const std::shared_ptr<detail::ListenerTable>& EventDispatcher::listenerTable() {
  if (!table_) {
    table_ = std::make_shared<detail::ListenerTable>();
    table_->dispatcher = this;
  }
  return table_;
}

ListenerId EventDispatcher::addListener(std::string type, int priority, const void* owner,
                                        const detail::HandlerKey* key, std::function<void(Event&)> fn) {
  auto& table = *listenerTable();
  auto* lt = table.find(type);
  if (!lt) {
    table.types.push_back({type, {}});
    lt = &table.types.back();
  }
  if (key) {
    for (const auto& l : lt->list)
      if (l->hasKey && l->key == *key) return l->id;  // already registered: no-op
  }
  auto l = std::make_shared<detail::Listener>();
  l->id = currentState().nextListenerId();
  l->priority = priority;
  l->owner = owner;
  if (key) {
    l->hasKey = true;
    l->key = *key;
  }
  l->fn = std::move(fn);
  // After every listener of the same or higher priority.
  auto pos = std::find_if(lt->list.begin(), lt->list.end(), [&](const auto& o) { return o->priority < priority; });
  ListenerId id = l->id;
  lt->list.insert(pos, std::move(l));
  if (type == Event::ENTER_FRAME && !table.inEnterFrameList) {
    table.inEnterFrameList = true;
    currentState().enterFrameTables.push_back(table_);
  }
  return id;
}

void EventDispatcher::removeByKey(std::string_view type, const detail::HandlerKey& key) {
  if (!table_) return;
  auto* lt = table_->find(type);
  if (!lt) return;
  for (auto it = lt->list.begin(); it != lt->list.end(); ++it) {
    if ((*it)->hasKey && (*it)->key == key) {
      (*it)->removed = true;
      lt->list.erase(it);
      return;
    }
  }
}

void EventDispatcher::removeEventListener(ListenerId id) {
  if (table_) table_->remove(id);
}

void EventDispatcher::removeListenersOwnedBy(const void* owner) {
  if (!table_ || !owner) return;
  for (auto& t : table_->types) {
    std::erase_if(t.list, [owner](const auto& l) {
      if (l->owner != owner) return false;
      l->removed = true;
      return true;
    });
  }
}

void EventDispatcher::removeAllListeners() {
  if (!table_) return;
  for (auto& t : table_->types)
    for (auto& l : t.list) l->removed = true;
  table_->types.clear();
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
  if (!table_) return false;
  const auto* lt = table_->find(type);
  return lt && !lt->list.empty();
}

bool EventDispatcher::willTrigger(std::string_view type) {
  if (hasEventListener(type)) return true;
  std::vector<EventDispatcher*> path;
  propagationPath(path);
  for (auto* d : path)
    if (d->hasEventListener(type)) return true;
  return false;
}

void EventDispatcher::propagationPath(std::vector<EventDispatcher*>&) {}

void EventDispatcher::invokeListeners(detail::ListenerTable& table, Event& event) {
  auto* lt = table.find(event.type());
  if (!lt || lt->list.empty()) return;
  detail::Snapshot snap(lt->list);
  for (std::size_t i = 0; i < snap.size(); ++i) {
    auto& l = snap[i];
    if (l.removed) continue;
    l.fn(event);
    if (event.stopImmediate_) break;
  }
}

bool EventDispatcher::dispatchEvent(Event& event) {
  detail::EventState saved{event.phase_, event.target_, event.currentTarget_, event.stopPropagation_,
                           event.stopImmediate_, event.defaultPrevented_};
  struct Restore {
    Event& e;
    detail::EventState& s;
    ~Restore() {
      e.phase_ = s.phase;
      e.target_ = s.target;
      e.currentTarget_ = s.currentTarget;
      e.stopPropagation_ = s.stop;
      e.stopImmediate_ = s.stopImmediate;
      e.defaultPrevented_ = s.defaultPrevented;
    }
  };
  // Inside one of its own handlers the event is mid-dispatch; afterwards its phase is None again.
  bool nested = saved.phase != EventPhase::None;
  std::optional<Restore> restore;
  if (nested) restore.emplace(Restore{event, saved});

  // Every dispatch starts clean: an event object sent again does not carry the
  // last dispatch's stops or prevented default.
  event.target_ = this;
  event.stopPropagation_ = false;
  event.stopImmediate_ = false;
  event.defaultPrevented_ = false;

  if (!event.bubbles()) {
    // The common case (frame events, timers): no path to build.
    auto hold = retainForDispatch();
    auto table = table_;
    if (table) {
      event.phase_ = EventPhase::AtTarget;
      event.currentTarget_ = this;
      invokeListeners(*table, event);
    }
  } else {
    std::vector<EventDispatcher*> path{this};
    propagationPath(path);
    // Each object's listeners are read when its turn starts, so a listener added
    // to a later object during the dispatch runs whether or not that object had
    // listeners before. An object not held by a shared_ptr may die meanwhile: its
    // table is taken now and tells when its dispatcher is gone.
    struct Step {
      EventDispatcher* d;
      std::shared_ptr<const void> hold;
      std::shared_ptr<detail::ListenerTable> table;
    };
    std::vector<Step> steps;
    steps.reserve(path.size());
    for (auto* d : path) {
      auto hold = d->retainForDispatch();
      steps.push_back({d, hold, hold ? nullptr : d->listenerTable()});
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
      auto& s = steps[i];
      auto table = s.hold ? s.d->table_ : s.table;
      if (!table || !table->dispatcher) continue;
      event.phase_ = i == 0 ? EventPhase::AtTarget : EventPhase::Bubbling;
      event.currentTarget_ = s.d;
      invokeListeners(*table, event);
      if (event.stopPropagation_) break;
    }
  }
  if (!nested) {
    event.phase_ = EventPhase::None;
    event.currentTarget_ = nullptr;
  }
  return !event.isDefaultPrevented();
}

void EventDispatcher::broadcastEnterFrame() {
  auto& tables = currentState().enterFrameTables;
  // Objects that start listening during the broadcast wait for the next frame.
  const std::size_t count = tables.size();
  bool stale = false;
  for (std::size_t i = 0; i < count; ++i) {
    auto table = tables[i].lock();
    if (!table || !table->dispatcher) {
      stale = true;
      continue;
    }
    const auto* lt = table->find(Event::ENTER_FRAME);
    if (!lt || lt->list.empty()) {
      stale = true;
      continue;
    }
    Event e(Event::ENTER_FRAME);
    try {
      table->dispatcher->dispatchEvent(e);
    } catch (const std::exception& ex) {
      log::error("Uncaught error in an enterFrame handler: {}", ex.what());
    }
  }
  if (stale) {
    std::erase_if(tables, [](const std::weak_ptr<detail::ListenerTable>& w) {
      auto t = w.lock();
      if (!t) return true;
      const auto* lt = t->find(Event::ENTER_FRAME);
      if (t->dispatcher && lt && !lt->list.empty()) return false;
      t->inEnterFrameList = false;
      return true;
    });
  }
}

}  // namespace rt
