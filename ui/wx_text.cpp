/*
 * Converts through wide characters, so the C locale plays no part.
 */
#include "wx_text.h"

#include "cp1252.h"

wxString FromCp1252(std::string_view text)
{
    return wxString(Cp1252ToWide(text));
}
