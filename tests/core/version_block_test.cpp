/*
 * Checks that the version block's strings and numbers agree with the project's version constants.
 * The constants are joined into a dotted and a comma form, which then serve as expected values for
 * the string lookups.
 */
#include "version.h"
#include "version_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(VersionBlockTest, FieldsFollowTheProjectVersion)
{
    const std::string dotted = std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
                               std::to_string(kVersionPatch);
    // The fourth part is a constant 0, so 1.2.3 would read "1, 2, 3, 0".
    const std::string commas = std::to_string(kVersionMajor) + ", " + std::to_string(kVersionMinor) + ", " +
                               std::to_string(kVersionPatch) + ", 0";
    // Ends the test early on a mismatch, since later expectations are built from the same
    // constants.
    ASSERT_EQ(dotted, kCurrentVersion);
    const struct {
        const char* key;
        std::string value;
    } kStrings[] = {
        {"FileDescription", "Tarvoni Database Application"},
        {"FileVersion", commas},
        {"InternalName", "TarvoniDB"},
        {"LegalTrademarks", "none"},
        {"PrivateBuild", dotted},
        {"ProductName", "TarvoniDB Application"},
        {"ProductVersion", commas},
        {"SpecialBuild", dotted},
    };
    for (const auto& s : kStrings) {
        const char* value = VersionBlockString(s.key);
        // Must be fatal: the next line would otherwise build a std::string comparison on a null
        // pointer.
        ASSERT_NE(value, nullptr) << s.key;
        EXPECT_EQ(value, s.value) << s.key;
    }
    // These keys only have to exist; their text is not pinned.
    for (const char* key : {"Comments", "CompanyName", "LegalCopyright"})
        EXPECT_NE(VersionBlockString(key), nullptr) << key;
    const VersionBlock& block = GetVersionBlock();
    const std::vector<unsigned> numbers{kVersionMajor, kVersionMinor, kVersionPatch, 0};
    // Copied into a vector so that all four parts compare by value.
    EXPECT_EQ(std::vector<unsigned>(block.fileVersion, block.fileVersion + 4), numbers);
    EXPECT_EQ(std::vector<unsigned>(block.productVersion, block.productVersion + 4), numbers);
    EXPECT_TRUE(block.privateBuild && block.specialBuild);
    EXPECT_EQ(block.language, 0x0409u);
    EXPECT_EQ(block.codePage, 1200u);
}

} // namespace
