// The web build's speed in headless Chromium: time from navigation to the first drawn frame, cold (a
// fresh browser, nothing cached) and warm (a reload, the compiled code cached), and the frame rate of
// a ride with the browser's frame cap lifted. Medians of several tries. The cold start is also given
// from the page's request of sledrun.js: a fresh browser sometimes takes a few hundred milliseconds to
// reach the script at all, which no page can change and which hides the page's own time. A cold page
// in a browser already running (another page has drawn with WebGL, as in a player's browser; the
// game's page in a fresh context, nothing of it cached) leaves out the browser's own graphics start.
// The waits on the GPU process and the functions compiled before the first frame are counts, not
// times: they say what the page asks of the browser however busy the machine is.
// A browser launched at the moment it navigates is still starting its own GPU process, and a page
// that only clears one WebGL canvas waits for that as long as the game does: so the cold start is
// also taken in a fresh browser given two seconds to start (nothing of the page cached: a player
// who opens the address in a browser already open), and that bare page is timed both ways, as the
// floor no page can go below.
// Run after scripts/web: node bench/web_page.mjs [tries]   (uses web/test's puppeteer-core)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, GamePage } from '../web/test/harness.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = path.resolve(process.env.SLEDRUN_WEB_BUILD || path.join(here, '../build-web'));
const tries = Number(process.argv[2] || 5);
const kRideSeconds = 5;
const kViewport = { width: 1280, height: 720, hasTouch: true };

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const firstFrame = (p) => p.until(() => p.page.evaluate(() => window.__sledrun.firstFrameAt), 'the first frame');

const kBrowserStartMs = 2000;
const server = await serve(buildDir);
const bareDir = fs.mkdtempSync(path.join(os.tmpdir(), 'sledrun-bare-'));
fs.writeFileSync(path.join(bareDir, 'index.html'), '<!doctype html><body style="margin:0"><canvas id=canvas ' +
  'width=1280 height=720></canvas><script>const gl = document.getElementById("canvas").getContext("webgl");' +
  'requestAnimationFrame(() => { gl.clearColor(0.6, 0.75, 0.9, 1); gl.clear(gl.COLOR_BUFFER_BIT); });</script>');
const bare = await serve(bareDir);
const cold = [], own = [], running = [], warm = [], fps = [], settled = [], bareNow = [], bareSettled = [];
// One first frame in a browser of its own, launched now and, when asked, given time to start.
const freshFirstFrame = async (url, startMs) => {
  const browser = await launch();
  if (startMs) await new Promise((r) => setTimeout(r, startMs));
  const p = await GamePage.open(browser, url, [], kViewport);
  const t = await firstFrame(p);
  await browser.close();
  return t;
};
const scriptAt = (p) => p.page.evaluate(() =>
  performance.getEntriesByType('resource').find((r) => r.name.endsWith('sledrun.js')).startTime);
for (let i = 0; i < tries; i++) {
  const browser = await launch();
  const p = await GamePage.open(browser, server.url, [], kViewport);
  cold.push(await firstFrame(p));
  own.push(cold.at(-1) - (await scriptAt(p)));
  await p.page.reload({ waitUntil: 'load' });
  warm.push(await firstFrame(p));
  await browser.close();
  settled.push(await freshFirstFrame(server.url, kBrowserStartMs));
  bareNow.push(await freshFirstFrame(bare.url, 0));
  bareSettled.push(await freshFirstFrame(bare.url, kBrowserStartMs));
}
await bare.close();
fs.rmSync(bareDir, { recursive: true, force: true });

for (let i = 0; i < tries; i++) {
  const browser = await launch();
  const other = await browser.newPage();
  await other.setContent('<canvas id=c></canvas><script>document.getElementById("c").getContext("webgl").clear(0)</script>');
  const p = await GamePage.open(browser, server.url, [], kViewport);
  running.push(await firstFrame(p));
  await browser.close();
}

// What the page's thread waits for and compiles before its first frame, counted in a trace of one more
// cold start (its time is not taken: tracing slows it): figures a loaded machine does not move. A
// trace without the events looked for (a browser that names them otherwise) says so on the line
// instead of losing every figure.
let counted = 'could not be counted';
{
  const browser = await launch();
  try {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(kViewport);
    await page.tracing.start({ categories: ['devtools.timeline', 'gpu', 'v8.wasm'] });
    await page.goto(server.url, { waitUntil: 'load' });
    // The game's first frame is the first animation frame after main(): the two asked for here follow it.
    await page.waitForFunction(() => window.Module?.calledRun, { timeout: 30000 });
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const events = JSON.parse(new TextDecoder().decode(await page.tracing.stop())).traceEvents;
    const script = events.find((e) => e.name === 'EvaluateScript' && e.args?.data?.url?.endsWith('sledrun.js'));
    if (!script) throw new Error('no run of sledrun.js in the trace');
    const onPage = (e) => e.pid === script.pid && e.tid === script.tid;
    const frame = events.filter((e) => onPage(e) && e.name === 'FireAnimationFrame').sort((a, b) => a.ts - b.ts)[0];
    if (!frame) throw new Error('no animation frame in the trace');
    const before = (e) => onPage(e) && e.ph === 'X' && e.ts < frame.ts + frame.dur;
    const waits = events.filter((e) => before(e) && e.name === 'CommandBufferProxyImpl::WaitForGetOffset').length;
    const lazy = events.filter((e) => before(e) && e.name === 'wasm.CompileLazy').length;
    counted = `${waits} waits on the GPU process, ${lazy} functions compiled on their first call`;
  } catch (e) {
    counted += ` (${e.message})`;
  }
  await browser.close();
}

process.env.SLEDRUN_UNCAPPED = '1';
for (let i = 0; i < tries; i++) {
  const browser = await launch();
  const p = await GamePage.open(browser, server.url, ['--events', '--level', '4', '--autostart'], kViewport);
  await p.until(() => p.event('start'), 'the ride');
  const f0 = await p.page.evaluate(() => window.__sledrun.frames);
  const t0 = Date.now();
  await new Promise((r) => setTimeout(r, kRideSeconds * 1000));
  const f1 = await p.page.evaluate(() => window.__sledrun.frames);
  fps.push(((f1 - f0) * 1000) / (Date.now() - t0));
  await browser.close();
}
await server.close();

const show = (xs) => xs.map((x) => x.toFixed(0)).join(' ');
console.log(`first frame, cold: median ${median(cold).toFixed(0)} ms (${show(cold)})`);
console.log(`first frame, cold, from the script's request: median ${median(own).toFixed(0)} ms (${show(own)})`);
console.log(`first frame, cold page in a running browser: median ${median(running).toFixed(0)} ms (${show(running)})`);
console.log(`first frame, cold, in a browser given 2 s to start: median ${median(settled).toFixed(0)} ms (${show(settled)})`);
console.log(`first frame of a page that only clears a WebGL canvas, cold: median ${median(bareNow).toFixed(0)} ms (${show(bareNow)}); ` +
  `in a browser given 2 s to start: median ${median(bareSettled).toFixed(0)} ms (${show(bareSettled)})`);
console.log(`first frame, warm: median ${median(warm).toFixed(0)} ms (${show(warm)})`);
console.log(`before the first frame, cold: ${counted}`);
console.log(`ride, frame cap lifted: median ${median(fps).toFixed(0)} fps (${show(fps)})`);
