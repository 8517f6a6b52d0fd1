'use strict';
// The web build played in a real browser: headless Chromium driven over its
// DevTools pipe (file descriptors 3 and 4, NUL-separated JSON), with nothing
// but node's own modules, so Debian's nodejs runs it as it is.
//
//   node tests/web/browser_test.js PAGE_DIR RUN_DIR DESKTOP_DELVO OUT_DIR [PAGE_ZIP]
//
// PAGE_DIR is the built page (PAGE_ZIP, web.sh --zip's, the same page
// zipped: the test then plays it unpacked), RUN_DIR the run folder it was packed from,
// DESKTOP_DELVO a desktop build of the game whose title frames the page's
// must match; screenshots and a summary go to OUT_DIR. DELVO_WEB_PORT picks
// the port on 127.0.0.1 (by default one the system gives).

const { spawn, spawnSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const [builtPageDir, runDir, desktopDelvo, outDir, pageZip] = process.argv.slice(2);
// With a zip of the page the test plays the page unpacked from it, as a
// static game host serves it.
let pageDir = builtPageDir;
if (!outDir && require.main === module) {
  console.error('usage: browser_test.js PAGE_DIR RUN_DIR DESKTOP_DELVO OUT_DIR [PAGE_ZIP]');
  process.exit(2);
}
// The server's address, once it listens (on a port the system gives, unless
// DELVO_WEB_PORT picks one).
let url = null;
const Width = 320, Height = 240;
// A 5-6-5 display drops the low 3 bits of red and blue and 2 of green; a
// browser canvas keeps all 8.
const Tolerance = 8;
const summary = {};
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
}
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// ---- pictures -------------------------------------------------------------

// A BMP as RGBA rows top to bottom: 16-bit 5-6-5 (bit fields), 24-bit and
// 32-bit, the forms the game's pictures and SDL's saved frames take.
function readBmp(file) {
  const b = fs.readFileSync(file);
  if (b.toString('latin1', 0, 2) !== 'BM') throw new Error(`${file}: not a BMP`);
  const offset = b.readUInt32LE(10), header = b.readUInt32LE(14);
  const width = b.readInt32LE(18), rawHeight = b.readInt32LE(22);
  const bpp = b.readUInt16LE(28), compression = b.readUInt32LE(30);
  const height = Math.abs(rawHeight), bottomUp = rawHeight > 0;
  let masks = null;
  if (compression === 3) {
    const at = header >= 52 ? 54 : 14 + header;
    masks = [b.readUInt32LE(at), b.readUInt32LE(at + 4), b.readUInt32LE(at + 8)];
  } else if (bpp === 16) {
    masks = [0x7c00, 0x03e0, 0x001f];
  }
  const stride = Math.ceil((width * bpp) / 32) * 4;
  const rgba = Buffer.alloc(width * height * 4);
  const channel = (v, mask) => {
    let shift = 0;
    while (!((mask >>> shift) & 1)) shift++;
    const max = mask >>> shift;
    return Math.round((((v & mask) >>> shift) * 255) / max);
  };
  for (let y = 0; y < height; y++) {
    const row = offset + (bottomUp ? height - 1 - y : y) * stride;
    for (let x = 0; x < width; x++) {
      const o = (y * width + x) * 4;
      if (bpp === 24 || (bpp === 32 && !masks)) {
        const p = row + x * (bpp / 8);
        rgba[o] = b[p + 2]; rgba[o + 1] = b[p + 1]; rgba[o + 2] = b[p];
      } else {
        const v = bpp === 16 ? b.readUInt16LE(row + x * 2) : b.readUInt32LE(row + x * 4);
        rgba[o] = channel(v, masks[0]); rgba[o + 1] = channel(v, masks[1]); rgba[o + 2] = channel(v, masks[2]);
      }
      rgba[o + 3] = 255;
    }
  }
  return { width, height, rgba };
}

// A small BMP of the two forms the game's pictures come in: 24-bit, and
// 16-bit 5-6-5 with bit fields (BI_BITFIELDS), as the art generator may write.
function writeBmp(bits, width, height, pixels) {
  const stride = Math.ceil((width * bits) / 32) * 4;
  const offset = bits === 16 ? 66 : 54;
  const b = Buffer.alloc(offset + stride * height);
  b.write('BM', 0, 'latin1');
  b.writeUInt32LE(b.length, 2);
  b.writeUInt32LE(offset, 10);
  b.writeUInt32LE(40, 14);
  b.writeInt32LE(width, 18);
  b.writeInt32LE(height, 22);
  b.writeUInt16LE(1, 26);
  b.writeUInt16LE(bits, 28);
  b.writeUInt32LE(bits === 16 ? 3 : 0, 30);
  b.writeUInt32LE(stride * height, 34);
  if (bits === 16) {
    b.writeUInt32LE(0xf800, 54);
    b.writeUInt32LE(0x07e0, 58);
    b.writeUInt32LE(0x001f, 62);
  }
  for (let y = 0; y < height; y++) {
    const row = offset + (height - 1 - y) * stride;
    for (let x = 0; x < width; x++) {
      const [r, g, bl] = pixels[y * width + x];
      if (bits === 16) b.writeUInt16LE(((r >> 3) << 11) | ((g >> 2) << 5) | (bl >> 3), row + x * 2);
      else { b[row + x * 3] = bl; b[row + x * 3 + 1] = g; b[row + x * 3 + 2] = r; }
    }
  }
  return b;
}

// Pixels of `picture` (all, or all but its magenta ones) that differ from the
// frame at (x0, y0) by more than the tolerance, outside the skipped rows.
function compareAt(frame, picture, x0, y0, { keyed = false, skipRows = [] } = {}) {
  let counted = 0, off = 0;
  for (let y = 0; y < picture.height; y++) {
    if (skipRows.some(([a, b]) => y0 + y >= a && y0 + y <= b)) continue;
    for (let x = 0; x < picture.width; x++) {
      const p = (y * picture.width + x) * 4;
      const r = picture.rgba[p], g = picture.rgba[p + 1], bl = picture.rgba[p + 2];
      if (keyed && r >> 3 === 31 && g >> 2 === 0 && bl >> 3 === 31) continue;
      const fx = x0 + x, fy = y0 + y;
      if (fx < 0 || fy < 0 || fx >= Width || fy >= Height) continue;
      const f = (fy * Width + fx) * 4;
      counted++;
      if (Math.abs(frame[f] - r) > Tolerance || Math.abs(frame[f + 1] - g) > Tolerance ||
          Math.abs(frame[f + 2] - bl) > Tolerance) off++;
    }
  }
  return { counted, off };
}

function meanLevel(frame, x0, y0, w, h) {
  let sum = 0;
  for (let y = y0; y < y0 + h; y++)
    for (let x = x0; x < x0 + w; x++) {
      const f = (y * Width + x) * 4;
      sum += frame[f] + frame[f + 1] + frame[f + 2];
    }
  return sum / (w * h * 3);
}

function pictureOfSlot(list, slot) {
  const line = fs.readFileSync(path.join(runDir, 'data/bmp', list), 'utf8')
    .split('\n').find((l) => l.split(/\s+/)[0] === String(slot));
  return readBmp(path.join(runDir, 'data/bmp', line.split(/\s+/)[1]));
}

// ---- the desktop's title frames ------------------------------------------

// The desktop build under SDL's dummy driver, which saves every frame it
// shows; a few seconds of the title screen cover the scrolling background's
// and the menu's whole cycle.
function desktopTitleFrames() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'delvo-desktop-'));
  spawnSync('cp', ['-R', `${runDir}/.`, dir]);
  fs.copyFileSync(desktopDelvo, path.join(dir, 'delvo'));
  fs.chmodSync(path.join(dir, 'delvo'), 0o755);
  for (const f of ['delvo.scr', 'delvotime.scr']) fs.rmSync(path.join(dir, 'data', f), { force: true });
  spawnSync('./delvo', [], {
    cwd: dir, timeout: 7000, stdio: 'ignore',
    env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy',
           SDL_VIDEO_DUMMY_SAVE_FRAMES: '1', SDL12COMPAT_WINDOW_SCALING: '1' },
  });
  const names = fs.readdirSync(dir).filter((n) => /^SDL_window.*\.bmp$/.test(n)).sort();
  // The fade-in is over after its 17 frames; keep what follows.
  const frames = names.slice(30).map((n) => readBmp(path.join(dir, n)))
    .filter((f) => f.width === Width && f.height === Height);
  fs.rmSync(dir, { recursive: true, force: true });
  return frames;
}

// ---- a small static server --------------------------------------------------

// The folder it serves may change (server.dir); with server.offline set it
// answers nothing, as a page without a network finds, and counts what it
// was asked for.
function serve(dir) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                  '.data': 'application/octet-stream', '.png': 'image/png',
                  '.webmanifest': 'application/manifest+json' };
  const server = http.createServer((req, res) => {
    if (server.offline) {
      server.askedOffline++;
      req.socket.destroy();
      return;
    }
    const name = decodeURIComponent(req.url.split('?')[0]);
    const file = path.join(server.dir, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(server.dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                         'Cache-Control': 'no-cache' });
    fs.createReadStream(file).pipe(res);
  });
  server.dir = dir;
  server.offline = false;
  server.askedOffline = 0;
  return new Promise((done) => server.listen(Number(process.env.DELVO_WEB_PORT || 0), '127.0.0.1', () => {
    url = `http://127.0.0.1:${server.address().port}/`;
    done(server);
  }));
}

// ---- the browser ------------------------------------------------------------

function findChromium() {
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error('no chromium on PATH');
}

const browsers = new Set();
// However the browser or the page hangs, the test ends.
setTimeout(() => {
  console.error('FAIL the browser test did not finish within 10 minutes');
  for (const child of browsers) child.kill('SIGKILL');
  process.exit(1);
}, 10 * 60 * 1000).unref();

class Browser {
  constructor(profile) {
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                  '--disable-background-networking', '--disable-component-update', '--disable-sync',
                  `--user-data-dir=${profile}`, '--remote-debugging-pipe', '--window-size=1000,800',
                  // As a player's browser: no sound before a key, a click or a tap.
                  '--autoplay-policy=document-user-activation-required',
                  'about:blank'];
    // Chromium's sandbox does not run as root.
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    this.child = spawn(findChromium(), args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    this.child.stderr.on('data', () => {});
    this.exited = new Promise((done) => this.child.on('exit', done));
    // A browser that goes away fails what still waits for it.
    this.child.on('exit', () => {
      for (const { fail, method } of this.waiting.values()) fail(new Error(`${method}: the browser has gone`));
      this.waiting.clear();
    });
    browsers.add(this.child);
    this.nextId = 1;
    this.waiting = new Map();
    this.console = [];
    let pending = '';
    this.child.stdio[4].on('data', (chunk) => {
      pending += chunk.toString('utf8');
      let end;
      while ((end = pending.indexOf('\0')) >= 0) {
        this.receive(JSON.parse(pending.slice(0, end)));
        pending = pending.slice(end + 1);
      }
    });
  }
  receive(message) {
    if (message.id && this.waiting.has(message.id)) {
      const { done, fail, method } = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (message.error) fail(new Error(`${method}: ${message.error.message}`));
      else done(message.result);
    } else if (message.method === 'Runtime.consoleAPICalled') {
      const text = message.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
      for (const line of text.split('\n')) this.console.push(line);
    }
  }
  send(method, params = {}) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (this.session) message.sessionId = this.session;
    this.child.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((done, fail) => this.waiting.set(id, { done, fail, method }));
  }
  // `before` sets the page up before it loads (its viewport, touch, stand-ins).
  async open(address, before) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    this.session = sessionId;
    await this.send('Runtime.enable');
    await this.send('Page.enable');
    await this.send('Performance.enable');
    if (before) await before();
    await this.send('Page.navigate', { url: address });
  }
  async eval(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate',
      { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  }
  async waitFor(expression, ms, what) {
    const end = Date.now() + ms;
    for (;;) {
      const value = await this.eval(expression).catch(() => undefined);
      if (value) return value;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await sleep(50);
    }
  }
  // The canvas as the game last showed it: 320x240 RGBA.
  async frame() {
    const text = await this.eval(`(() => {
      const d = Module.canvas.getContext('2d').getImageData(0, 0, ${Width}, ${Height}).data;
      let s = '';
      for (let i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));
      return btoa(s);
    })()`);
    return Buffer.from(text, 'base64');
  }
  async shot(name) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(path.join(outDir, `${name}.png`), Buffer.from(data, 'base64'));
  }
  async key(key, holdMs = 100, afterMs = 300, modifiers = 0) {
    const keys = {
      Escape: ['Escape', 27], F11: ['F11', 122],
      ' ': ['Space', 32], Enter: ['Enter', 13], p: ['KeyP', 80], q: ['KeyQ', 81],
      ArrowLeft: ['ArrowLeft', 37], ArrowUp: ['ArrowUp', 38], ArrowRight: ['ArrowRight', 39],
      ArrowDown: ['ArrowDown', 40], w: ['KeyW', 87], e: ['KeyE', 69], b: ['KeyB', 66],
      Backspace: ['Backspace', 8],
    };
    const [code, keyCode] = keys[key];
    const event = { key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode, modifiers };
    await this.send('Input.dispatchKeyEvent', { type: 'keyDown', ...event });
    await sleep(holdMs);
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
    await sleep(afterMs);
  }
  // Fingers on the screen: each a point [x, y] in CSS pixels; none lifts them all.
  async touch(type, points) {
    await this.send('Input.dispatchTouchEvent',
                    { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
  }
  async tap(x, y, holdMs = 80, afterMs = 250) {
    await this.touch('touchStart', [[x, y]]);
    await sleep(holdMs);
    await this.touch('touchEnd', []);
    await sleep(afterMs);
  }
  async click(x, y) {
    const at = { x, y, button: 'left', clickCount: 1 };
    await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...at });
    await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...at });
  }
  // An element's box in CSS pixels, with its middle.
  async box(selector) {
    return this.eval(`(() => {
      const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height,
               x: r.left + r.width / 2, y: r.top + r.height / 2 };
    })()`);
  }
  async viewport(width, height, mobile) {
    await this.send('Emulation.setDeviceMetricsOverride',
                    { width, height, deviceScaleFactor: mobile ? 3 : 1, mobile, screenWidth: width, screenHeight: height });
    await sleep(400);
  }
  async metric(name) {
    const { metrics } = await this.send('Performance.getMetrics');
    return metrics.find((m) => m.name === name).value;
  }
  async close(name) {
    fs.writeFileSync(path.join(outDir, `${name}-console.txt`), this.console.join('\n') + '\n');
    this.session = undefined;
    await this.send('Browser.close').catch(() => {});
    await Promise.race([this.exited, sleep(10000)]);
    this.child.kill();
  }
}

// ---- the plays --------------------------------------------------------------

const resultLine = /^(-?\d+) (-?\d+) 1000000$/;
// Typed, as a desktop player types them: counting arrow taps along the strip
// goes wrong when a loaded machine holds a tap past the repeat delay.
const initials = 'web';

async function loadPage(browser, before) {
  const start = Date.now();
  await browser.open(url, before);
  await browser.waitFor('typeof Module !== "undefined" && Module.framesShown > 0', 30000, 'the first frame');
  return Date.now() - start;
}

async function firstSession(profile, titleFrames) {
  const browser = new Browser(profile);
  try {
    const firstFrame = await loadPage(browser);
    summary.firstFrameMs = firstFrame;
    check(firstFrame < 10000, `the first frame appears within seconds (${firstFrame} ms)`);
    // Listen to what the mixer hands to the browser: the loudest sample of each buffer.
    await browser.eval(`(() => {
      Module.loudest = 0;
      const push = SDL.audio.pushAudio;
      SDL.audio.pushAudio = function(ptr, size) {
        for (let i = ptr >> 1; i < (ptr + size) >> 1; i++) Module.loudest = Math.max(Module.loudest, Math.abs(HEAP16[i]));
        return push.apply(this, arguments);
      };
      return 1;
    })()`);
    await sleep(1500);

    // The title screen for DELVO_PACING_SECONDS (20 by default).
    const task0 = await browser.metric('TaskDuration');
    // How many new frames each display refresh brought: 1 is smooth.
    await browser.eval(`(() => {
      Module.perRefresh = [0, 0, 0];
      let last = Module.framesShown;
      const tick = () => {
        Module.perRefresh[Math.min(2, Module.framesShown - last)]++;
        last = Module.framesShown;
        if (!Module.stopCounting) requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
      return 1;
    })()`);
    const [frames0, time0] = await browser.eval('[Module.framesShown, performance.now()]');
    await sleep(1000 * Number(process.env.DELVO_PACING_SECONDS || 20));
    const [frames1, time1] = await browser.eval('[Module.framesShown, performance.now()]');
    const perRefresh = await browser.eval('Module.stopCounting = true, Module.perRefresh');
    const task1 = await browser.metric('TaskDuration');
    const refreshes = perRefresh[0] + perRefresh[1] + perRefresh[2];
    const share = (n) => Number(((100 * n) / Math.max(1, refreshes)).toFixed(2));
    summary.pacing = { seconds: Number(((time1 - time0) / 1000).toFixed(1)), refreshes,
                       noNewFramePercent: share(perRefresh[0]), twoOrMoreNewFramesPercent: share(perRefresh[2]) };
    const fps = ((frames1 - frames0) * 1000) / (time1 - time0);
    summary.framesPerSecond = Number(fps.toFixed(2));
    summary.mainThreadBusyPercent = Number(((100 * (task1 - task0) * 1000) / (time1 - time0)).toFixed(1));
    check(fps >= 55, `at least 55 frames a second (${fps.toFixed(2)})`);
    // The display refreshes as often as the game steps: one new frame each.
    check(summary.pacing.noNewFramePercent < 2 && summary.pacing.twoOrMoreNewFramesPercent < 2,
          `each refresh shows one new frame: ${summary.pacing.noNewFramePercent}% none, ` +
          `${summary.pacing.twoOrMoreNewFramesPercent}% two or more, of ${refreshes}`);

    const title = await browser.frame();
    await browser.shot('1-title');
    let best = null;
    for (const f of titleFrames) {
      const c = compareAt(title, f, 0, 0);
      if (!best || c.off < best.off) best = c;
    }
    summary.titlePixelsOff = best ? best.off : null;
    check(titleFrames.length > 0, `the desktop build showed its title (${titleFrames.length} frames)`);
    check(best && best.off === 0,
          `the title matches the desktop's within ${Tolerance} per channel (${best && best.off} pixels off)`);

    // Pictures of both forms load the way the game loads its own, and the
    // colour key makes their magenta transparent.
    const colours = [[255, 0, 255], [200, 100, 50], [16, 200, 248], [255, 255, 255], [0, 0, 0],
                     [255, 0, 255], [90, 60, 130], [255, 0, 255]];
    const loaded = await browser.eval(`(async (files) => {
      const out = [];
      for (const [name, text] of files) {
        const bytes = Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
        await new Promise((done, fail) => FS.createPreloadedFile('/tmp', name, bytes, true, false, done, fail));
        const surf = _SDL_LoadBMP_RW(_SDL_RWFromFile(allocateUTF8('/tmp/' + name), allocateUTF8('rb')), 1);
        if (!surf) { out.push(null); continue; }
        _SDL_SetColorKey(surf, 0x20000, _SDL_MapRGB(HEAP32[(surf + 4) >> 2], 255, 0, 255));
        const s = SDL.surfaces[surf];
        out.push(Array.from(s.ctx.getImageData(0, 0, s.width, s.height).data));
        _SDL_FreeSurface(surf);
      }
      return out;
    })(${JSON.stringify([16, 24].map((bits) => [`test${bits}.bmp`, writeBmp(bits, 4, 2, colours).toString('base64')]))})`);
    [16, 24].forEach((bits, n) => {
      const got = loaded[n];
      const right = got && colours.every(([r, g, bl], i) => {
        const p = got.slice(i * 4, i * 4 + 4);
        if (r === 255 && g === 0 && bl === 255) return p[3] === 0;
        return p[3] === 255 && Math.abs(p[0] - r) <= Tolerance && Math.abs(p[1] - g) <= Tolerance &&
               Math.abs(p[2] - bl) <= Tolerance;
      });
      check(right, `a ${bits}-bit picture loads with its colours, magenta transparent`);
    });

    // A key starts a game: the status panel stands beside the field. A new
    // player's first start shows how to play, which the same key leaves.
    await browser.key(' ');
    await sleep(1000);
    await browser.key(' ');
    await sleep(2500);
    const [audio, loudest] = await browser.eval('[SDL.audioContext.state, Module.loudest]');
    summary.loudestSample = loudest;
    check(audio === 'running' && loudest > 1000,
          `after the first key the sound plays (${audio}, loudest sample ${loudest})`);
    const play = await browser.frame();
    const panel = compareAt(play, pictureOfSlot('charabg.txt', 100), 216, 0,
                            { skipRows: [[44, 64], [104, 124], [154, 184], [228, 239]] });
    check(panel.off < panel.counted * 0.02, `a key starts a game: the status panel is shown (${panel.off} of ${panel.counted} off)`);
    check(compareAt(play, { width: Width, height: Height, rgba: title }, 0, 0).off > 10000,
          'the field has replaced the title');
    await browser.shot('2-play');

    for (let i = 0; i < 5; i++) await browser.key(' ');

    // Focus loss pauses.
    const before = await browser.frame();
    await browser.eval('window.dispatchEvent(new Event("blur")), 1');
    await sleep(700);
    const paused = await browser.frame();
    await sleep(500);
    const stillPaused = await browser.frame();
    const pausePicture = readBmp(path.join(runDir, 'data/bmp/pause.bmp'));
    const shown = compareAt(paused, pausePicture, 85, 99, { keyed: true });
    check(shown.off < shown.counted * 0.02, `losing the focus opens the pause screen (${shown.off} of ${shown.counted} off)`);
    check(Buffer.compare(paused, stillPaused) === 0, 'the paused game stands still');
    const dim = meanLevel(paused, 0, 0, 80, 90) / Math.max(1, meanLevel(before, 0, 0, 80, 90));
    check(dim > 0.5 && dim < 0.9, `the game is dimmed behind the pause picture (${dim.toFixed(2)} of its brightness)`);
    await browser.shot('3-pause');
    await browser.key('p');
    await sleep(300);
    const resumed = compareAt(await browser.frame(), pausePicture, 85, 99, { keyed: true });
    check(resumed.off > resumed.counted * 0.2, 'P resumes the game');

    // A hidden page pauses too; it shows again paused.
    const hide = (hidden) => browser.eval(`Object.defineProperty(document, 'hidden',
      { value: ${hidden}, configurable: true }), document.dispatchEvent(new Event('visibilitychange')), 1`);
    await hide(true);
    await sleep(300);
    await hide(false);
    await sleep(500);
    const hidden = compareAt(await browser.frame(), pausePicture, 85, 99, { keyed: true });
    check(hidden.off < hidden.counted * 0.02, 'hiding the page opens the pause screen');
    await browser.key('p');

    // Dig on until the game ends; if it has not within 40 digs, quit it from
    // the pause screen and skip the game-over wait. A game lost too early to
    // enter the table (its lowest score is 10) is followed by another.
    let result = null, score = 0;
    for (let game = 0; game < 3 && score <= 10; game++) {
      const seen = browser.console.filter((l) => resultLine.test(l)).length;
      const ended = () => browser.console.filter((l) => resultLine.test(l))[seen];
      if (game > 0) {
        await browser.key(' ');  // the title is back: start another game
        await sleep(2500);
      }
      for (let i = 0; i < 40 && !ended(); i++) await browser.key(' ');
      if (!ended()) {
        await browser.key('p', 100, 500);
        await browser.key('q', 100, 500);
        await browser.key('p', 100, 500);
      }
      // The game's result screen waits for a confirm.
      const end = Date.now() + 15000;
      while (!ended() && Date.now() < end) await browser.key(' ', 35, 600);
      result = ended();
      if (!check(!!result, `the game ends and prints its result (${result})`)) return false;
      score = Number(resultLine.exec(result)[1]);
      if (score <= 10) await sleep(3000);
    }
    summary.result = result;
    if (!check(score > 10, `the score ${score} enters the table (its lowest is 10)`)) return false;

    await sleep(1500);
    await browser.shot('4-name-entry');
    // The P and Q that quit a long game may arrive as typed initials: clear them.
    for (let i = 0; i < 3; i++) await browser.key('Backspace', 35, 150);
    for (const c of initials) await browser.key(c, 35, 150);
    await sleep(300);
    await browser.shot('5-name-entered');
    const kept = (await browser.eval('Module.keptWrites || 0')) || 0;
    await browser.key('Enter');
    await browser.waitFor(`(Module.keptWrites || 0) > ${kept}`, 10000, 'the rankings to be kept');
    await sleep(500);
    const saved = await browser.eval('FS.readFile("/data/delvo.scr", { encoding: "utf8" })');
    check(saved.split('\n').includes(initials), `the rankings saved at once hold ${initials}`);
    summary.scrollY = await browser.eval('window.scrollY');
    check(summary.scrollY === 0, 'the arrows and Space do not scroll the page');
    return true;
  } finally {
    await browser.close('first');
  }
}

async function secondSession(profile) {
  const browser = new Browser(profile);
  try {
    await loadPage(browser);
    await sleep(1500);
    const saved = await browser.eval('FS.readFile("/data/delvo.scr", { encoding: "utf8" })');
    check(saved.split('\n').includes(initials), `after a restart the rankings still hold ${initials}`);
    check(!browser.console.includes('create new save file'), 'no ranking file was made anew');
    const replays = await browser.eval('FS.readdir("/data").filter((n) => /^delvo-[0-9]\\.replay$/.test(n))');
    check(replays.length > 0, `the entered game's replay is kept with the rankings (${replays.join(', ')})`);
    // RANKING is the third line of the menu.
    await browser.key('ArrowDown', 100, 400);
    await browser.key('ArrowDown', 100, 400);
    await browser.key(' ', 100, 1500);
    await browser.shot('6-rankings');
    // The score page's text is drawn on the page picture: the name's row differs from it.
    const page = compareAt(await browser.frame(), pictureOfSlot('charabg.txt', 51), 0, 0, { keyed: true });
    check(page.off > 0 && page.off < page.counted * 0.5, 'the ranking screen is shown');

    // Back to the title and out: the page says the game has ended.
    await browser.key(' ', 100, 1500);
    for (let line = 0; line < 5; ++line) await browser.key('ArrowDown', 100, 400);  // to EXIT, the last
    await browser.key(' ', 100, 300);
    const left = await browser.waitFor('document.getElementById("sound").textContent.includes("reload")',
                                       10000, 'the page to say the game has ended').catch(() => false);
    check(!!left, 'leaving from the title ends the game, and the page says so');
  } finally {
    await browser.close('second');
  }
}

// Where the miner is in the field (left of the panel at x 216), and which
// way it faces: its pictures, found pixel for pixel.
function findMiner(frame) {
  let best = null;
  const poses = fs.readFileSync(path.join(runDir, 'player', 'player.txt'), 'utf8').split('\n')
    .map((l) => l.split(/\s+/)[1]).filter((f) => f && f.endsWith('.bmp'));
  for (const pose of poses) {
    const sprite = readBmp(path.join(runDir, 'player', pose));
    const solid = [];
    for (let y = 0; y < sprite.height; y++)
      for (let x = 0; x < sprite.width; x++) {
        const p = (y * sprite.width + x) * 4;
        const r = sprite.rgba[p], g = sprite.rgba[p + 1], b = sprite.rgba[p + 2];
        if (!(r >> 3 === 31 && g >> 2 === 0 && b >> 3 === 31)) solid.push([x, y, r, g, b]);
      }
    // At a wall the picture's blank edge lies outside the field.
    for (let y0 = 0; y0 + sprite.height <= Height; y0++)
      for (let x0 = -8; x0 + sprite.width <= 216 + 8; x0++) {
        let off = 0;
        for (const [x, y, r, g, b] of solid) {
          if (x0 + x < 0 || x0 + x >= 216) continue;
          const f = ((y0 + y) * Width + x0 + x) * 4;
          if (Math.abs(frame[f] - r) > Tolerance || Math.abs(frame[f + 1] - g) > Tolerance ||
              Math.abs(frame[f + 2] - b) > Tolerance) {
            if (++off > 8) break;
          }
        }
        if (!best || off < best.off) best = { x: x0, y: y0, pose, facing: pose.split('_')[0], off };
      }
  }
  return best && best.off <= 8 ? best : null;
}

const pausePicture = () => readBmp(path.join(runDir, 'data/bmp/pause.bmp'));
// The picture without its hint line, which names the controls of the device in use.
async function pauseShown(browser) {
  const shown = compareAt(await browser.frame(), pausePicture(), 85, 99, { keyed: true, skipRows: [[123, 137]] });
  return shown.off < shown.counted * 0.02;
}

// Keeps tapping dig until the game ends (quitting it from the pause screen
// after 40 digs), in as many games as it takes to enter the table.
async function playUntilEntered(browser, dig, pause) {
  let score = 0;
  for (let game = 0; game < 3 && score <= 10; game++) {
    const seen = browser.console.filter((l) => resultLine.test(l)).length;
    const ended = () => browser.console.filter((l) => resultLine.test(l))[seen];
    if (game > 0) {
      await dig();  // the title is back: start another game
      await sleep(2500);
    }
    for (let i = 0; i < 40 && !ended(); i++) await dig();
    if (!ended()) {
      await pause();
      await browser.key('q', 100, 500);
      await pause();
    }
    // The game's result screen waits for a confirm.
    const end = Date.now() + 15000;
    while (!ended() && Date.now() < end) await dig();
    const result = ended();
    if (!check(!!result, `the game ends and prints its result (${result})`)) return false;
    score = Number(resultLine.exec(result)[1]);
    if (score <= 10) await sleep(3000);
  }
  return check(score > 10, `the score ${score} enters the table (its lowest is 10)`);
}

// A phone: touch only, portrait and landscape. A fresh profile, so the
// rankings are the starting ones and the sound waits for a gesture.
async function touchSession(profile) {
  const browser = new Browser(profile);
  try {
    await loadPage(browser, async () => {
      await browser.viewport(390, 844, true);
      await browser.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    });
    await sleep(1000);
    const before = await browser.eval('[document.body.classList.contains("touch"), SDL.audioContext.state]');
    check(!before[0] && before[1] !== 'running', `before a touch: no controls, no sound (${before[1]})`);
    const canvas = await browser.box('#canvas');
    await browser.tap(canvas.x, canvas.y);
    const sounding = await browser.waitFor('SDL.audioContext.state === "running"', 3000, 'the sound')
      .catch(() => false);
    check(await browser.eval('document.body.classList.contains("touch")'), 'the first touch shows the controls');
    check(!!sounding, 'a tap starts the sound');

    // Portrait: the picture fills the width, the controls stand below it.
    const inside = (b, w, h) => b.left >= 0 && b.top >= 0 && b.right <= w + 0.5 && b.bottom <= h + 0.5;
    const apart = (a, b) => a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
    const names = ['#dpad', '#dig', '#ok', '#del', '#pause', '#fullscreen'];
    const layout = async (w, h) => {
      const boxes = {};
      for (const n of names) boxes[n] = await browser.box(n);
      boxes.canvas = await browser.box('#canvas');
      const all = Object.values(boxes);
      const fits = all.every((b) => inside(b, w, h) && b.width > 30);
      const clear = all.every((a, i) => all.every((b, j) => i === j || apart(a, b)));
      return { boxes, fits, clear };
    };
    let l = await layout(390, 844);
    check(Math.abs(l.boxes.canvas.width - 390) < 1 && Math.abs(l.boxes.canvas.height - 292.5) < 1,
          `portrait: the picture fills the width (${l.boxes.canvas.width}x${l.boxes.canvas.height})`);
    check(l.fits && l.clear && names.every((n) => l.boxes[n].top >= l.boxes.canvas.bottom),
          'portrait: the controls stand below the picture, each apart and on the screen');
    await browser.shot('touch-1-portrait');

    // Turned: the picture fills the height, the controls beside it.
    await browser.viewport(844, 390, true);
    l = await layout(844, 390);
    check(Math.abs(l.boxes.canvas.height - 390) < 1 && Math.abs(l.boxes.canvas.width - 520) < 1,
          `landscape: the picture fills the height (${l.boxes.canvas.width}x${l.boxes.canvas.height})`);
    check(l.fits && l.clear && l.boxes['#dpad'].right <= l.boxes.canvas.left &&
          l.boxes['#dig'].left >= l.boxes.canvas.right,
          'landscape: the d-pad stands left of the picture, the buttons right');
    await browser.shot('touch-2-landscape');

    const at = async (n) => browser.box(n);
    const dig = await at('#dig'), pause = await at('#pause'), pad = await at('#dpad');
    const tapDig = () => browser.tap(dig.x, dig.y, 80, 300);
    const tapPause = () => browser.tap(pause.x, pause.y, 80, 500);

    // Dig starts a game (after how to play, which a new player sees first
    // and dig leaves).
    const title = await browser.frame();
    await tapDig();
    await sleep(1000);
    await tapDig();
    await sleep(2500);
    const play = await browser.frame();
    const panel = compareAt(play, pictureOfSlot('charabg.txt', 100), 216, 0,
                            { skipRows: [[44, 64], [104, 124], [154, 184], [228, 239]] });
    check(panel.off < panel.counted * 0.02 &&
          compareAt(play, { width: Width, height: Height, rgba: title }, 0, 0).off > 10000,
          'tapping dig starts a game');

    // Two fingers: down held on the d-pad while dig is pressed (digging
    // down, so that the miner stays clear of the hard blocks beside it).
    const down = [pad.x, pad.bottom - pad.height / 6];
    // The touch controls' own keys (web/index.html): down 1525, dig 1528.
    const keysDown = () => browser.eval(`[1525, 1528].map((k) => HEAP8[SDL.keyboardState + SDL.lookupKeyCodeForEvent({ keyCode: k })])`);
    await browser.touch('touchStart', [down]);
    await sleep(100);
    await browser.touch('touchStart', [down, [dig.x, dig.y]]);
    await sleep(100);
    const both = await keysDown();
    await browser.touch('touchEnd', []);
    await sleep(300);
    const none = await keysDown();
    check(both.join() === '1,1' && none.join() === '0,0',
          `down and dig held at once, and let go (${both} then ${none})`);

    // A swipe across the page neither scrolls nor zooms it.
    await browser.touch('touchStart', [[420, 300]]);
    for (let y = 280; y > 40; y -= 40) {
      await browser.touch('touchMove', [[420 + (300 - y) / 4, y]]);
      await sleep(16);
    }
    await browser.touch('touchEnd', []);
    await sleep(200);
    const still = await browser.eval('[window.scrollX, window.scrollY, window.visualViewport.scale, getComputedStyle(document.getElementById("game")).touchAction]');
    check(still[0] === 0 && still[1] === 0 && still[2] === 1 && still[3] === 'none',
          `a swipe neither scrolls nor zooms (${still})`);

    // Pause and play on.
    await tapPause();
    const paused = await pauseShown(browser);
    await browser.shot('touch-3-paused');
    await tapPause();
    check(paused && !(await pauseShown(browser)), 'the pause button pauses the game and plays on');

    let digs = 0;
    if (!(await playUntilEntered(browser, async () => {
      await tapDig();
      if (++digs === 12) await browser.shot('touch-4-play');
    }, async () => {
      await browser.key('p', 100, 500);  // quitting takes the keyboard's Q
    }))) return false;
    // The key that quit hid the controls; a touch shows them again.
    await browser.tap(canvas.x, 20);
    await sleep(1500);
    await browser.shot('touch-5-name-entry');
    const kept = (await browser.eval('Module.keptWrites || 0')) || 0;
    const ok = await at('#ok');
    await browser.tap(ok.x, ok.y, 80, 300);
    await browser.waitFor(`(Module.keptWrites || 0) > ${kept}`, 10000, 'the rankings to be kept');
    const saved = await browser.eval('FS.readFile("/data/delvo.scr", { encoding: "utf8" })');
    check(saved.split('\n').includes('N.R'), 'confirming no name with the touch button enters N.R');

    await browser.key('ArrowDown', 100, 300);
    check(!(await browser.eval('document.body.classList.contains("touch")')), 'a key press hides the controls');
    return true;
  } finally {
    await browser.close('touch');
  }
}

// A pad the page stands in for: navigator.getGamepads answers from a list
// the test fills, as a browser shows a pad only once a button is pressed.
const standInPads = `(() => {
  const pads = [null, null, null, null];
  navigator.getGamepads = () => pads.slice();
  const blank = () => Array.from({ length: 17 }, () => ({ pressed: false, value: 0 }));
  window.testPads = {
    press(slot, button, down) {
      if (!pads[slot]) pads[slot] = { id: 'stand-in pad', index: slot, connected: true, mapping: 'standard',
                                      axes: [0, 0, 0, 0], buttons: blank(), timestamp: 0 };
      const pad = pads[slot];
      pad.buttons = pad.buttons.slice();
      pad.buttons[button] = { pressed: down, value: down ? 1 : 0 };
      pad.timestamp = performance.now();
    },
    unplug(slot) { pads[slot] = null; },
  };
})()`;

async function padSession(profile) {
  const browser = new Browser(profile);
  try {
    await loadPage(browser, () => browser.send('Page.addScriptToEvaluateOnNewDocument', { source: standInPads }));
    await sleep(1500);
    const button = async (slot, b, holdMs = 120, afterMs = 400) => {
      await browser.eval(`testPads.press(${slot}, ${b}, true)`);
      await sleep(holdMs);
      await browser.eval(`testPads.press(${slot}, ${b}, false)`);
      await sleep(afterMs);
    };
    // The pad shows itself with its first press, long after the page started:
    // south is B, and starts a game.
    const title = await browser.frame();
    await button(0, 0);
    await sleep(1000);
    await button(0, 0);  // how to play, which a new player sees first, left
    await sleep(2500);
    check(compareAt(await browser.frame(), { width: Width, height: Height, rgba: title }, 0, 0).off > 10000,
          'a pad that shows itself late starts a game with its south button');
    const start = findMiner(await browser.frame());
    await button(0, 14, 400, 300);  // d-pad left
    const leftward = findMiner(await browser.frame());
    await button(0, 15, 700, 300);  // d-pad right
    const rightward = findMiner(await browser.frame());
    summary.padMiner = { start, leftward, rightward };
    check(start && leftward && leftward.facing === 'left' && leftward.x < start.x,
          `d-pad left walks left (${start && start.x} to ${leftward && leftward.x}, facing ${leftward && leftward.facing})`);
    check(leftward && rightward && rightward.facing === 'right' && rightward.x > leftward.x,
          `d-pad right walks right (to ${rightward && rightward.x}, facing ${rightward && rightward.facing})`);
    await button(0, 6);  // the left trigger is no pause
    const triggered = await pauseShown(browser);
    await button(0, 9, 120, 600);  // start
    const paused = await pauseShown(browser);
    await browser.shot('pad-1-paused');
    check(!triggered && paused, 'start pauses the game, the left trigger does not');
    await button(0, 9, 120, 600);
    check(!(await pauseShown(browser)), 'start plays on');
    // Unplugged, and another pad comes in the next slot.
    await browser.eval('testPads.unplug(0)');
    await sleep(300);
    await button(1, 9, 120, 600);
    check(await pauseShown(browser), 'after the pad is unplugged another one in the next slot is used');
    await button(1, 9, 120, 600);

    // Full screen at 1920x1080: the button, then Escape; Alt+Enter twice.
    await browser.viewport(1920, 1080, false);
    const full = await browser.box('#full');
    await browser.click(full.x, full.y);
    await sleep(800);
    const inFull = await browser.eval('document.fullscreenElement && document.fullscreenElement.id');
    const picture = await browser.box('#canvas');
    await browser.shot('fullscreen-1920x1080');
    check(inFull === 'game', `the button puts the game's element in full screen (${inFull})`);
    check(picture.width === 1280 && picture.height === 960 && picture.left === 320 && picture.top === 60,
          `in full screen the picture is 4x, centred (${picture.width}x${picture.height} at ${picture.left},${picture.top})`);
    await browser.key('Escape', 50, 800);
    check(!(await browser.eval('document.fullscreenElement')), 'Escape leaves full screen');
    check(!(await pauseShown(browser)), 'the Escape that left full screen did not reach the game');
    await browser.key('Enter', 50, 800, 1);
    const altEnter = await browser.eval('document.fullscreenElement && document.fullscreenElement.id');
    await browser.key('Enter', 50, 800, 1);
    check(altEnter === 'game' && !(await browser.eval('document.fullscreenElement')),
          'Alt+Enter enters full screen and leaves it');
    await browser.key('F11', 50, 800);
    const f11 = await browser.eval('document.fullscreenElement && document.fullscreenElement.id');
    await browser.key('F11', 50, 800);
    check(f11 === 'game' && !(await browser.eval('document.fullscreenElement')), 'F11 enters full screen and leaves it');
    return true;
  } finally {
    await browser.close('pad');
  }
}

// The loading bar on a slow link, and the service worker: after one visit
// the page reloads with no server at all; a new build's files replace the
// cache of the last.
async function offlineSession(profile, server) {
  const browser = new Browser(profile);
  try {
    const pageCopy = fs.mkdtempSync(path.join(os.tmpdir(), 'delvo-page-'));
    spawnSync('cp', ['-R', `${server.dir}/.`, pageCopy]);
    server.dir = pageCopy;
    // About 3 Mbit/s: the bar moves for a few seconds.
    await browser.open(url, async () => {
      await browser.send('Network.enable');
      await browser.send('Network.emulateNetworkConditions',
                         { offline: false, latency: 20, downloadThroughput: 400000, uploadThroughput: 100000 });
    });
    await browser.waitFor('(parseInt(document.getElementById("percent").textContent) || 0) >= 30', 20000, 'the bar');
    await browser.shot('loading');
    const shownPercent = await browser.eval('document.getElementById("percent").textContent');
    await browser.send('Network.emulateNetworkConditions',
                       { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await browser.waitFor('typeof Module !== "undefined" && Module.framesShown > 0', 30000, 'the first frame');
    check(/^\d+%$/.test(shownPercent) &&
          await browser.eval('document.getElementById("loading").classList.contains("gone")'),
          `a loading bar with its percent (${shownPercent}), gone once the game runs`);

    const cacheName = (dir) => /const cacheName = '([^']+)'/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1];
    const first = cacheName(pageCopy);
    await browser.waitFor('navigator.serviceWorker.controller || navigator.serviceWorker.ready.then(() => 1)',
                          20000, 'the service worker');
    const kept = await browser.waitFor(`caches.keys().then((k) => k.includes(${JSON.stringify(first)}) &&
                                        caches.open(k[0]).then((c) => c.keys()).then((r) => r.length))`,
                                       20000, 'the cache');
    server.offline = true;
    await browser.send('Page.reload', { ignoreCache: false });
    const offline = await browser.waitFor('typeof Module !== "undefined" && Module.framesShown > 0', 30000,
                                          'the page offline').catch(() => false);
    await sleep(1000);
    check(!!offline && await browser.eval('!!navigator.serviceWorker.controller') &&
          server.askedOffline === 0,
          `offline, the page reloads from the service worker's ${kept} files (the server was asked ${server.askedOffline} times)`);
    server.offline = false;

    // A new build: the same page but for one changed file; its worker's cache
    // has a new name, and the old cache goes once it takes over.
    fs.appendFileSync(path.join(pageCopy, 'delvo.data'), Buffer.from([0]));
    spawnSync('python3', [path.join(__dirname, '../../web/page_files.py'), runDir,
                          path.join(__dirname, '../../web'), pageCopy]);
    const second = cacheName(pageCopy);
    await browser.eval('navigator.serviceWorker.getRegistration().then((r) => r.update()).then(() => 1)');
    const replaced = await browser.waitFor(`caches.keys().then((k) => k.length === 1 && k[0] === ${JSON.stringify(second)})`,
                                           20000, 'the new cache').catch(() => false);
    check(first !== second && !!replaced, `a new build's worker replaces the cache (${first} by ${second})`);
    fs.rmSync(pageCopy, { recursive: true, force: true });
    return true;
  } finally {
    await browser.close('offline');
  }
}

// A display that refreshes 120 times a second, stood in for by timers that
// call the page's requestAnimationFrame callbacks with the refreshes' own
// times: the game still steps 60 times a second, each frame shown for two
// refreshes.
const fastDisplay = `(() => {
  const period = 1000 / 120, start = performance.now();
  let waiting = [], count = 0;
  window.refreshes = [];
  window.requestAnimationFrame = (callback) => waiting.push(callback);
  const refresh = () => {
    const time = start + ++count * period;
    const now = waiting;
    waiting = [];
    for (const callback of now) callback(time);
    window.refreshes.push(typeof Module !== 'undefined' ? Module.framesShown || 0 : 0);
    setTimeout(refresh, Math.max(0, start + (count + 1) * period - performance.now()));
  };
  setTimeout(refresh, period);
})()`;

async function fastDisplaySession(profile) {
  const browser = new Browser(profile);
  try {
    await loadPage(browser, () => browser.send('Page.addScriptToEvaluateOnNewDocument', { source: fastDisplay }));
    await sleep(2000);
    const [from, time0] = await browser.eval('[refreshes.length, performance.now()]');
    await sleep(10000);
    const [shown, time1] = await browser.eval('[refreshes.slice(' + from + '), performance.now()]');
    const steps = [];
    for (let i = 1; i < shown.length; i++) steps.push(shown[i] - shown[i - 1]);
    const count = (n) => steps.filter((d) => d === n).length;
    const fps = ((shown[shown.length - 1] - shown[0]) * 1000) / (time1 - time0);
    const alike = steps.filter((d, i) => i > 0 && d === steps[i - 1]).length;
    summary.at120Hz = { refreshes: steps.length, none: count(0), one: count(1), more: steps.length - count(0) - count(1),
                        sameAsTheLast: alike, framesPerSecond: Number(fps.toFixed(2)) };
    check(fps > 59 && fps < 61, `at 120 Hz the game still steps 60 times a second (${fps.toFixed(2)})`);
    // Timers stand in for the display and may fire late on a busy machine.
    check(alike < steps.length * 0.05 && count(0) + count(1) >= steps.length * 0.98,
          `at 120 Hz every frame is shown for two refreshes (${alike} of ${steps.length} refreshes broke the rhythm)`);
  } finally {
    await browser.close('fast-display');
  }
}

// web.sh's server sends the page gzipped to a browser that takes it.
async function checkGzipServer() {
  const server = spawn('python3', [path.join(__dirname, '../../web/serve.py'), builtPageDir, '0'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  browsers.add(server);
  try {
    const address = await new Promise((done, fail) => {
      let text = '';
      server.stdout.on('data', (c) => {
        text += c;
        const m = /http:\/\/[\d.]+:\d+\//.exec(text);
        if (m) done(m[0]);
      });
      server.on('exit', () => fail(new Error('serve.py ended')));
    });
    const get = (name) => new Promise((done, fail) => {
      http.get(address + name, { headers: { 'Accept-Encoding': 'gzip, deflate' } }, (res) => {
        const parts = [];
        res.on('data', (c) => parts.push(c));
        res.on('end', () => done({ headers: res.headers, body: Buffer.concat(parts) }));
      }).on('error', fail);
    });
    const results = [];
    for (const [name, file] of [['', 'index.html'], ['delvo.wasm', 'delvo.wasm'], ['delvo.data', 'delvo.data']]) {
      const { headers, body } = await get(name);
      const same = headers['content-encoding'] === 'gzip' &&
                   Buffer.compare(zlib.gunzipSync(body), fs.readFileSync(path.join(builtPageDir, file))) === 0;
      results.push(`${file} ${same ? body.length : 'not gzipped'}`);
    }
    check(results.every((r) => !r.includes('not')), `the page's server sends gzip (${results.join(', ')})`);
  } finally {
    server.kill();
  }
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  for (const name of ['delvo.js', 'delvo.wasm', 'delvo.data']) {
    const data = fs.readFileSync(path.join(pageDir, name));
    summary[name] = { bytes: data.length, gzipped: zlib.gzipSync(data, { level: 9 }).length };
  }
  summary.total = ['delvo.js', 'delvo.wasm', 'delvo.data'].reduce(
    (t, n) => ({ bytes: t.bytes + summary[n].bytes, gzipped: t.gzipped + summary[n].gzipped }),
    { bytes: 0, gzipped: 0 });
  const unzipped = pageZip ? fs.mkdtempSync(path.join(os.tmpdir(), 'delvo-zip-')) : null;
  if (pageZip) {
    spawnSync('python3', ['-m', 'zipfile', '-e', pageZip, unzipped]);
    const built = fs.readdirSync(builtPageDir).sort();
    const zipped = fs.readdirSync(unzipped).sort();
    check(built.join() === zipped.join() &&
          built.every((n) => Buffer.compare(fs.readFileSync(path.join(builtPageDir, n)),
                                            fs.readFileSync(path.join(unzipped, n))) === 0),
          `the zip holds the page as built, index.html at its root (${zipped.length} files)`);
    pageDir = unzipped;
  }
  await checkGzipServer();
  for (const name of fs.readdirSync(pageDir).sort()) {
    const data = fs.readFileSync(path.join(pageDir, name));
    summary.page = summary.page || {};
    summary.page[name] = { bytes: data.length, gzipped: zlib.gzipSync(data, { level: 9 }).length };
  }
  summary.pageTotal = Object.values(summary.page).reduce(
    (t, f) => ({ bytes: t.bytes + f.bytes, gzipped: t.gzipped + f.gzipped }), { bytes: 0, gzipped: 0 });
  const titleFrames = desktopTitleFrames();
  const server = await serve(path.resolve(pageDir));
  const profiles = [];
  const profile = () => {
    profiles.push(fs.mkdtempSync(path.join(os.tmpdir(), 'delvo-chromium-')));
    return profiles[profiles.length - 1];
  };
  try {
    const first = profile();
    if (await firstSession(first, titleFrames)) await secondSession(first);
    await touchSession(profile());
    await padSession(profile());
    await fastDisplaySession(profile());
    await offlineSession(profile(), server);
  } finally {
    server.close();
    for (const p of profiles) fs.rmSync(p, { recursive: true, force: true });
    if (unzipped) fs.rmSync(unzipped, { recursive: true, force: true });
  }
  fs.writeFileSync(path.join(outDir, 'summary.json'), JSON.stringify(summary, null, 2) + '\n');
  console.log(JSON.stringify(summary, null, 2));
  console.log(failures ? `${failures} check(s) failed` : 'all checks passed');
  process.exit(failures ? 1 : 0);
}

if (require.main === module) {
  main().catch((error) => {
    console.error(error.stack || error);
    process.exit(1);
  });
}

module.exports = { Browser, serve, touchSession, padSession, offlineSession, fastDisplaySession, summary };
