// The program's own resources: bytes compiled into the program, found by kind and id.
//
// Kinds are texts such as "CUSTOM", "PICTURE", "ICON", "CURSOR". An id is a number or a name:
// "105", "#105" and the number 105 are the same id; names and kinds are compared ignoring
// case. The bytes are not copied: they must live as long as the program, as the arrays that
// the build embeds (cmake/EmbedResources.cmake) do.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zx::kernel {

// A second registration of the same kind and id replaces the first.
void RegisterResource(std::string_view kind, std::string_view id,
                      std::span<const std::uint8_t> bytes);
// Forgets a resource; for tests.
void UnregisterResource(std::string_view kind, std::string_view id);

// nullopt when there is no such resource: ERROR_RESOURCE_TYPE_NOT_FOUND when no resource has
// that kind, else ERROR_RESOURCE_NAME_NOT_FOUND.
std::optional<std::span<const std::uint8_t>> FindResourceBytes(std::string_view kind,
                                                               std::string_view id);
std::optional<std::span<const std::uint8_t>> FindResourceBytes(std::string_view kind, int id);

// Registers one resource when the program starts; the embedded resources file holds one per
// resource, at namespace scope.
struct ResourceRegistration {
    ResourceRegistration(std::string_view kind, std::string_view id,
                         std::span<const std::uint8_t> bytes) {
        RegisterResource(kind, id, bytes);
    }
};

}  // namespace zx::kernel
