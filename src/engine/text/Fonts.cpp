/*
 * Turns a font name, weight, slant and pixel size into an open SDL_ttf face, and finds other faces
 * for characters a font lacks. Get resolves the name to a file, Styled picks a bold or italic
 * sibling file or asks for a synthetic style, and Open returns the stored face or opens one from
 * the bytes FileBytes keeps. FallbackFor goes straight to Open. Faces read from the kept bytes, so
 * the bytes must outlive them, and a face pointer is good only until EndFrame or the destructor
 * closes it.
 */
#include "engine/text/Fonts.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <limits>

#include "engine/DataFile.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Labels whose size is tweened ask for many sizes; past this many open faces they are all closed at
// the end of the frame and opened again as needed.
constexpr std::size_t MostOpenFaces = 64;

constexpr const char* DroidFallback = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

bool IsFile(const fs::path& path)
{
    // The error_code overload does not throw, so a missing path or an unreadable folder simply
    // counts as no file.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::string DefaultFile() { return std::string(Fonts::SystemFolder) + "/" + Fonts::DefaultFont + ".ttf"; }

// The family's own file for a style: "DejaVuSans.ttf" -> "DejaVuSans-BoldOblique.ttf".
std::string StyleFile(const std::string& file, bool bold, bool italic)
{
    const fs::path path(file);
    const std::string stem = path.stem().string();
    const std::string extension = path.extension().string();
    std::vector<std::string> suffixes;
    if (bold && italic)
        suffixes = {"-BoldOblique", "-BoldItalic"};
    else if (bold)
        suffixes = {"-Bold"};
    else
        suffixes = {"-Oblique", "-Italic"};
    // The first suffix with a file on disk wins, so Name-Oblique.ttf is taken before
    // Name-Italic.ttf. An empty result makes Styled synthesise the style from the plain file.
    for (const std::string& suffix : suffixes) {
        const fs::path candidate = path.parent_path() / (stem + suffix + extension);
        if (IsFile(candidate))
            return candidate.string();
    }
    return {};
}

} // namespace

Fonts::Fonts(World& world) : _world(world)
{
    // TTF_Init counts its calls, so several worlds may each hold one.
    _started = TTF_Init() == 0;
    if (!_started)
        Log::Error(std::string("SDL_ttf cannot start (") + TTF_GetError() + "): no text is drawn");
    // Added only when installed, because FallbackFor logs an error for a fallback it cannot open.
    if (IsFile(DroidFallback))
        _fallbacks.emplace_back(DroidFallback);
}

Fonts::~Fonts()
{
    // Faces are closed before TTF_Quit shuts the library down, and before _files, which is
    // destroyed only after this body has run.
    for (auto& [key, font] : _open)
        if (font)
            TTF_CloseFont(font);
    _open.clear();
    if (_started)
        TTF_Quit();
}

void Fonts::EndFrame()
{
    // At 64 faces nothing happens; at 65 all of them close. The bytes in _files stay, so reopening
    // a face needs no disk read.
    if (_open.size() <= MostOpenFaces)
        return;
    for (auto& [key, font] : _open)
        TTF_CloseFont(font);
    _open.clear();
}

void Fonts::AddFallback(std::string path) { _fallbacks.push_back(std::move(path)); }

std::string Fonts::FileOf(const std::string& name) const { return FileIn(_world.App().dataPath, name); }

std::string Fonts::FileIn(const std::string& dataPath, const std::string& name)
{
    // The recursion is one level deep, since DefaultFont is not empty. If no folder has the font,
    // the system path is returned anyway, so an empty name never gives an empty result.
    if (name.empty()) {
        const std::string shipped = FileIn(dataPath, DefaultFont);
        return shipped.empty() ? DefaultFile() : shipped;
    }
    const fs::path relative(name);
    if (!IsInsideDataFolder(relative))
        return {};
    std::vector<std::string> names;
    if (relative.has_extension())
        names = {name};
    else
        names = {name + ".ttf", name + ".otf"};
    const fs::path data(dataPath);
    // Extensions are the outer loop, so Title.ttf in the system folder is chosen before Title.otf
    // in the data folder.
    for (const std::string& candidate : names)
        for (const fs::path& folder : {data, data / "fonts", fs::path(SystemFolder)})
            if (IsFile(folder / candidate))
                return (folder / candidate).string();
    return {};
}

TTF_Font* Fonts::Open(const std::string& file, int style, int pixelSize, std::string& error)
{
    const auto key = std::make_tuple(file, style, pixelSize);
    if (const auto found = _open.find(key); found != _open.end())
        return found->second;
    const std::string* bytes = FileBytes(file, error);
    if (!bytes)
        return nullptr;
    // The size is passed to SDL_RWFromConstMem as an int, so a longer buffer must be refused
    // before the cast.
    if (bytes->size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "larger than 2 GB";
        return nullptr;
    }
    // From memory: opened from its file, FreeType reads each glyph's outline with a seek and a read of
    // its own, and a scene's first frame waited on those system calls for each text it drew.
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, pixelSize);
    if (!font) {
        error = TTF_GetError();
        return nullptr;
    }
    TTF_SetFontStyle(font, style);
    // Only faces that opened are stored, so EndFrame can close every entry without a null test,
    // and a failed file is tried again at the next request.
    _open.emplace(key, font);
    return font;
}

const std::string* Fonts::FileBytes(const std::string& file, std::string& error)
{
    if (const auto found = _files.find(file); found != _files.end())
        return &found->second;
    std::string bytes;
    if (!ReadDataFile(file, bytes, error))
        return nullptr;
    // Map nodes do not move when other files are added, so this pointer and the faces reading from
    // the bytes stay valid.
    return &_files.emplace(file, std::move(bytes)).first->second;
}

// emplace leaves an existing entry untouched, which matters because open faces may be reading from
// it.
void Fonts::AdoptFile(std::string file, std::string bytes) { _files.emplace(std::move(file), std::move(bytes)); }

TTF_Font* Fonts::Styled(const std::string& file, bool bold, bool italic, int pixelSize, std::string& error)
{
    // A sibling file already has the style drawn in, so it opens as TTF_STYLE_NORMAL; adding the
    // style flags would thicken or slant it twice.
    if (bold || italic) {
        const std::string own = StyleFile(file, bold, italic);
        if (!own.empty())
            if (TTF_Font* font = Open(own, TTF_STYLE_NORMAL, pixelSize, error))
                return font;
    }
    const int style = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
    return Open(file, style, pixelSize, error);
}

TTF_Font* Fonts::Get(const std::string& name, bool bold, bool italic, int pixelSize, const std::string& user)
{
    if (!_started)
        return nullptr;
    pixelSize = std::max(pixelSize, 1);
    const std::string file = FileOf(name);
    const std::string fallsBack = (user.empty() ? std::string("text") : user) + " falls back to DejaVu Sans";
    std::string error;
    if (!file.empty())
        if (TTF_Font* font = Styled(file, bold, italic, pixelSize, error))
            return font;
    const std::string shown = name.empty() ? DefaultFile() : name;
    // insert reports true only the first time, so later labels asking for the same name stay
    // silent.
    if (_reported.insert(shown).second) {
        if (file.empty())
            Log::Error(shown + ": no such font (is it in the data folder " + _world.App().dataPath + ", its fonts/ folder or " +
                       SystemFolder + "?); " + fallsBack);
        else
            Log::Error(file + ": not a font that can be read (" + error + "); " + fallsBack);
    }
    // The system DejaVu Sans is the file that just failed, so there is nothing further to try.
    if (file == DefaultFile())
        return nullptr;
    if (TTF_Font* font = Styled(DefaultFile(), bold, italic, pixelSize, error))
        return font;
    if (_reported.insert(DefaultFile()).second)
        Log::Error(DefaultFile() + ": DejaVu Sans cannot be read (" + error +
                   "); install fonts-dejavu-core (tools/install-deps.sh); no text is drawn");
    return nullptr;
}

TTF_Font* Fonts::FallbackFor(char32_t codepoint, bool bold, bool italic, int pixelSize)
{
    if (!_started)
        return nullptr;
    for (const std::string& file : _fallbacks) {
        std::string error;
        const int style = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
        // Fallbacks bypass Styled: their bold and italic are always synthesised, even if a styled
        // file lies beside them.
        TTF_Font* font = Open(file, style, std::max(pixelSize, 1), error);
        if (!font) {
            if (_reported.insert(file).second)
                Log::Error(file + ": not a font that can be read (" + error + "); it is skipped as a fallback");
            continue;
        }
        if (TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint)))
            return font;
    }
    return nullptr;
}

} // namespace engine
