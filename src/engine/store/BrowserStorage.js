// Mounts SDL's user data folder, where the persistent store lives, on the page's IndexedDB and fills it
// from there before the game starts (BrowserStorage.h).
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
    FS.mkdir("/libsdl");
    FS.mount(IDBFS, {}, "/libsdl");
    addRunDependency("quor-storage");
    FS.syncfs(true, function(error) {
        if (error)
            console.error("The browser's storage cannot be read; the game starts with an empty store: " + error);
        removeRunDependency("quor-storage");
    });
});
