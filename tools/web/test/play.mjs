// Plays the browser build in Debian's headless Chromium: the page loads, the title comes up, a click on
// Play reaches the workshop, and the page then looks like the workshop (docs/images/demo-workshop.png,
// drawn by the native build at the same size) rather than the title, and the page's image decoder gives
// the pixels of every image it decodes (ImageDecode.js). Prints the page's load figures.
// make web-test.
// usage (from the checkout's root): node play.mjs WEB-FOLDER SCREENSHOT-FOLDER
import { createServer } from "node:http";
import { readFile, mkdir, mkdtemp, rm } from "node:fs/promises";
import { readdirSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { PNG } from "pngjs";

const [webFolder, shotFolder] = process.argv.slice(2);
// The page is the native game's default screen; the reference pictures are that screen at 3/4 scale.
const width = 1280, height = 720;
const shotScale = 0.75;
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };

function fail(message) {
  console.error("web-test: " + message);
  process.exitCode = 1;
}

// Mean difference of two pictures of the same size, per channel, from 0 to 255.
function difference(a, b) {
  let total = 0;
  for (let i = 0; i < a.data.length; i += 4)
    for (let c = 0; c < 3; ++c)
      total += Math.abs(a.data[i + c] - b.data[i + c]);
  return total / (a.width * a.height * 3);
}

// Whether the engine has the page decode this PNG (ImageDecode::IsPlainPng): 8 bits per channel, RGB or
// RGBA, not interlaced, and before its image data only chunks that leave the pixels alone.
function isPlainPng(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (bytes.length < 33 || view.getUint32(0) !== 0x89504e47 || view.getUint32(12) !== 0x49484452 ||
      bytes[24] !== 8 || (bytes[25] !== 2 && bytes[25] !== 6) || bytes[28] !== 0)
    return false;
  for (let at = 33; at + 8 <= bytes.length; at += 12 + view.getUint32(at)) {
    const type = String.fromCharCode(...bytes.subarray(at + 4, at + 8));
    if (type === "IDAT")
      return true;
    if (!["tEXt", "zTXt", "iTXt", "pHYs", "tIME"].includes(type))
      return false;
  }
  return false;
}

// Every image of the data that the page decodes off its main thread must come out with the pixels the
// file holds, as SDL_image reads them on the desktop; pngjs, a decoder of its own, says what they are.
// Besides the data's, small pictures of every row filter, in RGB and RGBA, noisy so each filter has
// something to predict.
function filterSamples() {
  const samples = [];
  for (const colorType of [2, 6])
    for (let filterType = 0; filterType <= 4; ++filterType) {
      const png = new PNG({ width: 37, height: 11 });
      for (let i = 0; i < png.data.length; ++i)
        png.data[i] = (i * 7919 + (i >> 4) * 31) % 251;
      if (colorType === 2)
        for (let i = 3; i < png.data.length; i += 4)
          png.data[i] = 255;
      samples.push({ file: `a ${colorType === 2 ? "RGB" : "RGBA"} picture of filter ${filterType}`,
                     bytes: PNG.sync.write(png, { colorType, filterType }) });
    }
  return samples;
}

async function checkDecodedImages(page) {
  const files = readdirSync("game/data", { recursive: true }).filter((file) => file.endsWith(".png")).sort();
  const images = files.map((file) => ({ file, bytes: readFileSync(path.join("game/data", file)) })).concat(filterSamples());
  let checked = 0;
  for (const { file, bytes } of images) {
    if (!isPlainPng(bytes))
      continue;
    const expected = PNG.sync.read(bytes);
    const decoded = await page.evaluate(async (base64) => {
      const image = await Module.quorImageDecodes.Decode(Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)));
      let text = "";
      for (let at = 0; at < image.pixels.length; at += 0x8000)
        text += String.fromCharCode(...image.pixels.subarray(at, at + 0x8000));
      return { width: image.width, height: image.height, pixels: btoa(text) };
    }, bytes.toString("base64"));
    const pixels = Buffer.from(decoded.pixels, "base64");
    if (decoded.width !== expected.width || decoded.height !== expected.height)
      fail(`${file}: the page decodes it as ${decoded.width}x${decoded.height}, the file is ${expected.width}x${expected.height}`);
    else if (Buffer.compare(pixels, expected.data) !== 0) {
      const first = pixels.findIndex((value, i) => value !== expected.data[i]);
      fail(`${file}: the page decodes pixel ${first >> 2} (channel ${first & 3}) as ${pixels[first]}, the file holds ${expected.data[first]}`);
    }
    ++checked;
  }
  console.log(`images the page decodes as the file holds them: ${checked} of ${images.length} (the data's ${files.length} and ${images.length - files.length} of each filter)`);
}

const server = createServer(async (request, response) => {
  const file = path.join(webFolder, path.normalize(new URL(request.url, "http://x").pathname).replace(/^\/+/, "") || "index.html");
  try {
    const body = await readFile(file);
    response.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "application/octet-stream" });
    response.end(body);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const profile = await mkdtemp(path.join(tmpdir(), "quor-web-test-"));
const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  userDataDir: profile,
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox", "--autoplay-policy=no-user-gesture-required",
         `--window-size=${width},${height}`],
  defaultViewport: { width, height },
});

// Resolves when a console line of the game contains `text`, or fails after `seconds`.
const lines = [];
const waiters = [];
function waitForLine(text, seconds) {
  const seen = lines.find((line) => line.text.includes(text));
  if (seen)
    return Promise.resolve(seen);
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no "${text}" within ${seconds} s`)), seconds * 1000);
    waiters.push({ text, resolve: (line) => { clearTimeout(timer); resolve(line); } });
  });
}

try {
  const page = await browser.newPage();
  const started = Date.now();
  page.on("console", (message) => {
    const line = { text: message.text(), at: Date.now() - started };
    lines.push(line);
    for (const waiter of waiters.filter((w) => line.text.includes(w.text)))
      waiter.resolve(line);
  });
  page.on("pageerror", (error) => fail("the page threw: " + error.message));
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html?timer=timeout`);
  await mkdir(shotFolder, { recursive: true });

  const title = await waitForLine("LocalizationConfig 'Title' enabled", 60);
  // From here on each frame is timed, so the frames of the workshop's load show how long its longest is.
  await page.evaluate(() => {
    const schedule = window.requestAnimationFrame;
    window.quorFrameTimes = [];
    window.requestAnimationFrame = (draw) => schedule((time) => {
      const started = performance.now();
      draw(time);
      window.quorFrameTimes.push(performance.now() - started);
    });
  });
  // The title fades in before its buttons take a click.
  await new Promise((resolve) => setTimeout(resolve, 1500));
  const shoot = (file) => page.screenshot({ path: file, clip: { x: 0, y: 0, width, height, scale: shotScale } });
  await shoot(path.join(shotFolder, "title.png"));
  // Play, where the chapter's replay clicks it (game/replays/chapter1-desktop.txt, whose y counts up
  // from the bottom), held for a few frames as a hand does.
  await page.mouse.move(640, height - 300);
  await page.mouse.click(640, height - 300, { delay: 100 });
  const workshop = await waitForLine("LocalizationConfig 'Workshop' enabled", 30);
  await new Promise((resolve) => setTimeout(resolve, 2500));
  const shotFile = path.join(shotFolder, "workshop.png");
  await shoot(shotFile);

  const shot = PNG.sync.read(readFileSync(shotFile));
  const reference = (name) => PNG.sync.read(readFileSync(path.join("docs/images", name)));
  const toWorkshop = difference(shot, reference("demo-workshop.png"));
  const toTitle = difference(shot, reference("demo-title.png"));
  console.log(`time to the title: ${(title.at / 1000).toFixed(2)} s; Play to the workshop: ${((workshop.at - title.at) / 1000).toFixed(2)} s`);
  const frames = (await page.evaluate(() => window.quorFrameTimes)).sort((a, b) => a - b);
  const overBudget = frames.filter((time) => time > 1000 / 60);
  console.log(`frames from the title to the workshop: ${frames.length}, median ${frames[frames.length >> 1].toFixed(1)} ms, longest ${frames[frames.length - 1].toFixed(1)} ms; ` +
              `over 16.7 ms: ${overBudget.length ? overBudget.map((time) => time.toFixed(0)).join(", ") + " ms" : "none"}`);
  console.log(`the page differs from the workshop by ${toWorkshop.toFixed(1)}, from the title by ${toTitle.toFixed(1)} (of 255)`);
  if (!(toWorkshop < 20 && toWorkshop < toTitle / 2))
    fail(`${shotFile} does not look like the workshop`);
  await checkDecodedImages(page);
  const errors = lines.filter((line) => /error/i.test(line.text));
  for (const line of errors)
    fail("the game logged: " + line.text);
} catch (error) {
  fail(error.message);
  console.error(lines.map((line) => `  ${line.at} ms: ${line.text}`).join("\n"));
} finally {
  await browser.close();
  server.close();
  await rm(profile, { recursive: true, force: true });
}
console.log(process.exitCode ? "web-test: 0 passed, 1 failed" : "web-test: 1 passed, 0 failed");
