#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/EngineSystem.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class World;

// The fonts text is drawn with, opened once per file, size and style: `World::GetSystem<Fonts>()`.
// The fonts are owned here and closed with the world; callers use them within one drawing only.
class Fonts final : public EngineSystem {
public:
    // Where DejaVu Sans, the font of every label that names none, is installed (fonts-dejavu-core).
    static constexpr const char* SystemFolder = "/usr/share/fonts/truetype/dejavu";
    static constexpr const char* DefaultFont = "DejaVuSans";

    explicit Fonts(World& world);
    ~Fonts() override;
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The font `name` at `pixelSize` pixels: a file of the data folder ("fonts/Title" reads
    // data/fonts/Title.ttf, or .otf; "Title" is also looked for in data/fonts/) or of the system
    // DejaVu folder ("DejaVuSerif"); empty for DejaVu Sans. Bold and italic take the family's own
    // files beside it (Name-Bold, Name-Oblique or Name-Italic, Name-BoldOblique or Name-BoldItalic)
    // and are slanted or thickened by FreeType when it has none. A font that cannot be found or read
    // logs one error naming the file and `user` (such as "TextLabel of 'Title'"), and DejaVu Sans is
    // used instead. Null only when not even DejaVu Sans can be opened. A data folder that ships
    // DejaVuSans.ttf (the browser build's: a page has no system fonts) has its own used for DejaVu Sans.
    TTF_Font* Get(const std::string& name, bool bold, bool italic, int pixelSize, const std::string& user = {});
    // The first fallback font that has a glyph for `codepoint` (for scripts the label's font lacks,
    // such as Japanese in DejaVu Sans), or null when none has: the label's font then draws its
    // missing-glyph box.
    TTF_Font* FallbackFor(char32_t codepoint, bool bold, bool italic, int pixelSize);
    // Tried in the order added; by default the system's Droid Sans Fallback when it is installed
    // (fonts-droid-fallback), which covers Chinese, Japanese and Korean.
    void AddFallback(std::string path);
    void ClearFallbacks() { _fallbacks.clear(); }

    // Closes every face when too many sizes were opened; they reopen as they are asked for.
    void EndFrame() override;

    // Keeps `bytes`, read ahead of their first use (a scene load reads the fonts its texts name on its
    // thread), as the whole of the font file `file` (FileOf's); a file read already stays.
    void AdoptFile(std::string file, std::string bytes);
    // Whether the font file `file` has been read.
    bool HasFile(const std::string& file) const { return _files.contains(file); }

    // The file a name reads, or empty when there is none.
    std::string FileOf(const std::string& name) const;
    // The same for the data folder `dataPath`, without a world (checkers of scene data).
    static std::string FileIn(const std::string& dataPath, const std::string& name);

private:
    TTF_Font* Open(const std::string& file, int style, int pixelSize, std::string& error);
    // The whole of a font file, read on its first use and kept while the fonts are: the faces opened
    // from it read their glyphs from these bytes. Null, with `error` saying why, when it cannot be read.
    const std::string* FileBytes(const std::string& file, std::string& error);
    TTF_Font* Styled(const std::string& file, bool bold, bool italic, int pixelSize, std::string& error);

    World& _world;
    bool _started = false;
    // Declared before the faces, which read from these bytes until they are closed.
    std::map<std::string, std::string, std::less<>> _files;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> _open;
    // Files already reported, so a broken font logs once however many labels ask for it.
    std::set<std::string, std::less<>> _reported;
    std::vector<std::string> _fallbacks;
};

} // namespace engine
