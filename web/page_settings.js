// The port's settings that the page has, the volume and the mute, kept in the browser's storage
// across visits (the window keeps the same in its settings file). The address's ?volume=N and
// ?mute count for that visit only: they are not stored, and a setting the player changes on the
// page is.
"use strict";

window.zelmotSettings = (function () {
  const KEY = "zelmot.settings";
  const DEFAULTS = { volume: 100, muted: false };

  function volumeOf(text) {
    if (!/^\d{1,3}$/.test(String(text))) return null;
    const n = Number(text);
    return n <= 100 ? n : null;
  }

  // What the storage holds; anything broken or unknown in it is left out.
  function stored() {
    const out = {};
    try {
      const kept = JSON.parse(localStorage.getItem(KEY) ?? "{}");
      if (kept && typeof kept === "object") {
        if (volumeOf(kept.volume) !== null) out.volume = volumeOf(kept.volume);
        if (typeof kept.muted === "boolean") out.muted = kept.muted;
      }
    } catch {}
    return out;
  }

  return {
    // The settings of this visit: the stored ones under the address's, and the address's
    // options that could not be read.
    load(query) {
      const settings = Object.assign({}, DEFAULTS, stored());
      const problems = [];
      if (query.has("volume")) {
        const v = volumeOf(query.get("volume"));
        if (v === null) problems.push("?volume takes a number from 0 to 100");
        else settings.volume = v;
      }
      if (query.has("mute")) settings.muted = true;
      return { settings, problems };
    },
    // Stores a setting the player changed; false when the browser keeps no storage for the page.
    save(name, value) {
      try {
        localStorage.setItem(KEY, JSON.stringify(Object.assign(stored(), { [name]: value })));
        return true;
      } catch {
        return false;
      }
    },
    stored,
  };
})();
