#pragma once

namespace engine {

// A browser page keeps its files in memory. Before the game starts, the page mounts the user's data
// folder (SDL's, where the persistent store lives) on the page's IndexedDB and fills it from there
// (BrowserStorage.js); this copies the folder back after a write, so the values survive a reload. The
// copy finishes a moment later: IndexedDB has no synchronous form. Elsewhere files are on disk already
// and this does nothing.
void SaveBrowserStorage();

} // namespace engine
