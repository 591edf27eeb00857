#pragma once

#include "Stereo.h"

#include <filesystem>

namespace snd {

// 16-bit PCM at 44.1 kHz; mono writes the left channel only.
void WriteWav(const std::filesystem::path& path, const Stereo& sound, bool mono);

}  // namespace snd
