// What the web build adds to Emscripten's runtime (linked with --js-library):
// the mends its SDL 1.2 emulation needs to run the game as the desktop does,
// the frame wait, and the files kept in the browser's storage.

mergeInto(LibraryManager.library, {
  $DelvoMends__deps: ['$SDL'],
  $DelvoMends__postset: 'DelvoMends.install();',
  $DelvoMends: {
    install: function() {
      // Every blit onto a work surface copies the canvas back into memory
      // for code that reads pixels; the game never does, and the copies
      // cost more than half of each frame (27 frames a second against 60).
      SDL.defaults.discardOnLock = true;
      // Its warning about copying would now be untrue.
      warnOnce.shown = warnOnce.shown || {};
      warnOnce.shown['WARNING: copying canvas data to memory for compatibility'] = 1;

      // Focus loss arrives as SDL2-style window events, while the game reads
      // SDL 1.2's active event: a page that loses the focus or is hidden
      // reports it as that, and the game pauses as it does on the desktop.
      var makeCEvent = SDL.makeCEvent;
      SDL.makeCEvent = function(event, ptr) {
        if (event.type === 'blur' || (event.type === 'visibilitychange' && !event.visible)) {
          HEAP32[ptr >> 2] = 0x7000;  // SDL_ACTIVEEVENT
          HEAP8[ptr + 4] = 0;         // gain: lost
          HEAP8[ptr + 5] = 2;         // SDL_APPINPUTFOCUS
          return;
        }
        return makeCEvent(event, ptr);
      };
    }
  },

  // The emulation never sets the key count, and the game takes no keys
  // from a state of no length: give the size of the state array.
  SDL_GetKeyState__deps: ['SDL_GetKeyboardState', '$DelvoMends'],
  SDL_GetKeyState: function(numKeys) {
    return _SDL_GetKeyboardState(numKeys);
  },

  // The emulation draws with the canvas, which has no colour key, and leaves
  // SDL_SetColorKey empty (magenta boxes around every sprite). The key's
  // pixels are made transparent once, when it is set; the game keys only
  // pictures it never draws into. Colours are compared as the 16-bit
  // display sees them, so a 5-6-5 picture keys as a 24-bit one does.
  SDL_SetColorKey__deps: ['$DelvoMends'],
  SDL_SetColorKey: function(surf, flag, key) {
    var data = SDL.surfaces[surf];
    if (!data || !data.ctx || !(flag & 0x00020000)) return 0;  // SDL_SRCCOLORKEY here
    var r = (key & 0xff) >> 3, g = ((key >> 8) & 0xff) >> 2, b = ((key >> 16) & 0xff) >> 3;
    var image = data.ctx.getImageData(0, 0, data.width, data.height);
    var p = image.data;
    for (var i = 0; i < p.length; i += 4) {
      if ((p[i] >> 3) === r && (p[i + 1] >> 2) === g && (p[i + 2] >> 3) === b) p[i + 3] = 0;
    }
    data.ctx.putImageData(image, 0, 0);
    return 0;
  },

  // Missing from the emulation; every surface there is already in the
  // display's format, so a copy serves (it keeps the transparent pixels).
  SDL_DisplayFormat__deps: ['SDL_ConvertSurface'],
  SDL_DisplayFormat: function(surf) {
    return _SDL_ConvertSurface(surf);
  },

  // The emulation shows blits onto the display at once and does nothing
  // here; the count of frames shown is what the page's frame rate and the
  // browser test read.
  SDL_UpdateRect: function(surf, x, y, w, h) {
    Module['framesShown'] = (Module['framesShown'] || 0) + 1;
  },

  // Alt+Enter switches the desktop's window; on the web the page puts its
  // own element in full screen (web/index.html), where the picture keeps its
  // scale, instead of the emulation stretching the canvas to the screen.
  SDL_WM_ToggleFullScreen: function(surf) {
    return 1;
  },

  // The game leaves through SDL_Quit, which the emulation ignores, and a
  // page cannot close itself: the sound stops and the page is told, so that
  // it can say the game has ended.
  SDL_Quit__deps: ['SDL_AudioQuit'],
  SDL_Quit: function() {
    _SDL_AudioQuit();
    if (Module['onGameLeft']) Module['onGameLeft']();
  },

  // The frame wait: until the browser's next display refresh, or at most
  // timeoutMillis (a hidden page has no refreshes). Returns the display's
  // refresh period in microseconds, 0 when the timeout ended the wait.
  $DelvoRefresh: {
    last: 0,      // when the latest refresh began (its requestAnimationFrame time)
    period: 0,    // microseconds between refreshes, smoothed; 0 until measured
    strange: 0,   // periods in a row far from the one measured
    measure: function(time) {
      var gap = (time - DelvoRefresh.last) * 1000, period = DelvoRefresh.period;
      DelvoRefresh.last = time;
      if (gap <= 0 || gap > 100000) return;
      // A frame that took longer than a refresh skips one: that gap is not
      // the display's, unless the display keeps to it (it was changed).
      if (!period) {
        DelvoRefresh.period = gap;
      } else if (gap > period * 0.75 && gap < period * 1.25) {
        DelvoRefresh.strange = 0;
        DelvoRefresh.period = period + (gap - period) / 16;
      } else if (++DelvoRefresh.strange >= 30) {
        DelvoRefresh.strange = 0;
        DelvoRefresh.period = gap;
      }
    }
  },
  delvo_wait_refresh__deps: ['$Asyncify', '$DelvoRefresh'],
  delvo_wait_refresh: function(timeoutMillis) {
    return Asyncify.handleSleep(function(wakeUp) {
      var woken = false;
      var timer = setTimeout(function() {
        if (woken) return;
        woken = true;
        wakeUp(0);
      }, timeoutMillis);
      requestAnimationFrame(function(time) {
        DelvoRefresh.measure(time);
        if (woken) return;
        woken = true;
        clearTimeout(timer);
        wakeUp(Math.round(DelvoRefresh.period));
      });
    });
  },
  // How long ago the latest refresh began, in microseconds.
  delvo_refresh_age_micros__deps: ['$DelvoRefresh'],
  delvo_refresh_age_micros: function() {
    return Math.max(0, Math.round((performance.now() - DelvoRefresh.last) * 1000));
  },

  // Pads, as the emulation sees them (navigator.getGamepads). A slot may
  // hold nothing, or a pad that has gone.
  delvo_pad_present__deps: ['$SDL'],
  delvo_pad_present: function(slot) {
    var pad = SDL.getGamepad(slot);
    return pad && pad.connected !== false ? 1 : 0;
  },
  delvo_pad_slot__deps: ['$SDL', 'delvo_pad_present'],
  delvo_pad_slot: function(index) {
    if (_delvo_pad_present(index)) return index;
    var pads = SDL.getGamepads();
    for (var slot = 0; slot < pads.length; slot++) if (_delvo_pad_present(slot)) return slot;
    return -1;
  },

  delvo_pad_fresh__deps: ['$SDL'],
  delvo_pad_fresh: function(pad) {
    var seen = SDL.lastJoystickState[pad];
    if (!seen) return;
    seen.buttons = seen.buttons.map(function() { return false; });
    seen.axes = seen.axes.map(function() { return 0; });
    seen.timestamp = -1;
  },

  // Files the program writes live in memory and are lost with the page, so
  // each one it keeps is copied under /keep, an IndexedDB-backed folder,
  // and written through; before the program starts the page puts every kept
  // file back in its place.
  $DelvoStore__deps: ['$FS', '$IDBFS', '$PATH', '$PATH_FS'],
  $DelvoStore__postset: 'addOnPreRun(DelvoStore.restore);',
  $DelvoStore: {
    root: '/keep',
    syncing: false,
    again: false,
    restore: function() {
      FS.mkdir(DelvoStore.root);
      FS.mount(IDBFS, {}, DelvoStore.root);
      addRunDependency('delvo-store');
      FS.syncfs(true, function(error) {
        if (error) err('cannot read the kept files: ' + error);
        else DelvoStore.copyBack(DelvoStore.root);
        removeRunDependency('delvo-store');
      });
    },
    copyBack: function(folder) {
      FS.readdir(folder).forEach(function(name) {
        if (name === '.' || name === '..') return;
        var path = folder + '/' + name;
        if (FS.isDir(FS.stat(path).mode)) return DelvoStore.copyBack(path);
        var original = path.substr(DelvoStore.root.length);
        FS.mkdirTree(PATH.dirname(original));
        FS.writeFile(original, FS.readFile(path));
      });
    },
    // A file that is gone takes its copy with it; one that has not changed
    // is left as it is, so that nothing is written through for it.
    keep: function(path) {
      var original = PATH_FS.resolve(path);
      var copy = DelvoStore.root + original;
      var read = function(file) {
        try { return FS.readFile(file); } catch (e) { return null; }
      };
      var now = read(original), kept = read(copy);
      if (!now && !kept) return;
      if (now && kept && now.length === kept.length && now.every(function(b, i) { return b === kept[i]; })) return;
      try {
        if (now) {
          FS.mkdirTree(PATH.dirname(copy));
          FS.writeFile(copy, now);
        } else {
          FS.unlink(copy);
        }
      } catch (e) {
        err('cannot keep ' + original + ': ' + e);
        return;
      }
      DelvoStore.writeThrough();
    },
    writeThrough: function() {
      if (DelvoStore.syncing) {
        DelvoStore.again = true;
        return;
      }
      DelvoStore.syncing = true;
      FS.syncfs(false, function(error) {
        if (error) err('cannot keep the files: ' + error);
        else Module['keptWrites'] = (Module['keptWrites'] || 0) + 1;
        DelvoStore.syncing = false;
        if (DelvoStore.again) {
          DelvoStore.again = false;
          DelvoStore.writeThrough();
        }
      });
    }
  },

  delvo_keep_file__deps: ['$DelvoStore'],
  delvo_keep_file: function(path) {
    DelvoStore.keep(UTF8ToString(path));
  },
});
