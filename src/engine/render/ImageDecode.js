// Decodes the game's PNGs off the page's main thread (ImageDecode.h). A worker inflates the image data
// with the browser's own zlib (DecompressionStream) and undoes the rows' filters: the pixels the file
// holds, as SDL_image reads them. The browser's image decoders cannot give those: a 2D canvas (and
// ImageDecoder) keeps pixels premultiplied by their alpha, so a transparent pixel's colour comes back
// black and a translucent one's rounded, and reading a decoded bitmap back through WebGL was starved by
// the game's own drawing (a small sprite took seconds under SwiftShader).
Module.quorImageDecodes = (function() {
    // Only what ImageDecode::IsPlainPng lets through: 8 bits per channel, RGB or RGBA, not interlaced.
    const workerCode = function() {
        async function decode(bytes) {
            const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
            const width = view.getUint32(16), height = view.getUint32(20);
            const channels = bytes[25] === 6 ? 4 : 3;
            const data = [];
            for (let at = 8; at + 8 <= bytes.length; at += 12 + view.getUint32(at)) {
                const type = String.fromCharCode(bytes[at + 4], bytes[at + 5], bytes[at + 6], bytes[at + 7]);
                if (type === "IDAT")
                    data.push(bytes.subarray(at + 8, at + 8 + view.getUint32(at)));
                else if (type === "IEND")
                    break;
            }
            const inflate = new Blob(data).stream().pipeThrough(new DecompressionStream("deflate"));
            const rows = new Uint8Array(await new Response(inflate).arrayBuffer());
            const stride = width * channels;
            if (rows.length < (stride + 1) * height)
                throw new Error("the image data ends early");
            const pixels = new Uint8Array(width * height * 4);
            let above = new Uint8Array(stride), row = new Uint8Array(stride);
            for (let y = 0; y < height; ++y) {
                // Each byte is predicted from the byte a pixel to its left (a), the one above (b) and the
                // one above-left (c); left of the first pixel they are 0, as above the first row.
                const line = y * (stride + 1) + 1, filter = rows[line - 1], bpp = channels;
                if (filter === 0) {
                    row.set(rows.subarray(line, line + stride));
                } else if (filter === 1) {
                    for (let i = 0; i < stride; ++i)
                        row[i] = rows[line + i] + (i >= bpp ? row[i - bpp] : 0);
                } else if (filter === 2) {
                    for (let i = 0; i < stride; ++i)
                        row[i] = rows[line + i] + above[i];
                } else if (filter === 3) {
                    for (let i = 0; i < stride; ++i)
                        row[i] = rows[line + i] + (((i >= bpp ? row[i - bpp] : 0) + above[i]) >> 1);
                } else if (filter === 4) {
                    for (let i = 0; i < bpp; ++i)
                        row[i] = rows[line + i] + above[i];
                    for (let i = bpp; i < stride; ++i) {
                        const a = row[i - bpp], b = above[i], c = above[i - bpp];
                        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
                        row[i] = rows[line + i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
                    }
                } else {
                    throw new Error("row " + y + " has an unknown filter " + filter);
                }
                if (channels === 4) {
                    pixels.set(row, y * width * 4);
                } else {
                    for (let x = 0, to = y * width * 4; x < width; ++x, to += 4) {
                        pixels[to] = row[x * 3];
                        pixels[to + 1] = row[x * 3 + 1];
                        pixels[to + 2] = row[x * 3 + 2];
                        pixels[to + 3] = 255;
                    }
                }
                [above, row] = [row, above];
            }
            return {width: width, height: height, pixels: pixels};
        }
        self.onmessage = function(event) {
            const id = event.data.id;
            decode(event.data.bytes).then(function(image) {
                self.postMessage({id: id, width: image.width, height: image.height, pixels: image.pixels}, [image.pixels.buffer]);
            }, function(failure) {
                self.postMessage({id: id, failure: String(failure)});
            });
        };
    };

    let worker = null;
    let unavailable = typeof Worker === "undefined" || typeof DecompressionStream === "undefined";
    let next = 1;
    const waiting = new Map(); // decodes sent to the worker, by number
    const decodes = new Map(); // decodes of the game, by number

    function TheWorker() {
        if (!worker && !unavailable) {
            try {
                const source = URL.createObjectURL(new Blob(["(" + workerCode.toString() + ")();"], {type: "text/javascript"}));
                worker = new Worker(source);
                worker.onmessage = function(event) {
                    const answer = waiting.get(event.data.id);
                    waiting.delete(event.data.id);
                    if (answer)
                        event.data.pixels ? answer.resolve(event.data) : answer.reject(new Error(event.data.failure));
                };
            } catch (failure) {
                // The game decodes on the main thread, as before.
                unavailable = true;
            }
        }
        return worker;
    }

    return {
        // The file's bytes (a Uint8Array, handed over) as {width, height, pixels: 8-bit RGBA, top row first}.
        Decode: function(bytes) {
            const decoder = TheWorker();
            if (!decoder)
                return Promise.reject(new Error("this browser has no workers that inflate"));
            return new Promise(function(resolve, reject) {
                const id = next++;
                waiting.set(id, {resolve: resolve, reject: reject});
                decoder.postMessage({id: id, bytes: bytes}, [bytes.buffer]);
            });
        },
        // Starts decoding a file of the page's file system; 0 when the page cannot.
        Start: function(path) {
            if (!TheWorker())
                return 0;
            const id = next++;
            const decode = {state: 0};
            decodes.set(id, decode);
            this.Decode(FS.readFile(path)).then(function(image) {
                decode.state = 1;
                decode.image = image;
            }, function() {
                decode.state = -1;
            });
            return id;
        },
        State: function(id) { return decodes.has(id) ? decodes.get(id).state : -1; },
        Width: function(id) { return decodes.get(id).image.width; },
        Height: function(id) { return decodes.get(id).image.height; },
        Copy: function(id, to, pitch) {
            const image = decodes.get(id).image;
            const row = image.width * 4;
            for (let y = 0; y < image.height; ++y)
                HEAPU8.set(image.pixels.subarray(y * row, (y + 1) * row), to + y * pitch);
        },
        Release: function(id) { decodes.delete(id); },
    };
})();
