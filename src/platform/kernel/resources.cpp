/*
 * Keeps a process-wide map from a (kind, id) pair, each in one normalized spelling, to bytes that
 * are referenced, not copied. Registering, removing and looking up all normalize both keys the
 * same way. On a miss, the lookup tells an unknown kind from an unknown id by checking whether any
 * entry of that kind exists.
 */
#include "platform/kernel/resources.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/kernel/errors.h"

namespace zx::kernel {
namespace {

// Numbers are kept as "#" and their decimal digits without leading zeros, names in capitals,
// so each id has one spelling.
std::string normalize(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);
    // At most nine digits count as a number, so the value always fits an int. "#0105" and "105"
    // both become "#105", and "000" becomes "#0"; a longer run of digits, or a lone "#", stays a
    // name.
    const bool numeric = !digits.empty() && digits.size() <= 9 &&
                         digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (numeric) {
        std::size_t first = digits.find_first_not_of('0');
        return "#" + std::string(first == std::string_view::npos ? "0" : digits.substr(first));
    }
    std::string name(text);
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return name;
}

struct Registry {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, std::span<const std::uint8_t>> entries;
};

// Built on first use: registrations run from static initialisers of other files, in no
// particular order, and may outlive ordinary statics at exit.
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

}  // namespace

void RegisterResource(std::string_view kind, std::string_view id,
                      std::span<const std::uint8_t> bytes) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.entries[{normalize(kind), normalize(id)}] = bytes;
}

void UnregisterResource(std::string_view kind, std::string_view id) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.entries.erase({normalize(kind), normalize(id)});
}

std::optional<std::span<const std::uint8_t>> FindResourceBytes(std::string_view kind,
                                                               std::string_view id) {
    Registry& r = registry();
    const std::string k = normalize(kind);
    std::lock_guard lock(r.mutex);
    if (auto it = r.entries.find({k, normalize(id)}); it != r.entries.end()) return it->second;
    // Keys sort by kind first, and the empty string sorts before every id, so this is the first
    // entry of kind k if there is one.
    const auto ofKind = r.entries.lower_bound({k, std::string()});
    const bool kindKnown = ofKind != r.entries.end() && ofKind->first.first == k;
    SetLastError(kindKnown ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return std::nullopt;
}

std::optional<std::span<const std::uint8_t>> FindResourceBytes(std::string_view kind, int id) {
    // A negative number never has an entry; this reports ERROR_RESOURCE_NAME_NOT_FOUND without
    // checking whether the kind exists.
    if (id < 0) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return std::nullopt;
    }
    // This is spelled the way normalize spells numbers, so 105 finds what was registered as "105"
    // or "#105".
    return FindResourceBytes(kind, "#" + std::to_string(id));
}

}  // namespace zx::kernel
