// Loads an exported navigation page in the system's headless Chromium and checks that it shows
// its normal pictures and swaps each picture on mouse over, mouse down and mouse out.
//   node page_rollover.mjs PAGE.html N O D
// Exit 0 when the page behaves, 1 when it does not, 2 when the browser cannot be started.
import { chromium } from 'playwright-core';
import { pathToFileURL } from 'node:url';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [page, N, O, D] = process.argv.slice(2);
if (!page || N === undefined || O === undefined || D === undefined) {
    console.error('usage: node page_rollover.mjs PAGE.html N O D');
    process.exit(2);
}

const profile = mkdtempSync(join(tmpdir(), 'zx-chromium-'));
let context;
try {
    context = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.ZX_CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args: ['--no-sandbox', '--disable-background-networking', '--no-first-run',
               '--disable-component-update', '--disable-sync', '--disable-default-apps'],
    });
} catch (e) {
    console.error(`cannot start the browser: ${e.message}`);
    rmSync(profile, { recursive: true, force: true });
    process.exit(2);
}

const failures = [];
try {
    const tab = await context.newPage();
    await tab.goto(pathToFileURL(page).href, { waitUntil: 'load' });
    const names = await tab.$$eval('a > img', imgs => imgs.map(i => i.name));
    if (names.length === 0) failures.push('the page has no image links');
    // The picture an image shows: its file name, and whether it loaded.
    const shown = name => tab.$eval(`img[name="${name}"]`, async img => {
        if (!img.complete) await new Promise(r => { img.onload = img.onerror = r; });
        return { file: img.src.split('/').pop(), loaded: img.naturalWidth > 0 };
    });
    const dispatch = (name, type) =>
        tab.$eval(`img[name="${name}"]`, (img, t) => img.dispatchEvent(
            new MouseEvent(t, { bubbles: true, cancelable: true })), type);
    for (const name of names) {
        const check = async (when, digit) => {
            const s = await shown(name);
            const want = new RegExp(`^${name}_${digit}\\.[a-z]{3}$`);
            if (!want.test(s.file)) failures.push(`${name} ${when}: shows ${s.file}, not digit ${digit}`);
            if (!s.loaded) failures.push(`${name} ${when}: ${s.file} did not load`);
        };
        await check('at first', N);
        await dispatch(name, 'mouseover');
        await check('after mouseover', O);
        await dispatch(name, 'mousedown');
        await check('after mousedown', D);
        await dispatch(name, 'mouseout');
        await check('after mouseout', N);
    }
    console.log(`${names.length} image links checked`);
} catch (e) {
    failures.push(e.message);
} finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
}
for (const f of failures) console.error(f);
process.exit(failures.length ? 1 : 0);
