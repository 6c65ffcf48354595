// Windows-1252 text, as the corpus and the templates hold it, for wx. wx keeps
// the C locale, so a wxString of non-ASCII bytes would come out empty.
#pragma once

#include <wx/string.h>

#include <string_view>

wxString FromCp1252(std::string_view text);
