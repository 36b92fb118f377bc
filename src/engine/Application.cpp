/*
 * Maps each platform to its lower-case name, the spellings `--platform` accepts; other values read
 * "desktop".
 */
#include "engine/Application.h"

namespace engine {

std::string_view PlatformName(Platform platform)
{
    switch (platform) {
    case Platform::Desktop: return "desktop";
    case Platform::Android: return "android";
    case Platform::IOS: return "ios";
    }
    return "desktop";
}

} // namespace engine
