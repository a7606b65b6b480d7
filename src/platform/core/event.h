// A static multicast event. Raising one with no subscriber does nothing; a handler added or
// removed while the event is being raised takes effect at the next raise (the list is replaced
// as a whole, never edited under the caller's feet).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace snake {

struct Subscription {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Subscription Subscribe(Handler handler) {
    auto next = std::make_shared<List>(handlers_ ? *handlers_ : List{});
    Subscription s{++lastId_};
    next->push_back({s.id, std::move(handler)});
    handlers_ = std::move(next);
    return s;
  }

  void Unsubscribe(Subscription& s) {
    if (!s || !handlers_) return;
    auto next = std::make_shared<List>();
    for (const auto& e : *handlers_)
      if (e.first != s.id) next->push_back(e);
    handlers_ = next->empty() ? nullptr : std::move(next);
    s.id = 0;
  }

  bool HasSubscribers() const { return handlers_ && !handlers_->empty(); }
  int SubscriberCount() const { return handlers_ ? static_cast<int>(handlers_->size()) : 0; }

  void Raise(Args... args) const {
    if (!HasSubscribers()) return;
    std::shared_ptr<const List> snapshot = handlers_;
    for (const auto& e : *snapshot) e.second(args...);
  }

  void Clear() { handlers_.reset(); }

 private:
  using List = std::vector<std::pair<uint64_t, Handler>>;
  std::shared_ptr<const List> handlers_;
  uint64_t lastId_ = 0;
};

}  // namespace snake
