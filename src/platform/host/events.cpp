#include "platform/host/events.h"

namespace zx::host {

struct EventSource::Subscription {
    Connection id = 0;
    std::string name;  // empty: every event
    bool all = false;
    Handler handler;
    NamedHandler named;
    bool active = true;
};

EventSource::EventSource()
    : subscriptions_(std::make_shared<std::vector<std::shared_ptr<Subscription>>>()) {}

EventSource::~EventSource() = default;

EventSource::Connection EventSource::Subscribe(Handler handler) {
    auto s = std::make_shared<Subscription>();
    s->id = next_++;
    s->all = true;
    s->handler = std::move(handler);
    subscriptions_->push_back(s);
    return s->id;
}

EventSource::Connection EventSource::Subscribe(std::string name, NamedHandler handler) {
    auto s = std::make_shared<Subscription>();
    s->id = next_++;
    s->name = std::move(name);
    s->named = std::move(handler);
    subscriptions_->push_back(s);
    return s->id;
}

void EventSource::Unsubscribe(Connection connection) {
    auto& list = *subscriptions_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->id == connection) {
            (*it)->active = false;  // a raise that holds a copy of the list skips it from now on
            list.erase(it);
            return;
        }
    }
}

void EventSource::RaiseEvent(std::string_view name, std::initializer_list<EventArg> args) {
    RaiseEvent(name, std::span<const EventArg>(args.begin(), args.size()));
}

void EventSource::RaiseEvent(std::string_view name, std::span<const EventArg> args) {
    // A copy, so that handlers may change the subscriptions (or destroy this source) while the
    // raise walks them.
    const auto keep = subscriptions_;
    const std::vector<std::shared_ptr<Subscription>> current = *keep;
    const EventArgs view(args);
    for (const auto& s : current) {
        if (!s->active) continue;
        try {
            if (s->all) {
                if (s->handler) s->handler(name, view);
            } else if (s->name == name && s->named) {
                s->named(view);
            }
        } catch (...) {
            // A failing handler ends itself; the control that raised the event goes on.
        }
    }
}

}  // namespace zx::host
