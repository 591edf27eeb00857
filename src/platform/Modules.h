#pragma once

#include <memory>

class AudioDevice;
class HttpClient;

// The parts of the game that bring many libraries with them live in modules beside the
// executable, loaded when they are first needed instead of before the first window.
// Each gives null when its module or one of its libraries is missing.

// The sound stack (SDL_mixer and its decoders and sound servers); opens the device.
std::unique_ptr<AudioDevice> OpenAudioModule();
// The records server's client (Qt Network, with its proxy and Kerberos libraries).
std::unique_ptr<HttpClient> OpenHttpModule();

// The functions each module exports, made by its own code.
using OpenAudioFunction = std::unique_ptr<AudioDevice>();
using OpenHttpFunction = std::unique_ptr<HttpClient>();
inline constexpr char kAudioModule[] = "tavernix-audio.so";
inline constexpr char kAudioEntry[] = "TavernixOpenAudio";
inline constexpr char kHttpModule[] = "tavernix-http.so";
inline constexpr char kHttpEntry[] = "TavernixOpenHttp";
