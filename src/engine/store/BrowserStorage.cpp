#include "engine/store/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// One copy at a time; writes made while one runs are taken by one more copy after it.
EM_JS(void, QuorSaveBrowserStorage, (), {
    if (Module.quorStorageSaving) {
        Module.quorStorageAgain = true;
        return;
    }
    Module.quorStorageSaving = true;
    const save = function() {
        FS.syncfs(false, function(error) {
            if (error)
                console.error("The persistent store could not be saved in the browser's storage: " + error);
            if (Module.quorStorageAgain) {
                Module.quorStorageAgain = false;
                save();
            } else {
                Module.quorStorageSaving = false;
            }
        });
    };
    save();
});

namespace engine {

void SaveBrowserStorage() { QuorSaveBrowserStorage(); }

} // namespace engine

#else

namespace engine {

void SaveBrowserStorage() {}

} // namespace engine

#endif
