// The page test's rig: build-web/ served on 127.0.0.1, Debian's Chromium headless through puppeteer-core,
// and the game's --events lines read from the page's console.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Serves dir on a free port of 127.0.0.1; resolves to { url, close }.
export function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

export async function launch() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // WebGL without a GPU: SwiftShader through ANGLE. The browser's frame cap stays on unless asked.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
      ...(process.env.SLEDRUN_UNCAPPED ? ['--disable-gpu-vsync', '--disable-frame-rate-limit'] : [])],
    protocolTimeout: 60000,
  });
}

// Counts what the page plays and keeps a canvas sample of the frame just drawn (a WebGL canvas is
// empty once the browser has shown it, so it is read inside the game's own animation frame).
function instrument() {
  window.__sledrun = { started: 0, firstFrameAt: 0, frames: 0, sample: null, want: false };
  const realStart = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    if (this.context.state === 'running') window.__sledrun.started++;
    return realStart.apply(this, args);
  };
  const realRaf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    realRaf((t) => {
      callback(t);
      const s = window.__sledrun;
      s.frames++;
      if (!s.firstFrameAt) s.firstFrameAt = performance.now();
      if (s.want) {
        s.want = false;
        const canvas = document.getElementById('canvas');
        const w = 48, h = Math.max(1, Math.round((48 * canvas.height) / canvas.width));
        const c = document.createElement('canvas');
        c.width = w;
        c.height = h;
        const g = c.getContext('2d');
        g.drawImage(canvas, 0, 0, w, h);
        s.sample = Array.from(g.getImageData(0, 0, w, h).data);
      }
    });
}

// One page of the game: its --events lines (parsed), its other console lines, and helpers.
export class GamePage {
  // setup(page), when given, runs before the page is first loaded (a script of the test's own).
  static async open(browser, baseUrl, args, viewport, context, setup) {
    const ctx = context || (await browser.createBrowserContext());
    const page = await ctx.newPage();
    const p = new GamePage(ctx, page);
    p.cdp = await page.createCDPSession();
    await page.evaluateOnNewDocument(instrument);
    if (viewport) await page.setViewport(viewport);
    if (setup) await setup(page);
    page.on('console', (m) => p.#line(m.text()));
    page.on('pageerror', (e) => p.errors.push(String(e)));
    await p.goto(baseUrl, args);
    return p;
  }

  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.events = [];
    this.lines = [];
    this.errors = [];
  }

  async goto(baseUrl, args) {
    this.events = [];
    this.lines = [];
    const query = args.map((a) => 'arg=' + encodeURIComponent(a)).join('&');
    this.navigatedAt = Date.now();
    await this.page.goto(baseUrl + (query ? '?' + query : ''), { waitUntil: 'load' });
  }

  #line(text) {
    if (text.startsWith('{')) {
      try {
        this.events.push(JSON.parse(text));
        return;
      } catch (e) { /* not one of ours */ }
    }
    this.lines.push(text);
  }

  // Waits (real time, bounded) until pred() holds; returns its value or throws with what was seen.
  async until(pred, what, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const v = await pred();
      if (v) return v;
      if (Date.now() > end) {
        throw new Error(`timed out waiting for ${what}; errors: ${this.errors.join(' | ')}; ` +
          `last lines: ${this.lines.slice(-5).join(' | ')}`);
      }
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  // fn() evaluated in the page as a script of its own, not as a user's gesture (puppeteer's evaluate
  // counts as one): a browser lets sound start by itself once a page has had a gesture, and a look
  // must not give it that.
  async peek(fn) {
    const r = await this.cdp.send('Runtime.evaluate',
      { expression: `(${fn})()`, returnByValue: true, awaitPromise: true, userGesture: false });
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.text);
    return r.result.value;
  }

  event(name, pred = () => true) { return this.events.find((e) => e.ev === name && pred(e)); }

  async sample() {
    await this.peek(() => { window.__sledrun.sample = null; window.__sledrun.want = true; });
    return this.until(() => this.peek(() => window.__sledrun.sample), 'a canvas sample');
  }

  // The named interface element's rectangle in CSS pixels of the page (needs --dev-keys).
  async locate(name) {
    return this.page.evaluate((n) => {
      const out = Module._malloc(16);
      const ok = Module.ccall('sledrun_locate', 'boolean', ['string', 'number'], [n, out]);
      const [l, b, r, t] = Array.from(Module.HEAPF32.subarray(out >> 2, (out >> 2) + 4));
      Module._free(out);
      if (!ok) return null;
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      const k = canvas.width / box.width;
      return { left: box.left + l / k, right: box.left + r / k, top: box.top + (canvas.height - t) / k,
        bottom: box.top + (canvas.height - b) / k };
    }, name);
  }

  async tap(x, y) { await this.page.touchscreen.tap(x, y); }
}
