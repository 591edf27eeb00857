// Registers the game's pictures and fonts (":/pictures/...", ":/fonts/...") before main runs.
// rcc packs them into one binary at build time; the assembler embeds that file as it is.
#include <QResource>

asm(".section .rodata\n"
    ".balign 16\n"
    "tavernix_packed_resources:\n"
    ".incbin \"" TAVERNIX_PACKED_RESOURCES "\"\n"
    ".previous\n");

extern "C" const unsigned char tavernix_packed_resources[];

namespace {

// Taken back at exit, before Qt's list of resources goes.
struct Registration {
    Registration() { QResource::registerResource(tavernix_packed_resources); }
    ~Registration() { QResource::unregisterResource(tavernix_packed_resources); }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
} registration;

}  // namespace
