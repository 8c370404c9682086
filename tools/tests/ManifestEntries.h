// The asset MANIFEST as the tests read it: one "path role note..." line per asset, '#' comments.
#pragma once

#include <map>
#include <sstream>
#include <string>

namespace toolstest {

/// The MANIFEST's entries as path -> role.
inline std::map<std::string, std::string> manifestEntries(const std::string& text)
{
    std::map<std::string, std::string> entries;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string path, role;
        if (!(words >> path >> role) || path[0] == '#')
            continue;
        entries[path] = role;
    }
    return entries;
}

} // namespace toolstest
