// The web build's speed in headless Chromium: time from navigation to the first drawn frame, cold (a
// fresh browser, nothing cached) and warm (a reload, the compiled code cached), and the frame rate of
// a ride with the browser's frame cap lifted. Medians of several tries.
// Run after scripts/web: node bench/web_page.mjs [tries]   (uses web/test's puppeteer-core)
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

const server = await serve(buildDir);
const cold = [], warm = [], fps = [];
for (let i = 0; i < tries; i++) {
  const browser = await launch();
  const p = await GamePage.open(browser, server.url, [], kViewport);
  cold.push(await firstFrame(p));
  await p.page.reload({ waitUntil: 'load' });
  warm.push(await firstFrame(p));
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
console.log(`first frame, warm: median ${median(warm).toFixed(0)} ms (${show(warm)})`);
console.log(`ride, frame cap lifted: median ${median(fps).toFixed(0)} fps (${show(fps)})`);
