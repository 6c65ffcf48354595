#include "resources.h"

extern const ResourceEntry kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;

namespace {
std::optional<std::span<const ResourceEntry>> s_override;
}

std::optional<std::span<const unsigned char>> FindResource(std::string_view type, unsigned id)
{
    const std::span<const ResourceEntry> table =
        s_override ? *s_override : std::span<const ResourceEntry>(kEmbeddedResources, kEmbeddedResourceCount);
    for (const ResourceEntry& entry : table) {
        if (entry.id == id && type == entry.type)
            return std::span<const unsigned char>(entry.data, entry.size);
    }
    return std::nullopt;
}

ScopedResourceOverride::ScopedResourceOverride(std::span<const ResourceEntry> table)
    : m_previous(s_override.value_or(std::span<const ResourceEntry>())), m_hadPrevious(s_override.has_value())
{
    s_override = table;
}

ScopedResourceOverride::~ScopedResourceOverride()
{
    if (m_hadPrevious)
        s_override = m_previous;
    else
        s_override.reset();
}
