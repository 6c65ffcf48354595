/*
 * Looks up embedded data by type name and number. FindResource returns a view of the bytes in the
 * embedded table, or in the table a CScopedResourceOverride has put in its place; LoadTextResource
 * copies text out through it. LoadStringResource reads its own table, which an override does not
 * touch.
 */
#include "resources.h"

#include "resource_ids.h"
#include "version.h"

#include <cstring>

extern const ResourceEntry kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;

namespace {

// An empty span here still counts as an override: every FindResource call then finds nothing.
std::optional<std::span<const ResourceEntry>> s_override;

struct StringEntry {
    unsigned id;
    std::string_view text;
};

const StringEntry kStrings[] = {
    {IDS_ABOUTBOX, "&About " TARVONI_PRODUCT_NAME "..."},
};

} // namespace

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

bool ResourcesOverridden()
{
    return s_override.has_value();
}

CScopedResourceOverride::CScopedResourceOverride(std::span<const ResourceEntry> table)
    : m_previous(s_override.value_or(std::span<const ResourceEntry>())), m_hadPrevious(s_override.has_value())
{
    s_override = table;
}

CScopedResourceOverride::~CScopedResourceOverride()
{
    // The flag tells an empty earlier override from none. Nested overrides must end in reverse
    // order to restore correctly.
    if (m_hadPrevious)
        s_override = m_previous;
    else
        s_override.reset();
}

std::string_view LoadStringResource(unsigned id)
{
    for (const StringEntry& s : kStrings) {
        if (s.id == id)
            return s.text;
    }
    return {};
}

void LoadTextResource(unsigned resourceId, std::string& text)
{
    const auto bytes = FindResource(kResTypeText, resourceId);
    // A missing resource leaves `text` as it was.
    if (!bytes)
        return;
    const auto* data = reinterpret_cast<const char*>(bytes->data());
    const void* nul = std::memchr(data, '\0', bytes->size());
    text.assign(data, nul ? static_cast<const char*>(nul) - data : bytes->size());
}
