// Everything the program carries inside itself, found by resource type and
// identifier: the embedded files (corpus, sound, icon, bitmaps) and the
// string table. The dialog templates (dialog_templates.h) and the version
// block (version_block.h) are data beside them. Decoding images is the
// user interface's business (ui/resource_images.h).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct ResourceEntry {
    const char* type;
    unsigned id;
    const unsigned char* data;
    std::size_t size;
};

// The bytes of resource `id` of `type`, or nullopt when the program carries no such resource.
std::optional<std::span<const unsigned char>> FindResource(std::string_view type, unsigned id);

// The string resource `id` (Windows-1252); empty when there is none.
std::string_view LoadStringResource(unsigned id);

// Replaces `text` with the bytes of the "TEXT" resource `resourceId`, up to
// its first NUL; leaves `text` unchanged when there is no such resource.
void LoadTextResource(unsigned resourceId, std::string& text);

// True while a CScopedResourceOverride is alive: the bytes FindResource gives
// then belong to a test and may go away.
bool ResourcesOverridden();

// While alive, FindResource consults `table` instead of the resources built
// into the program. Lets tests produce missing, empty and malformed resources.
class CScopedResourceOverride {
public:
    explicit CScopedResourceOverride(std::span<const ResourceEntry> table);
    ~CScopedResourceOverride();
    CScopedResourceOverride(const CScopedResourceOverride&) = delete;
    CScopedResourceOverride& operator=(const CScopedResourceOverride&) = delete;

private:
    std::span<const ResourceEntry> m_previous;
    bool m_hadPrevious;
};
