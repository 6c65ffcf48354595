// The fuzz targets carry no embedded files: every resource they load comes
// from the fuzzer's input through CScopedResourceOverride.
#include "resources.h"

extern const ResourceEntry kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;

const ResourceEntry kEmbeddedResources[1] = {{"", 0, nullptr, 0}};
const std::size_t kEmbeddedResourceCount = 0;
