// Files carried inside the program, found by resource type and identifier.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

struct ResourceEntry {
    const char* type;
    unsigned id;
    const unsigned char* data;
    std::size_t size;
};

// The bytes of resource `id` of `type`, or nullopt when the program carries no such resource.
std::optional<std::span<const unsigned char>> FindResource(std::string_view type, unsigned id);

// While alive, FindResource consults `table` instead of the resources built
// into the program. Lets tests produce missing, empty and malformed resources.
class ScopedResourceOverride {
public:
    explicit ScopedResourceOverride(std::span<const ResourceEntry> table);
    ~ScopedResourceOverride();
    ScopedResourceOverride(const ScopedResourceOverride&) = delete;
    ScopedResourceOverride& operator=(const ScopedResourceOverride&) = delete;

private:
    std::span<const ResourceEntry> m_previous;
    bool m_hadPrevious;
};
