// The page's side of the browser host: draws the pictures the game hands over, turns the
// browser's keyboard and mouse into PC keys and mickeys, plays the speaker through WebAudio, and
// starts the game with the options of the page's address (?r resets the table, ?seed=N,
// ?volume=N, ?mute, ?no-mouse, ?no-speaker-filter; the volume and the mute are remembered
// settings, see page_settings.js). It also has the service worker keep the page for offline use.
"use strict";

(function () {
  const screen = document.getElementById("screen");
  const message = document.getElementById("message");
  const picture = document.createElement("canvas");  // 640 x 350, as in display memory
  picture.width = 640;
  picture.height = 350;
  const pictureContext = picture.getContext("2d");
  let frames = 0;
  let started = false;  // the game runs and takes input
  let stored = 0;       // how often the page's storage was written
  let lastImage = null;

  // The PC's scan codes by key position (80h added for the grey keys).
  const SCAN = {
    Escape: 0x01, Digit1: 0x02, Digit2: 0x03, Digit3: 0x04, Digit4: 0x05, Digit5: 0x06, Digit6: 0x07,
    Digit7: 0x08, Digit8: 0x09, Digit9: 0x0a, Digit0: 0x0b, Minus: 0x0c, Equal: 0x0d, Backspace: 0x0e,
    Tab: 0x0f, KeyQ: 0x10, KeyW: 0x11, KeyE: 0x12, KeyR: 0x13, KeyT: 0x14, KeyY: 0x15, KeyU: 0x16,
    KeyI: 0x17, KeyO: 0x18, KeyP: 0x19, BracketLeft: 0x1a, BracketRight: 0x1b, Enter: 0x1c,
    ControlLeft: 0x1d, KeyA: 0x1e, KeyS: 0x1f, KeyD: 0x20, KeyF: 0x21, KeyG: 0x22, KeyH: 0x23,
    KeyJ: 0x24, KeyK: 0x25, KeyL: 0x26, Semicolon: 0x27, Quote: 0x28, Backquote: 0x29,
    ShiftLeft: 0x2a, Backslash: 0x2b, KeyZ: 0x2c, KeyX: 0x2d, KeyC: 0x2e, KeyV: 0x2f, KeyB: 0x30,
    KeyN: 0x31, KeyM: 0x32, Comma: 0x33, Period: 0x34, Slash: 0x35, ShiftRight: 0x36,
    NumpadMultiply: 0x37, AltLeft: 0x38, Space: 0x39, CapsLock: 0x3a, F1: 0x3b, F2: 0x3c, F3: 0x3d,
    F4: 0x3e, F5: 0x3f, F6: 0x40, F7: 0x41, F8: 0x42, F9: 0x43, F10: 0x44, NumLock: 0x45,
    ScrollLock: 0x46, Numpad7: 0x47, Numpad8: 0x48, Numpad9: 0x49, NumpadSubtract: 0x4a,
    Numpad4: 0x4b, Numpad5: 0x4c, Numpad6: 0x4d, NumpadAdd: 0x4e, Numpad1: 0x4f, Numpad2: 0x50,
    Numpad3: 0x51, Numpad0: 0x52, NumpadDecimal: 0x53, IntlBackslash: 0x56, F11: 0x57, F12: 0x58,
    NumpadEnter: 0x9c, ControlRight: 0x9d, NumpadDivide: 0xb5, AltRight: 0xb8, Home: 0xc7,
    ArrowUp: 0xc8, PageUp: 0xc9, ArrowLeft: 0xcb, ArrowRight: 0xcd, End: 0xcf, ArrowDown: 0xd0,
    PageDown: 0xd1, Insert: 0xd2, Delete: 0xd3,
  };
  // What each printable key types unshifted on a US keyboard, for browsers that do not say.
  const US = "`1234567890-=qwertyuiop[]\\asdfghjkl;'zxcvbnm,./";
  const US_CODES = ["Backquote", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7",
    "Digit8", "Digit9", "Digit0", "Minus", "Equal", "KeyQ", "KeyW", "KeyE", "KeyR", "KeyT", "KeyY", "KeyU",
    "KeyI", "KeyO", "KeyP", "BracketLeft", "BracketRight", "Backslash", "KeyA", "KeyS", "KeyD", "KeyF",
    "KeyG", "KeyH", "KeyJ", "KeyK", "KeyL", "Semicolon", "Quote", "KeyZ", "KeyX", "KeyC", "KeyV", "KeyB",
    "KeyN", "KeyM", "Comma", "Period", "Slash"];
  const layout = new Map(US_CODES.map((code, i) => [code, US[i]]));
  layout.set("Space", " ");
  if (navigator.keyboard && navigator.keyboard.getLayoutMap) {
    navigator.keyboard.getLayoutMap().then((map) => map.forEach((key, code) => {
      if (key.length === 1 && key.charCodeAt(0) < 0x7f) layout.set(code, key);
    })).catch(() => {});
  }
  function layoutChar(e) {
    if (/^Key[A-Z]$/.test(e.code) && e.key.length === 1 && /[a-z]/i.test(e.key)) return e.key.toLowerCase().charCodeAt(0);
    const c = layout.get(e.code);
    return c ? c.charCodeAt(0) : 0;
  }

  // Drawing: the 640 x 350 picture at 4:3, enlarged by whole numbers without smoothing and then
  // smoothly to the output, so that rows stay even (as the window's default "sharp" scaling). The
  // screen canvas's own pixels are the whole-number enlargement, with black borders around it
  // in the same proportion, and the browser enlarges the canvas smoothly to its box on the page
  // as it does any canvas: a changed part of the picture is one nearest-neighbour copy.
  let geometry = null;  // the canvas's size and the picture's place and factors in it
  function geometryFor(boxWidth, boxHeight) {
    let oh = boxHeight, ow = Math.round(boxHeight * 4 / 3);
    if (ow > boxWidth) { ow = boxWidth; oh = Math.round(boxWidth * 3 / 4); }
    const fx = Math.max(1, Math.ceil(ow / 640)), fy = Math.max(1, Math.ceil(oh / 350));
    // Canvas pixels per device pixel of the box, across and down.
    const kx = 640 * fx / ow, ky = 350 * fy / oh;
    return { w: Math.max(640 * fx, Math.round(boxWidth * kx)), h: Math.max(350 * fy, Math.round(boxHeight * ky)),
             x: Math.round((boxWidth - ow) / 2 * kx), y: Math.round((boxHeight - oh) / 2 * ky), fx, fy };
  }
  // The part of the picture not yet drawn to the screen, as x0, y0, x1, y1 (null: none).
  let pending = null;
  let drawPending = false;
  function draw(x0 = 0, y0 = 0, x1 = 640, y1 = 350) {
    if (!geometry) return;
    const context = screen.getContext("2d");
    if (x0 === 0 && y0 === 0 && x1 === 640 && y1 === 350) {
      context.fillStyle = "#000";
      context.fillRect(0, 0, screen.width, screen.height);
    }
    if (!lastImage) return;
    const { x, y, fx, fy } = geometry;
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, x0, y0, x1 - x0, y1 - y0, x + x0 * fx, y + y0 * fy, (x1 - x0) * fx, (y1 - y0) * fy);
  }
  function resize() {
    const dpr = window.devicePixelRatio || 1;
    geometry = geometryFor(Math.max(1, Math.round(screen.clientWidth * dpr)),
                           Math.max(1, Math.round(screen.clientHeight * dpr)));
    screen.width = geometry.w;
    screen.height = geometry.h;
    draw();
  }
  window.addEventListener("resize", resize);

  // Sound: started by the first key or click, as browsers require. The game is told of the output
  // (zelmotAudioRate) only once all of it is in place; an output that fails to start is taken
  // apart, said on the page, and tried again at the next key or click.
  let audio = null;     // the AudioContext once the output works
  let gain = null;
  let node = null;
  let starting = false;
  let posted = 0;      // blocks of sound sent to the player
  let asleep = false;  // the output was told to sleep and no block has woken it since
  let sleeps = 0;
  let wakes = 0;       // times the output was running again after a sleep
  let failures = 0;    // outputs that would not start
  const query = new URLSearchParams(location.search);
  const visit = window.zelmotSettings.load(query);
  let muted = visit.settings.muted;
  let volume = visit.settings.volume;
  const level = () => (muted ? 0 : volume / 100);
  // The player's code is read with the page, so that a page keeps to the files of its own version
  // even when a newer one has been installed meanwhile.
  let workletSource = null;
  function workletUrl() {
    workletSource ??= fetch("speaker_worklet.js")
      .then((r) => (r.ok ? r.text() : Promise.reject(new Error("speaker_worklet.js: " + r.status))))
      .then((text) => URL.createObjectURL(new Blob([text], { type: "text/javascript" })));
    workletSource.catch(() => { workletSource = null; });
    return workletSource;
  }
  workletUrl();
  async function startAudio() {
    if (audio || starting) return;
    starting = true;
    let context = null;
    try {
      context = new AudioContext({ latencyHint: "interactive" });
      await context.audioWorklet.addModule(await workletUrl());
      const player = new AudioWorkletNode(context, "zelmot-speaker", { numberOfInputs: 0, outputChannelCount: [1] });
      const output = context.createGain();
      output.gain.value = level();
      player.connect(output).connect(context.destination);
      await context.resume();
      // A second of silence: the output sleeps (an idle page costs no audio thread) until the next
      // block of sound wakes it. The player says how many blocks it had when it fell silent; one
      // posted since, still on its way, keeps the output awake.
      player.port.onmessage = (e) => {
        if (player !== node || e.data !== posted || asleep) return;
        asleep = true;
        ++sleeps;
        context.suspend();
      };
      context.onstatechange = () => {
        if (context === audio && context.state === "running") ++wakes;
      };
      audio = context;
      gain = output;
      node = player;
      posted = 0;
      asleep = false;
    } catch (err) {
      ++failures;
      if (context) context.close().catch(() => {});
      message.textContent = "No sound yet (" + err + "): the next key or click tries again.";
    } finally {
      starting = false;
    }
  }
  const muteButton = document.getElementById("mute");
  function showMute() { muteButton.textContent = muted ? "Sound on" : "Mute"; }
  muteButton.addEventListener("click", () => {
    muted = !muted;
    if (gain) gain.gain.value = level();
    showMute();
    window.zelmotSettings.save("muted", muted);
    screen.focus();
  });
  showMute();
  const volumeSlider = document.getElementById("volume");
  volumeSlider.value = String(volume);
  volumeSlider.addEventListener("input", () => {
    volume = Number(volumeSlider.value);
    if (gain) gain.gain.value = level();
  });
  volumeSlider.addEventListener("change", () => {
    window.zelmotSettings.save("volume", volume);
    screen.focus();
  });
  document.getElementById("fullscreen").addEventListener("click", () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else screen.requestFullscreen().catch(() => {});
    screen.focus();
  });

  // Keys by position; the game's keys keep nothing of the browser's own meaning, but the
  // browser's reload, full screen and developer keys stay the browser's.
  const held = new Set();
  function keepForBrowser(e) {
    return e.code === "F5" || e.code === "F11" || e.code === "F12" || ((e.ctrlKey || e.metaKey) && !e.altKey);
  }
  function key(e, down) {
    startAudio();
    const scan = SCAN[e.code];
    if (scan === undefined || keepForBrowser(e)) return;
    e.preventDefault();
    if (e.repeat) return;  // the PC's keyboard makes its own repeat
    if (!started) return;
    if (down) held.add(scan); else if (!held.delete(scan)) return;
    Module._zelmot_key(down ? 1 : 0, scan, layoutChar(e));
  }
  window.addEventListener("keydown", (e) => key(e, true));
  window.addEventListener("keyup", (e) => key(e, false));
  window.addEventListener("blur", () => {
    if (started) for (const scan of held) Module._zelmot_key(0, scan, 0);
    held.clear();
  });

  // The mouse: captured by a click on the picture, in mickeys of the 640 x 350 picture.
  let mickeyX = 0, mickeyY = 0;
  screen.addEventListener("click", () => {
    startAudio();
    if (document.pointerLockElement !== screen && Module.zelmotMouse) screen.requestPointerLock();
  });
  screen.addEventListener("contextmenu", (e) => e.preventDefault());
  document.addEventListener("mousemove", (e) => {
    if (document.pointerLockElement !== screen || !started) return;
    const r = outputRect();
    const dpr = window.devicePixelRatio || 1;
    mickeyX += e.movementX * dpr * 640 / r.w;
    mickeyY += e.movementY * dpr * 350 / r.h;
    const dx = Math.trunc(mickeyX), dy = Math.trunc(mickeyY);
    mickeyX -= dx;
    mickeyY -= dy;
    if (dx || dy) Module._zelmot_mouse_motion(dx, dy);
  });
  function button(e, down) {
    if (document.pointerLockElement !== screen || !started) return;
    if (e.button === 0 || e.button === 2) Module._zelmot_mouse_button(down ? 1 : 0, e.button === 0 ? 0 : 1);
  }
  document.addEventListener("mousedown", (e) => button(e, true));
  document.addEventListener("mouseup", (e) => button(e, false));

  // The game's start: the options of the address.
  const args = [];
  if (query.has("r")) args.push("/r");
  if (query.has("seed")) args.push("--seed", query.get("seed"));
  if (query.has("no-mouse")) args.push("--no-mouse");
  if (query.has("no-speaker-filter")) args.push("--no-speaker-filter");

  if (visit.problems.length) message.textContent = visit.problems.join("; ");
  window.zelmotRecordings.attach(message, () => Module);

  // Offline use: the service worker keeps every file of the page. A newer version it installs
  // takes over the next visit; this one goes on with the files it has.
  if ("serviceWorker" in navigator && window.isSecureContext) {
    const hadController = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      if (hadController) message.textContent = "A newer version is ready: reload the page to play it.";
    });
    navigator.serviceWorker.register("service_worker.js").catch((err) => {
      console.warn("zelmot: the page is not kept for offline use:", err);
    });
  }

  // The lasting store of the best results (page_storage.js) says here what became of it.
  window.zelmotStore.attach({
    note(text) { message.textContent = text; },
    stored() { ++stored; },
    failed(error) { message.textContent = "The best results could not be stored: " + error; },
  });

  window.Module = {
    zelmotMouse: !query.has("no-mouse"),
    // `rgba` views the whole picture in the program's memory; only x, y, w, h of it changed.
    zelmotPresent(rgba, x, y, w, h) {
      if (!lastImage || lastImage.data.buffer !== rgba.buffer) lastImage = new ImageData(rgba, 640, 350);
      pictureContext.putImageData(lastImage, 0, 0, x, y, w, h);
      ++frames;
      pending = pending ? [Math.min(pending[0], x), Math.min(pending[1], y), Math.max(pending[2], x + w), Math.max(pending[3], y + h)]
                        : [x, y, x + w, y + h];
      if (!drawPending) {
        drawPending = true;
        requestAnimationFrame(() => {
          drawPending = false;
          const p = pending;
          pending = null;
          if (p) draw(...p);
        });
      }
    },
    zelmotAudioRate() { return node ? audio.sampleRate : 0; },
    zelmotAudioBlock(samples) {
      if (!node) return;
      // The state reads "running" until a suspension has taken effect, so the page's own flag
      // decides: a resume asked after a suspend is carried out after it.
      if (asleep || audio.state === "suspended") {
        asleep = false;
        audio.resume();
      }
      ++posted;
      node.port.postMessage(samples.slice());
    },
    zelmotNote(note) { message.textContent = note; },
    zelmotMessage(text) { message.textContent = text; },
    zelmotStore: window.zelmotStore,
    onRuntimeInitialized() {
      resize();
      screen.focus();
      const replay = window.zelmotRecordings.replayArguments(Module.FS);
      if (replay === null) {
        message.textContent = "No recording to play: drop one on the page, or choose it with Watch a recording.";
        return;
      }
      started = true;
      Module.callMain(replay.length ? replay : args);
    },
    print(text) { console.log(text); },
    printErr(text) { console.warn(text); },
  };
  // For tests and the curious: how many pictures were shown, and the last one's pixels.
  window.zelmotPage = {
    frames: () => frames,
    state: () => (started ? JSON.parse(Module.UTF8ToString(Module._zelmot_state())) : null),
    message: () => message.textContent,
    settings: () => ({ volume, muted }),
    stored: () => stored,
    recording: () => window.zelmotRecordings.visit(Module),
    // The sound output once it was started: running or asleep ("suspended"), its latency in
    // seconds (the context's own and the device's), the blocks of sound posted, the sleeps, the
    // wakes from them and the outputs that failed to start before it.
    audio: () => (audio ? { state: audio.state, base: audio.baseLatency ?? null, output: audio.outputLatency ?? null,
                            blocks: posted, sleeps, wakes, failures } : (failures ? { state: "failed", failures } : null)),
    // RGBA bytes of a rectangle of the 640 x 350 picture (all of it by default).
    picture(x = 0, y = 0, w = 640, h = 350) { return pictureContext.getImageData(x, y, w, h).data; },
  };
})();
