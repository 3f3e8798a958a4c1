// The page's recordings: every visit is recorded as --record writes it (the program keeps the file
// in memory), and "Save recording" hands it over as a file; a recording dropped on the page, or
// chosen with "Watch a recording", is played on the canvas. A recording is carried into the
// replay across a reload (the program runs once a page), in the tab's session storage; the replay
// plays on a copy of the stored table and never writes it.
"use strict";

window.zelmotRecordings = (function () {
  const VISIT = "/tmp/zelmot-visit.txt";  // where the program writes the visit's recording
  const INPUT = "/zelmot-replay.txt";     // where a replay reads its recording
  const KEY = "zelmot-replay";            // the recording on its way into the replay
  const MAX_BYTES = 64 * 1024 * 1024;     // as the program's own limit for a script
  const query = new URLSearchParams(location.search);
  const replaying = query.has("replay");
  let say = () => {};

  function play(file) {
    if (file.size > MAX_BYTES) {
      say(`${file.name} is larger than a recording can be (64 MiB): it cannot be played.`);
      return;
    }
    file.text().then((text) => {
      try {
        sessionStorage.setItem(KEY, text);
      } catch (err) {
        say(`${file.name} is too large for the page to carry into a replay (${err.name}); ` +
            "play it with zelmot.exe --replay.");
        return;
      }
      location.href = "index.html?replay";
    }, (err) => say(`${file.name} cannot be read: ${err}`));
  }

  // The recording so far, up to this moment.
  function visitSoFar(module) {
    module._zelmot_mark_recording?.();
    return module.FS.readFile(VISIT, { encoding: "utf8" });
  }

  function save(module) {
    let text;
    try {
      text = visitSoFar(module);
    } catch {
      say("Nothing is recorded yet.");
      return;
    }
    const stamp = new Date().toISOString().slice(0, 16).replace(/[-:]/g, "").replace("T", "-");
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
    link.download = `zelmot-${stamp}.txt`;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  return {
    replaying,
    // Wires the buttons and the drop; `message` shows what went wrong, `module` is the program.
    attach(message, module) {
      say = (text) => { message.textContent = text; };
      const chooser = document.getElementById("recording-file");
      document.getElementById("watch").addEventListener("click", () => chooser.click());
      chooser.addEventListener("change", () => { if (chooser.files[0]) play(chooser.files[0]); });
      document.getElementById("save-recording").addEventListener("click", () => save(module()));
      window.addEventListener("dragover", (e) => e.preventDefault());
      window.addEventListener("drop", (e) => {
        e.preventDefault();
        const file = e.dataTransfer?.files?.[0];
        if (file) play(file);
      });
      if (replaying) {
        // The controls are in the replay's own note beside it.
        document.getElementById("keys").textContent = "Watching a recording; your table is not written.";
        document.getElementById("save-recording").hidden = true;
      }
    },
    // The program's arguments for a replay (none for a game), the recording put where it reads it.
    replayArguments(fs) {
      if (!replaying) return [];
      const text = sessionStorage.getItem(KEY);
      if (text === null) return null;
      fs.writeFile(INPUT, text);
      const args = ["--replay", INPUT];
      if (query.has("speed")) args.push("--speed", query.get("speed"));
      return args;
    },
    // The visit's recording so far, for tests.
    visit(module) {
      try {
        return visitSoFar(module);
      } catch {
        return null;
      }
    },
  };
})();
