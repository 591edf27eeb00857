#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// The copy the game loads (in the build) and the committed originals.
inline std::filesystem::path BuiltGamedata() { return TAVERNIX_BUILT_GAMEDATA; }
inline std::filesystem::path SourceGamedata() { return TAVERNIX_SOURCE_GAMEDATA; }

inline std::vector<std::string> MusicNames()
{
    std::vector<std::string> names;
    for (int i = 1; i <= 11; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d.mp3", i);
        names.emplace_back(name);
    }
    return names;
}
