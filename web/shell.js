// The page's side of the game (linked in front of sledrun.js): the command line from the address, the
// saved progress in IndexedDB, the sound unlocked by the first input, and the browser's own keys and
// gestures turned into the game's.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  // Where SDL_GetPrefPath puts the game's folder on the web; mounted on IndexedDB.
  var STORE = '/libsdl';

  // ?arg=--events&arg=--level&arg=3 is the command line "--events --level 3".
  Module.arguments = new URLSearchParams(location.search).getAll('arg');
  Module.canvas = document.getElementById('canvas');
  Module.print = Module.print || function (line) { console.log(line); };
  Module.printErr = Module.printErr || function (line) { console.warn(line); };

  // Browsers let a page make sound only after a touch, a click or a key. Emscripten's OpenAL makes its
  // audio context when the game opens its sound device (after the first frame); every context made is
  // remembered and resumed on the first input that counts (Chromium counts touchend, not touchstart).
  var contexts = [];
  var RealContext = window.AudioContext || window.webkitAudioContext;
  if (RealContext) {
    var Remembered = function (options) {
      var ctx = new RealContext(options);
      contexts.push(ctx);
      return ctx;
    };
    Remembered.prototype = RealContext.prototype;
    window.AudioContext = window.webkitAudioContext = Remembered;
  }
  Module.audioContexts = contexts;
  function unlock() {
    contexts.forEach(function (ctx) { if (ctx.state === 'suspended') ctx.resume(); });
  }
  ['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, unlock, { capture: true, passive: true });
  });

  // Saved progress: loaded before main() runs, written back after every change. Changes of one frame
  // come together into one write, and a change during a write gets a write of its own after it, so a
  // closed tab loses at most the write in flight. A visit that could not read what IndexedDB holds
  // plays on in memory and writes nothing back: its fresh store would replace the player's progress.
  var dirty = false, syncing = false, scheduled = false, unread = false;
  function sync() {
    scheduled = false;
    if (syncing || !dirty) return;
    dirty = false;
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('sledrun: saving to IndexedDB failed: ' + err);
      if (dirty) schedule();
    });
  }
  function schedule() {
    if (scheduled) return;
    scheduled = true;
    setTimeout(sync, 0);
  }
  Module.storeIdle = function () { return !dirty && !syncing && !scheduled; };
  // IndexedDB keeps a file by its time stamp: a write within the millisecond of the last one must still
  // look newer, or it would not be saved.
  var lastStamp = 0;
  function touched(path) {
    if (unread || typeof path !== 'string' || path.indexOf(STORE + '/') !== 0) return;
    dirty = true;
    schedule();
  }
  function stamp(node) {
    lastStamp = Math.max(Date.now(), lastStamp + 1);
    node.timestamp = lastStamp;
  }
  function watch(name, pathOf) {
    var real = FS[name];
    if (!real) return;
    FS[name] = function () {
      var result = real.apply(this, arguments);
      var path = pathOf.apply(null, arguments);
      if (typeof path === 'string' && path.indexOf(STORE + '/') === 0) {
        try {
          stamp(FS.lookupPath(path).node);
        } catch (e) { /* gone: an unlink or a rename away */ }
        touched(path);
      }
      return result;
    };
  }
  // Before main, once the code is compiled: the files are written into the game's memory.
  function loadStore() {
    FS.mkdir(STORE);
    FS.mount(IDBFS, {}, STORE);
    // Writes are the common case (every commit of the store): no path lookup for them.
    var realWrite = FS.write;
    FS.write = function (stream) {
      var result = realWrite.apply(this, arguments);
      if (stream.path && stream.path.indexOf(STORE + '/') === 0) {
        stamp(stream.node);
        touched(stream.path);
      }
      return result;
    };
    watch('truncate', function (path) { return typeof path === 'string' ? path : undefined; });
    watch('ftruncate', function (fd) { var s = FS.getStream(fd); return s && s.path; });
    watch('unlink', function (path) { return path; });
    watch('rename', function (from, to) { touched(from); return to; });
    Module.addRunDependency('sledrun-store');
    storeOpen.then(function () {
      FS.syncfs(true, function (err) {
        if (err) {
          unread = true;
          dirty = false;
          console.warn('sledrun: the saved progress could not be read from IndexedDB (' + err +
            '); this visit is played in memory and saves nothing, so what is there stays as it was');
        }
        Module.removeRunDependency('sledrun-store');
      });
    });
  }
  Module.preRun = Module.preRun || [];
  Module.preRun.push(loadStore);
  // Opening the database is most of the wait (a fresh profile creates it). The page asks for it before
  // this script has even arrived (index.html); its connection is taken where it is the database IDBFS
  // would open, else IDBFS opens its own at once, while the code is still compiling. The load above
  // reads the files once it is open: they cannot be written before the code's memory exists.
  var storeOpen = Promise.resolve();
  Module.preInit = Module.preInit || [];
  Module.preInit.push(function () {
    storeOpen = Promise.resolve(Module.storeOpening).then(function (db) {
      if (db && db.version === IDBFS.DB_VERSION && db.objectStoreNames.contains(IDBFS.DB_STORE_NAME) &&
          !IDBFS.dbs[STORE]) {
        IDBFS.dbs[STORE] = db;
        return;
      }
      if (db) db.close();
      return new Promise(function (opened) { IDBFS.getDB(STORE, function () { opened(); }); });
    });
  });
  // A tab that goes away writes what it has.
  window.addEventListener('pagehide', function () { if (dirty) sync(); });

  // The page is not quit, it is left: a hidden tab pauses a ride, Escape (SDL's own key) and the
  // phone's back gesture are the game's back key. The gesture pops the entry pushed here, which is put
  // back at once so that the next one is caught too.
  document.addEventListener('visibilitychange', function () {
    if (document.hidden && Module._sledrun_pause_if_riding) Module._sledrun_pause_if_riding();
    if (document.hidden && dirty) sync();
  });
  history.pushState({ sledrun: true }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ sledrun: true }, '');
    if (Module._sledrun_back) Module._sledrun_back();
  });
})();
