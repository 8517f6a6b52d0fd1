'use strict';
// The web build played in a real browser: headless Chromium driven over its
// DevTools pipe (file descriptors 3 and 4, NUL-separated JSON), with nothing
// but node's own modules, so Debian's nodejs runs it as it is.
//
//   node tests/web/browser_test.js PAGE_DIR RUN_DIR DESKTOP_DELVO OUT_DIR
//
// PAGE_DIR is the built page, RUN_DIR the run folder it was packed from,
// DESKTOP_DELVO a desktop build of the game whose title frames the page's
// must match; screenshots and a summary go to OUT_DIR. DELVO_WEB_PORT picks
// the port on 127.0.0.1; by default the system gives a free one, since any
// fixed port may be another program's.

const { spawn, spawnSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const [pageDir, runDir, desktopDelvo, outDir] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: browser_test.js PAGE_DIR RUN_DIR DESKTOP_DELVO OUT_DIR');
  process.exit(2);
}
const port = Number(process.env.DELVO_WEB_PORT || 0);
// The page's address, once the server listens.
let url = '';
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

function serve(dir) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                  '.data': 'application/octet-stream' };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(req.url.split('?')[0]);
    const file = path.join(dir, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((done) =>
    server.listen(port, '127.0.0.1', () => {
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
  async open(address) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    this.session = sessionId;
    await this.send('Runtime.enable');
    await this.send('Page.enable');
    await this.send('Performance.enable');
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
  async key(key, holdMs = 100, afterMs = 300) {
    const keys = {
      ' ': ['Space', 32], Enter: ['Enter', 13], p: ['KeyP', 80], q: ['KeyQ', 81],
      ArrowLeft: ['ArrowLeft', 37], ArrowUp: ['ArrowUp', 38], ArrowRight: ['ArrowRight', 39],
      ArrowDown: ['ArrowDown', 40], w: ['KeyW', 87], e: ['KeyE', 69], b: ['KeyB', 66],
      Backspace: ['Backspace', 8],
    };
    const [code, keyCode] = keys[key];
    const event = { key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode };
    await this.send('Input.dispatchKeyEvent', { type: 'keyDown', ...event });
    await sleep(holdMs);
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
    await sleep(afterMs);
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

async function loadPage(browser) {
  const start = Date.now();
  await browser.open(url);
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

    // Ten seconds of the title screen.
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
    await sleep(10000);
    const [frames1, time1] = await browser.eval('[Module.framesShown, performance.now()]');
    const perRefresh = await browser.eval('Module.stopCounting = true, Module.perRefresh');
    summary.displayRefreshesWithNoneOneOrMoreNewFrames = perRefresh;
    const task1 = await browser.metric('TaskDuration');
    const fps = ((frames1 - frames0) * 1000) / (time1 - time0);
    summary.framesPerSecond = Number(fps.toFixed(2));
    summary.mainThreadBusyPercent = Number(((100 * (task1 - task0) * 1000) / (time1 - time0)).toFixed(1));
    check(fps >= 55, `at least 55 frames a second over 10 s (${fps.toFixed(2)})`);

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

    // A key starts a game: the status panel stands beside the field.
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
      const end = Date.now() + 15000;
      while (!ended() && Date.now() < end) await sleep(100);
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
    await browser.key('ArrowDown', 100, 400);
    await browser.key(' ', 100, 1500);
    await browser.shot('6-rankings');
    // The score page's text is drawn on the page picture: the name's row differs from it.
    const page = compareAt(await browser.frame(), pictureOfSlot('charabg.txt', 51), 0, 0, { keyed: true });
    check(page.off > 0 && page.off < page.counted * 0.5, 'the ranking screen is shown');

    // Back to the title and out: the page says the game has ended.
    await browser.key(' ', 100, 1500);
    await browser.key('ArrowDown', 100, 400);
    await browser.key('ArrowDown', 100, 400);
    await browser.key(' ', 100, 300);
    const left = await browser.waitFor('document.getElementById("sound").textContent.includes("reload")',
                                       10000, 'the page to say the game has ended').catch(() => false);
    check(!!left, 'leaving from the title ends the game, and the page says so');
  } finally {
    await browser.close('second');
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
  const titleFrames = desktopTitleFrames();
  const server = await serve(path.resolve(pageDir));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'delvo-chromium-'));
  try {
    if (await firstSession(profile, titleFrames)) await secondSession(profile);
  } finally {
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  fs.writeFileSync(path.join(outDir, 'summary.json'), JSON.stringify(summary, null, 2) + '\n');
  console.log(JSON.stringify(summary, null, 2));
  console.log(failures ? `${failures} check(s) failed` : 'all checks passed');
  process.exit(failures ? 1 : 0);
}

main().catch((error) => {
  console.error(error.stack || error);
  process.exit(1);
});
