// The web build as a player meets it, in headless Chromium: the menu drawn, a touch that starts a ride
// and counts once, Space, a held touch that spins, sound after the first touch, the page's back keys,
// progress kept in IndexedDB across a reload, and the whole main screen on phone-shaped windows.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, GamePage } from './harness.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = path.resolve(process.env.SLEDRUN_WEB_BUILD || path.join(here, '../../build-web'));
// Pictures of what the test saw, for a person to look at after a run.
const shotDir = process.env.SLEDRUN_WEB_SHOTS || path.join(buildDir, 'test-shots');
// Levels past the lessons: a fresh store's first rides stop for their tooltips.
const kRideLevel = ['--level', '4'];
const kDesktop = { width: 1280, height: 720, hasTouch: true };

let server, browser;
before(async () => {
  assert.ok(fs.existsSync(path.join(buildDir, 'sledrun.wasm')), `no web build in ${buildDir} (scripts/web)`);
  fs.mkdirSync(shotDir, { recursive: true });
  server = await serve(buildDir);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

async function open(args, viewport = kDesktop, context) {
  const p = await GamePage.open(browser, server.url, args, viewport, context);
  await p.until(() => p.event('level'), 'the level to be built');
  await p.until(() => p.peek(() => window.__sledrun.frames > 3), 'frames drawn');
  return p;
}

// How much a canvas sample varies: distinct colours (to a 16-level grid) and the spread of brightness.
function variety(rgba) {
  const colours = new Set();
  let sum = 0, sum2 = 0;
  const n = rgba.length / 4;
  for (let i = 0; i < rgba.length; i += 4) {
    colours.add(((rgba[i] >> 4) << 8) | ((rgba[i + 1] >> 4) << 4) | (rgba[i + 2] >> 4));
    const y = 0.2126 * rgba[i] + 0.7152 * rgba[i + 1] + 0.0722 * rgba[i + 2];
    sum += y;
    sum2 += y * y;
  }
  return { colours: colours.size, spread: Math.sqrt(Math.max(0, sum2 / n - (sum / n) ** 2)) };
}

async function tapControl(p, name) {
  const r = await p.locate(name);
  assert.ok(r, `${name} is not on screen`);
  await p.tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

async function startRide(p) {
  await tapControl(p, 'btn_TapToStart');
  await p.until(() => p.event('start'), 'the start event');
  await gameScreen(p);
}

// The back key waits for a screen's fade (a tenth of a second) before it acts again.
async function gameScreen(p, after = 0) {
  await p.until(() => p.events.slice(after).some((e) => e.ev === 'screen' && e.name === 'scr_Game' && e.shown),
    'the game screen');
  await new Promise((r) => setTimeout(r, 300));
}

async function grounded(p) {
  await p.until(() => {
    const trace = p.events.filter((e) => e.ev === 'rider');
    return trace.length > 3 && trace.slice(-3).every((e) => e.grounded);
  }, 'the rider on the ground');
}

const jumps = (p) => p.events.filter((e) => e.ev === 'jump').length;

test('the menu draws, and the first touch starts the ride once and unlocks the sound', async () => {
  const p = await open(['--events', '--dev-keys', ...kRideLevel]);
  const look = variety(await p.sample());
  assert.ok(look.colours >= 12 && look.spread >= 8, `the menu looks blank: ${JSON.stringify(look)}`);
  await p.page.screenshot({ path: path.join(shotDir, 'menu-1280x720.png') });

  // Nothing before the tap is a gesture (the looks are peeks), so the sound waits for the tap.
  await p.until(() => p.peek(() => Module.audioContexts.length > 0), 'the sound device opened after the first frame');
  const before = await p.peek(() => Module.audioContexts.map((c) => c.state));
  assert.deepEqual(before, ['suspended'], 'sound before any input is the browser\'s to refuse');
  await startRide(p);
  await p.until(() => p.page.evaluate(() => Module.audioContexts.every((c) => c.state === 'running')),
    'the audio context to run after the touch');
  await p.until(() => p.page.evaluate(() => window.__sledrun.started > 0), 'a sound played while running');
  await new Promise((r) => setTimeout(r, 500));
  assert.equal(p.events.filter((e) => e.ev === 'start').length, 1, 'one tap, one start');
  assert.deepEqual(p.errors, []);
  await p.context.close();
});

// Each on a ride of its own: a landing after a jump or a spin may end a ride.
test('in a ride Space jumps, a tap jumps once, and a touch held in the air spins the rider', async (t) => {
  // A touch held from the ground: the jump, then the spin through the flight. Pressed where the road
  // falls away (a jump from x = 23 to 25 on level 4 flies well over a second), as a player would, and
  // held for 2.2 s of the game's time. The page itself presses and lets go, as the trace reaches those
  // points: through the test's connection the press would come late on a busy machine.
  const spin = async (p) => {
    const from = p.events.length;
    await p.page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const touch = (type) => {
        const r = canvas.getBoundingClientRect();
        const t = new Touch({ identifier: 7, target: canvas, clientX: r.left + r.width * 0.7, clientY: r.top + r.height * 0.4 });
        const down = type === 'touchend' ? [] : [t];
        canvas.dispatchEvent(new TouchEvent(type, { touches: down, targetTouches: down, changedTouches: [t],
          bubbles: true, cancelable: true }));
      };
      const real = console.log;
      let heldAt = null;
      console.log = function (line, ...rest) {
        real.call(console, line, ...rest);
        if (typeof line !== 'string' || !line.includes('"ev":"rider"')) return;
        const e = JSON.parse(line);
        // Outside the game's own call: the press is seen by the next frame.
        if (heldAt === null && e.x >= 23 && e.grounded) {
          heldAt = e.t;
          setTimeout(() => touch('touchstart'), 0);
        } else if (heldAt !== null && e.t - heldAt >= 2.2) {
          console.log = real;
          setTimeout(() => touch('touchend'), 0);
        }
      };
    });
    await p.until(() => {
      const trace = p.events.slice(from).filter((e) => e.ev === 'rider');
      const at = trace.findIndex((e) => e.x >= 23 && e.grounded);
      return at >= 0 && trace[trace.length - 1].t - trace[at].t >= 2.4;
    }, 'the hold', 20);
    const angles = p.events.slice(from).filter((e) => e.ev === 'rider' && !e.grounded).map((e) => e.angle);
    let turned = 0, least = 0, most = 0;
    for (let i = 1; i < angles.length; i++) {
      let d = angles[i] - angles[i - 1];
      d -= 360 * Math.round(d / 360);
      turned += d;
      least = Math.min(least, turned);
      most = Math.max(most, turned);
    }
    const jump = p.events.slice(from).find((e) => e.ev === 'jump');
    assert.ok(most - least >= 180, `the held touch turned the rider ${(most - least).toFixed(0)}° in the air ` +
      `(jump ${JSON.stringify(jump)}): ${angles.map((a) => a.toFixed(0))}`);
  };
  const cases = [
    ['Space', async (p) => {
      await p.page.keyboard.press('Space');
      await p.until(() => jumps(p) > 0, 'a jump from Space');
    }],
    // SDL turns every touch into a mouse press as well; the game must count it once.
    ['a tap', async (p) => {
      await p.tap(900, 300);
      await p.until(() => jumps(p) > 0, 'a jump from a tap');
      await new Promise((r) => setTimeout(r, 400));
      assert.equal(jumps(p), 1, 'one tap, one jump');
    }],
    ['a held touch', spin],
  ];
  for (const [what, act] of cases) {
    await t.test(what, async () => {
      const p = await open(['--events', '--trace', '--dev-keys', ...kRideLevel]);
      await startRide(p);
      // Off the launch pad and up to speed on the road.
      await new Promise((r) => setTimeout(r, 1000));
      await grounded(p);
      assert.equal(jumps(p), 0);
      await act(p);
      if (what === 'a held touch') await p.page.screenshot({ path: path.join(shotDir, 'ride-1280x720.png') });
      assert.deepEqual(p.errors, []);
      await p.context.close();
    });
  }
});

test('the page is left, never quit: Escape and the back gesture pause a ride, a hidden tab pauses it', async () => {
  const p = await open(['--events', '--dev-keys', ...kRideLevel]);
  const url = p.page.url();
  // On the main screen back has nowhere to go: no quit question.
  await p.page.keyboard.press('Escape');
  await new Promise((r) => setTimeout(r, 400));
  assert.equal(p.event('screen', (e) => e.name === 'scr_ExitConfirm'), undefined);

  const pauses = () => p.events.filter((e) => e.ev === 'state' && e.to === 'pause').length;
  const resumes = () => p.events.filter((e) => e.ev === 'state' && e.to === 'game').length;
  const cases = [
    ['Escape', () => p.page.keyboard.press('Escape')],
    ['the back gesture', () => p.page.evaluate(() => history.back())],
    ['a hidden tab', () => p.page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
      delete document.hidden;
    })],
  ];
  await startRide(p);
  for (const [what, act] of cases) {
    const had = pauses();
    await act();
    await p.until(() => pauses() > had, `a pause from ${what}`);
    await new Promise((r) => setTimeout(r, 300));
    assert.equal(p.page.url(), url, `${what} left the page`);
    // The hidden tab only ever pauses: hiding a paused game leaves it paused.
    if (what === 'a hidden tab') {
      const r = resumes();
      await cases[2][1]();
      await new Promise((res) => setTimeout(res, 300));
      assert.equal(resumes(), r, 'a hidden tab resumed the ride');
    }
    const back = resumes();
    const at = p.events.length;
    await p.page.keyboard.press('Escape');
    await p.until(() => resumes() > back, `the ride resumed after ${what}`);
    await gameScreen(p, at);
  }
  assert.deepEqual(p.errors, []);
  await p.context.close();
});

test('progress written by one visit is there on the next (IndexedDB), as --print-prefs shows', async () => {
  const context = await browser.createBrowserContext();
  const p = await open(['--events', '--dev-keys'], kDesktop, context);
  // Turning the sound off is saved at once; so is the start-up count.
  await tapControl(p, 'btn_SoundOn');
  await p.until(() => p.locate('btn_SoundOff'), 'the sound switched off');
  await p.until(() => p.page.evaluate(() => Module.storeIdle()), 'the store written to IndexedDB', 10);
  await p.page.close();

  const q = await GamePage.open(browser, server.url, ['--print-prefs'], kDesktop, context);
  await q.until(() => q.lines.some((l) => l.startsWith('SystemCounter\t')), 'the printed store');
  const prefs = Object.fromEntries(q.lines.filter((l) => l.includes('\t')).map((l) => {
    const [key, type, value] = l.split('\t');
    return [key, `${type} ${value}`];
  }));
  assert.equal(prefs.SettingsSound, 'int 0');
  assert.equal(prefs.SystemCounter, 'int 1');
  await context.close();
});

test('a visit that cannot read IndexedDB saves nothing over the progress it could not read', async () => {
  const context = await browser.createBrowserContext();
  const printed = async () => {
    const q = await GamePage.open(browser, server.url, ['--print-prefs'], kDesktop, context);
    await q.until(() => q.lines.some((l) => l.startsWith('SystemCounter\t')), 'the printed store');
    await q.page.close();
    return q.lines.filter((l) => l.includes('\t')).join('\n');
  };
  const first = await open(['--events', '--dev-keys'], kDesktop, context);
  await tapControl(first, 'btn_SoundOn');
  await first.until(() => first.locate('btn_SoundOff'), 'the sound switched off');
  await first.until(() => first.peek(() => Module.storeIdle()), 'the store written to IndexedDB', 10);
  await first.page.close();
  const saved = await printed();
  assert.match(saved, /SettingsSound\tint\t0/);

  // The next visit's reads fail (its writes would not): it starts on a fresh store in memory, counts
  // its start-up and switches the sound off and on again, and none of it may reach IndexedDB.
  const blind = await GamePage.open(browser, server.url, ['--events', '--dev-keys'], kDesktop, context,
    (page) => page.evaluateOnNewDocument(() => {
      const realGet = IDBObjectStore.prototype.get;
      IDBObjectStore.prototype.get = function (key) {
        const request = realGet.call(this, key);
        this.transaction.abort();
        return request;
      };
    }));
  await blind.until(() => blind.lines.some((l) => l.includes('could not be read from IndexedDB')), 'the failed read said');
  await blind.until(() => blind.event('level'), 'the level to be built');
  for (const [now, next] of [['btn_SoundOn', 'btn_SoundOff'], ['btn_SoundOff', 'btn_SoundOn']]) {
    await blind.until(() => blind.locate(now), now);
    await tapControl(blind, now);
    await blind.until(() => blind.locate(next), next);
  }
  await new Promise((r) => setTimeout(r, 500));
  assert.ok(await blind.peek(() => Module.storeIdle()), 'nothing left to write');
  await blind.page.close();

  assert.equal(await printed(), saved, 'the progress is as the first visit left it');
  await context.close();
});

test('the code is fetched before the script: a server that does not call it wasm still starts the game, a missing one is said', async () => {
  const wasm = fs.readFileSync(path.join(buildDir, 'sledrun.wasm'));
  const cases = [
    { name: 'served as plain bytes', reply: { status: 200, contentType: 'application/octet-stream', body: wasm }, starts: true },
    { name: 'missing', reply: { status: 404, contentType: 'text/plain', body: 'not here' }, starts: false },
  ];
  for (const c of cases) {
    const p = await GamePage.open(browser, server.url, ['--events'], kDesktop, undefined, async (page) => {
      await page.setRequestInterception(true);
      page.on('request', (r) => (r.url().endsWith('/sledrun.wasm') ? r.respond(c.reply) : r.continue()));
    });
    if (c.starts) {
      await p.until(() => p.event('level'), `the level to be built with the code ${c.name}`);
      await p.until(() => p.peek(() => window.__sledrun.frames > 3), 'frames drawn');
      assert.ok(p.lines.some((l) => l.includes('compiling it whole')), 'the fallback says why');
    } else {
      await p.until(() => p.peek(() => document.getElementById('status').textContent.includes('could not start')),
        'the page to say it could not start');
      assert.equal(await p.peek(() => window.__sledrun.frames), 0, 'nothing drawn');
    }
    await p.context.close();
  }
});

test('a phone held either way shows the whole main screen at three pixels to the point', async () => {
  for (const [width, height] of [[390, 844], [844, 390]]) {
    const p = await open(['--events', '--dev-keys'], { width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const canvas = await p.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, box: c.getBoundingClientRect().toJSON() };
    });
    assert.deepEqual([canvas.w, canvas.h], [width * 3, height * 3], 'the canvas draws every device pixel');
    assert.deepEqual([canvas.box.width, canvas.box.height], [width, height], 'the canvas fills the window');
    for (const name of ['btn_TapToStart', 'btn_SoundOn', 'go_Title', 'txt_MenuCoinsVal']) {
      const r = await p.locate(name);
      assert.ok(r, `${name} is not shown at ${width}x${height}`);
      assert.ok(r.left >= -0.5 && r.top >= -0.5 && r.right <= width + 0.5 && r.bottom <= height + 0.5,
        `${name} at ${width}x${height} reaches outside the window: ${JSON.stringify(r)}`);
    }
    const look = variety(await p.sample());
    assert.ok(look.colours >= 12, `the menu at ${width}x${height} looks blank`);
    await p.page.screenshot({ path: path.join(shotDir, `menu-${width}x${height}.png`) });
    assert.deepEqual(p.errors, []);
    await p.context.close();
  }
});
