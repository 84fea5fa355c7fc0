// Named events that a control raises to the window hosting it. Arguments travel by reference:
// a handler sees the control's own variables and may change them, and the control reads them
// back after the raise, as the toolkit's events allow.
//
//     RaiseEvent("MouseDown", {&Button, &Shift, &X, &Y});
//
//     button.Events().Subscribe("MouseDown", [](const EventArgs& a) {
//         if (*a.Integer(0) == 2) *a.Integer(0) = 1;  // the control sees the change
//     });
//
// Handlers run at once, in the order they subscribed, before RaiseEvent returns. A handler may
// subscribe or unsubscribe others (and itself) while it runs; a handler subscribed during a
// raise first hears the next one. An exception that leaves a handler ends that handler only:
// the raise goes on with the next one, so nothing a window does crosses into the control.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zx::host {

// A reference to one argument: Integer, Long, Single, Boolean or String.
using EventArg = std::variant<std::int16_t*, std::int32_t*, float*, bool*, std::string*>;

// The arguments of one raise, in declaration order. An accessor returns null for a position
// beyond the last argument or an argument of another kind.
class EventArgs {
  public:
    explicit EventArgs(std::span<const EventArg> args) : args_(args) {}
    std::size_t size() const { return args_.size(); }
    const EventArg& operator[](std::size_t i) const { return args_[i]; }
    std::int16_t* Integer(std::size_t i) const { return get<std::int16_t>(i); }
    std::int32_t* Long(std::size_t i) const { return get<std::int32_t>(i); }
    float* Single(std::size_t i) const { return get<float>(i); }
    bool* Boolean(std::size_t i) const { return get<bool>(i); }
    std::string* String(std::size_t i) const { return get<std::string>(i); }

  private:
    template <typename T>
    T* get(std::size_t i) const {
        if (i >= args_.size()) return nullptr;
        const auto* p = std::get_if<T*>(&args_[i]);
        return p ? *p : nullptr;
    }
    std::span<const EventArg> args_;
};

class EventSource {
  public:
    using Handler = std::function<void(std::string_view name, const EventArgs& args)>;
    using NamedHandler = std::function<void(const EventArgs& args)>;
    using Connection = std::uint64_t;  // 0 is never handed out

    EventSource();
    ~EventSource();
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;

    // Hears every event.
    Connection Subscribe(Handler handler);
    // Hears the events of one name (compared exactly).
    Connection Subscribe(std::string name, NamedHandler handler);
    // Unknown or already removed connections are ignored.
    void Unsubscribe(Connection connection);

    void RaiseEvent(std::string_view name, std::initializer_list<EventArg> args = {});
    void RaiseEvent(std::string_view name, std::span<const EventArg> args);

  private:
    struct Subscription;
    std::shared_ptr<std::vector<std::shared_ptr<Subscription>>> subscriptions_;
    Connection next_ = 1;
};

}  // namespace zx::host
