// The Windows programs' own resources, read as Windows reads them: the
// version block that a file's properties show, and icon 128.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "resource_ids.h"
#include "version_block.h"

namespace {

// The length -1 makes both calls count the terminating null, so "abc" gives a size of 4. pop_back
// then drops that null, which would otherwise make the result unequal to the same text without it.
std::wstring Wide(const char* utf8)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), size);
    wide.pop_back();
    return wide;
}

// Both failures, no version resource and a block that can't be read, end as an empty vector, which
// is what the test asserts on.
std::vector<unsigned char> VersionInfo(const wchar_t* file)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file, &ignored);
    std::vector<unsigned char> data(size);
    if (size == 0 || !GetFileVersionInfoW(file, 0, size, data.data()))
        data.clear();
    return data;
}

// One test parameter. The path is taken as UTF-8; originalFilename is the one version string in
// which the programs may differ.
struct Program {
    const char* path;
    const char* originalFilename;
};

class Resources : public testing::TestWithParam<Program> {};

TEST_P(Resources, VersionBlockIsTheProgramsOwn)
{
    const std::wstring file = Wide(GetParam().path);
    const std::vector<unsigned char> info = VersionInfo(file.c_str());
    ASSERT_FALSE(info.empty()) << GetParam().path << " has no version resource";
    // The pointers that VerQueryValueW hands back below point into this buffer, so info must
    // outlive them.
    void* data = const_cast<unsigned char*>(info.data());

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The path "\\" names the root of the block, which holds the fixed, language-independent part.
    ASSERT_TRUE(VerQueryValueW(data, L"\\", reinterpret_cast<void**>(&fixed), &length));
    const VersionBlock& block = GetVersionBlock();
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, (block.fileVersion[0] << 16) | block.fileVersion[1]);
    EXPECT_EQ(fixed->dwFileVersionLS, (block.fileVersion[2] << 16) | block.fileVersion[3]);
    EXPECT_EQ(fixed->dwProductVersionMS, (block.productVersion[0] << 16) | block.productVersion[1]);
    EXPECT_EQ(fixed->dwProductVersionLS, (block.productVersion[2] << 16) | block.productVersion[3]);
    // Only the bits set in the mask are valid. The comparison is exact, so a debug or prerelease
    // flag fails it as surely as a missing one.
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, DWORD{VS_FF_PRIVATEBUILD | VS_FF_SPECIALBUILD});
    EXPECT_EQ(fixed->dwFileType, DWORD{VFT_APP});
    EXPECT_EQ(fixed->dwFileOS, DWORD{VOS__WINDOWS32});

    struct Translation {
        WORD language;
        WORD codePage;
    }* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(data, L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
    // The length is in bytes: one language and code page pair takes 4, and a second translation
    // would make it 8.
    ASSERT_EQ(length, sizeof(Translation));
    EXPECT_EQ(translation->language, block.language);
    EXPECT_EQ(translation->codePage, block.codePage);

    // Every string of the program's own block, to the letter; the file name
    // is each program's own.
    for (const VersionString& s : block.strings) {
        // The table's name is the language and the code page in hexadecimal, 0409 and 04b0 (1200,
        // Unicode). It is written out here, so a change of the block's language or code page must
        // be made here too.
        const std::wstring key = L"\\StringFileInfo\\040904b0\\" + Wide(s.key);
        wchar_t* value = nullptr;
        ASSERT_TRUE(VerQueryValueW(data, key.c_str(), reinterpret_cast<void**>(&value), &length)) << s.key;
        const std::string expected =
            std::strcmp(s.key, "OriginalFilename") == 0 ? GetParam().originalFilename : s.value;
        // A wrong string lets the loop go on to the others, while a missing one ends the test, as
        // there is no value to read.
        EXPECT_EQ(std::wstring(value), Wide(expected.c_str())) << s.key;
    }
}

TEST_P(Resources, Icon128HasA32AndA16PixelImage)
{
    const std::wstring file = Wide(GetParam().path);
    // Loaded for its resources only: the program's entry point doesn't run and its imports aren't
    // resolved.
    HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr);
    // The number is given through the wide macro because RT_GROUP_ICON takes its character type
    // from whether UNICODE is defined.
    HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(IDR_MAINFRAME), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
    ASSERT_NE(group, nullptr) << "no icon group 128";
    // The pointer leads into the loaded module and holds until FreeLibrary; it needs no release of
    // its own.
    auto* directory = static_cast<const unsigned char*>(LockResource(LoadResource(module, group)));
    ASSERT_NE(directory, nullptr);
    // The icon group: reserved, type 1, count, then 14 bytes per image,
    // starting with its width and height (0 meaning 256).
    ASSERT_EQ(directory[2], 1);
    // The count is little-endian: bytes 2 and 0 make two images.
    const int count = directory[4] | (directory[5] << 8);
    std::vector<int> sizes;
    for (int i = 0; i < count; ++i) {
        // The header takes 6 bytes, so the second image's entry starts at 6 + 14 = 20.
        const unsigned char* entry = directory + 6 + 14 * i;
        EXPECT_EQ(entry[0], entry[1]);
        sizes.push_back(entry[0]);
    }
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), 32), sizes.end());
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), 16), sizes.end());
    // The system loads it as the program's icon.
    HICON icon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, 32, 32, 0));
    EXPECT_NE(icon, nullptr);
    // Loaded without LR_SHARED, the icon belongs to the test and must be destroyed here.
    if (icon)
        DestroyIcon(icon);
    FreeLibrary(module);
}

INSTANTIATE_TEST_SUITE_P(Programs, Resources,
                         testing::Values(Program{TARVONIDB_EXE, "tarvonidb.exe"},
                                         Program{TARVONIDB_SEARCH_EXE, "tarvonidb-search.exe"}),
                         [](const testing::TestParamInfo<Program>& program) {
                             // The names follow the order of the values above. A third program
                             // would need its own name here, since test names in a suite must be
                             // unique.
                             return program.index == 0 ? std::string("Desktop") : std::string("CommandLine");
                         });

} // namespace
