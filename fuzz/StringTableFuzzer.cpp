// The string-table loader over any bytes: the checks lint runs, then the load the game does and the
// lookups its components make.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "localization/LocalizationManager.h"

using Quor::Framework::LocalizationManager;

namespace {

// Looks up every key it is told of, as the localized text components and the speech controller do.
class Lookups : public LocalizationManager::TableListener {
public:
    std::vector<std::string> keys;
    void OnRecord(long, const std::string& key, const std::vector<std::optional<std::string>>&,
                  const LocalizationManager::LangData*) override
    {
        keys.push_back(key);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The checks lint runs on a file's bytes, here straight from memory.
    Lookups lookups;
    LocalizationManager::TableReport report;
    LocalizationManager::CheckTable(bytes, "fuzz.csv", lookups, report);
    std::istringstream stream(bytes, std::ios::binary);
    LocalizationManager::LoadLocalizationFile(&stream, "fuzz.csv");
    for (int language = -1; language <= static_cast<int>(LocalizationManager::LanguageNames().size()); ++language) {
        LocalizationManager::SetLanguage(language);
        for (const std::string& key : lookups.keys) {
            (void)LocalizationManager::GetLocalizedText(key);
            (void)LocalizationManager::GetLocalizedText(key, language);
            (void)LocalizationManager::GetSpeaker(key);
            (void)LocalizationManager::GetSpeakerName(key);
            (void)LocalizationManager::GetSpeechDelay(key);
        }
    }
    LocalizationManager::Unload();
    return 0;
}
