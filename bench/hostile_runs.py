#!/usr/bin/env python3
"""Attacks on a build, each bounded in time, reporting cases tried, faults and results lost.

  bench/hostile_runs.py scripts   BUILD [-n RUNS] [-j JOBS]   random headless scripts
  bench/hostile_runs.py saves     BUILD [-n RUNS]             kill -9 during a game's saves
  bench/hostile_runs.py upgrades  BUILD [-n RUNS]             kill -9 during a copy's upgrade
  bench/hostile_runs.py launchers BUILD [-n ROUNDS] [-j AT_ONCE]  launchers at once on one HOME

BUILD holds zelmot.exe and start_copy (a sanitizer build, ZELMOT_SANITIZE=ON, for `scripts`).
A random script mixes every kind of line, raw key lines with any scan code among them; a run is
a fault when it ends with a status other than 0 (or 2 for a line it refuses), says anything on
standard error other than its own messages, or hangs. The kill -9 attacks check that the program
file is whole after every kill and that no stored result goes missing.
"""
import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

RECORD = 100
NAMES = ["Esc", "Enter", "Space", "Tab", "Backspace", "Left", "Right", "Up", "Down", "Home", "End", "PgUp",
         "PgDn", "Insert", "Delete", "F1", "F2", "F10", "F12", "KP0", "KP5", "KP8", "KP+", "KP-", "KPEnter",
         "a", "d", "n", "p", "q", "s", "y", "2", "+", "Ctrl", "Shift", "Alt", "NumLock", "CapsLock"]
SANITIZER_WORDS = (b"runtime error", b"AddressSanitizer", b"LeakSanitizer", b"UndefinedBehaviorSanitizer")


def random_script(rng):
    lines = []
    if rng.random() < 0.5:
        lines += ["seed %d" % rng.randrange(2**32), "epoch %d" % rng.randrange(2**31)]
    at = 0  # the script's time in clocks, which an "at" line may not go back from
    any_code = rng.random() < 0.2  # a script edited by hand: raw scan codes of every value
    for _ in range(rng.randrange(5, 120)):
        r = rng.random()
        if r < 0.25:
            ms = rng.choice([0, 1, 16, 55, 300, 1200, 5000])
            at += (ms * 1193182 + 999) // 1000 + 1
            lines.append("wait %d" % ms)
        elif r < 0.40:
            mods = "".join(rng.choice(["", "", "Shift+", "Ctrl+", "Alt+"]) for _ in range(rng.randrange(3)))
            lines.append("%s %s%s" % (rng.choice(["key", "key", "keydown", "keyup"]), mods, rng.choice(NAMES)))
        elif r < 0.45:
            lines.append("type " + "".join(rng.choice("abcXYZ019 +-") for _ in range(rng.randrange(1, 12))))
        elif r < 0.55:
            lines.append("mouse move %d %d" % (rng.randint(-32768, 32767) if rng.random() < 0.1 else rng.randint(-40, 40),
                                                rng.randint(-40, 40)))
        elif r < 0.60:
            lines.append("mouse %s %s" % (rng.choice(["press", "release"]), rng.choice(["left", "right"])))
        elif r < 0.65:
            at += rng.randrange(0, 3_000_000)
            lines.append("at %d" % at)
        else:
            # Raw keys: mostly the modifiers and the keys around them, sometimes any code at all.
            scan = rng.choice([0x1D, 0x9D, 0x38, 0xB8, 0x2A, 0x36, 0x45, 0x3A]) if rng.random() < 0.35 else \
                rng.randrange(1, 256) if any_code and rng.random() < 0.1 else \
                rng.choice([0x47, 0x48, 0x4B, 0x4C, 0x4D, 0x50, 0x52, 0x53, 0xC7, 0xC8, 0xCB, 0xCD, 0xD0, 0xD2,
                            0xD3, 0x9C, 0xB5, 0x1C, 0x10, 0x1E, 0x39, 0x3B, 0x44, 0x57])
            typed = " %02X" % rng.randrange(256) if rng.random() < 0.3 else ""
            lines.append("raw %s %02X %02X%s" % (rng.choice(["keydown", "keyup"]), scan, rng.randrange(256), typed))
    return "\n".join(lines) + "\n"


def attack_scripts(build, runs, jobs, seconds):
    work = tempfile.mkdtemp(prefix="zelmot-hostile-")
    image = os.path.join(work, "zelmot.exe")
    shutil.copy(os.path.join(build, "zelmot.exe"), image)
    subprocess.run([image, "--headless", "--script", "/dev/null"], cwd=work, capture_output=True)
    deadline = time.monotonic() + seconds
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1:abort_on_error=0", UBSAN_OPTIONS="print_stacktrace=1")

    def one(i):
        if time.monotonic() > deadline:
            return None
        rng = random.Random(i)
        d = os.path.join(work, "run-%d" % i)
        os.mkdir(d)
        # A link, not a copy: a copy still open for writing in one thread cannot be run in
        # another (ETXTBSY). A save renames a new file over the name, leaving the shared one.
        os.link(image, os.path.join(d, "zelmot.exe"))
        with open(os.path.join(d, "script.txt"), "w") as f:
            f.write(random_script(rng))
        try:
            p = subprocess.run(["./zelmot.exe", "--headless", "--script", "script.txt", "--seed", str(i),
                                "--state", "state.json"], cwd=d, capture_output=True, timeout=120, env=env)
            status, err = p.returncode, p.stderr
        except subprocess.TimeoutExpired:
            status, err = "hang", b""
        fault = None
        if status == "hang" or status not in (0, 2) or any(w in err for w in SANITIZER_WORDS):
            fault = "seed %d: status %s: %s" % (i, status, err[:300].decode(errors="replace"))
        raw_bad = status == 2 and b"is no key" in err
        if status == 2 and not raw_bad and os.environ.get("HOSTILE_SHOW_REFUSED"):
            print("  refused:", err[:200].decode(errors="replace").strip())
        if fault is None:
            shutil.rmtree(d)
        return status, fault, raw_bad

    results = []
    with ThreadPoolExecutor(jobs) as pool:
        for r in pool.map(one, range(runs)):
            if r is not None:
                results.append(r)
    faults = [r[1] for r in results if r[1]]
    refused = sum(1 for r in results if r[0] == 2)
    print("scripts: %d runs, %d faults, %d refused a line (%d of them a grey code of no grey key)"
          % (len(results), len(faults), refused, sum(1 for r in results if r[2])))
    for f in faults[:10]:
        print("  fault:", f)
    if not faults:
        shutil.rmtree(work)
    return len(faults)


def scores(data):
    end = data[-RECORD:]
    if len(end) < RECORD or end[0] != 27 or end[1] != 27:
        return None
    return sorted((int.from_bytes(end[10 + 12 * k:14 + 12 * k], "little") for k in range(8)), reverse=True)


def zero_record():
    rec = bytearray(RECORD)
    rec[0] = rec[1] = 27
    for k in range(8):
        for j, c in enumerate(b"Zelmot  "):
            rec[2 + 12 * k + j] = (~c + 2 * k + j) & 0xFF
    return bytes(rec)


def image_of(build):
    with open(os.path.join(build, "zelmot.exe"), "rb") as f:
        data = f.read()
    return data[:-RECORD] if scores(data) is not None else data


def game_script(drops, end):
    return "wait 500\nkey Enter\nwait 1000\nkey Enter\nwait 1000\nkey Enter\n" + \
        "".join("wait 700\nkey Space\n" for _ in range(drops)) + end


def lost_results(before, after):
    """Stored scores that went missing although a lower one stayed."""
    if after is None:
        return 8
    lost, rest = 0, list(after)
    for s in before:
        if s in rest:
            rest.remove(s)
        elif s > after[-1]:
            lost += 1
    return lost


def attack_saves(build, runs, seconds):
    work = tempfile.mkdtemp(prefix="zelmot-kill-saves-")
    image = image_of(build)
    path = os.path.join(work, "zelmot.exe")
    with open(path, "wb") as f:
        f.write(image + zero_record())
    os.chmod(path, 0o755)
    # Games that end one after another, each stored as it ends, until the kill.
    with open(os.path.join(work, "script.txt"), "w") as f:
        f.write(game_script(3, "".join("key Alt+A\nwait 4500\nkey y\nwait 8000\nkey Enter\nwait 900\nkey Space\n"
                                       for _ in range(40))))
    rng = random.Random(1)
    deadline = time.monotonic() + seconds
    tried = faults = lost = 0
    before = scores(open(path, "rb").read())
    while tried < runs and time.monotonic() < deadline:
        p = subprocess.Popen(["./zelmot.exe", "--headless", "--script", "script.txt", "--seed",
                              str(tried)], cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(0.005, 0.25))
        p.send_signal(signal.SIGKILL)
        p.wait()
        tried += 1
        data = open(path, "rb").read()
        after = scores(data)
        if after is None or len(data) != len(image) + RECORD or data[:len(image)] != image:
            faults += 1
        lost += lost_results(before, after)
        if after is not None:
            before = after
    left = [n for n in os.listdir(work) if n not in ("zelmot.exe", "zelmot.exe.lock", "script.txt")]
    print("saves: %d kill -9s, %d torn program files, %d results lost, %d files left behind (%s), table %s"
          % (tried, faults, lost, len(left), " ".join(left[:3]), before))
    shutil.rmtree(work)
    return faults + lost


def install(lib, image, version):
    """The installed program file: the image and `version` bytes after it, as a rebuild differs."""
    path = os.path.join(lib, "zelmot.exe")
    if os.path.exists(path):
        os.remove(path)
    with open(path, "wb") as f:
        f.write(image + b"\0" * version)
    os.chmod(path, 0o555)


def prefix(build):
    work = tempfile.mkdtemp(prefix="zelmot-kill-upgrades-")
    lib = os.path.join(work, "lib")
    os.mkdir(lib)
    shutil.copy(os.path.join(build, "start_copy"), lib)
    os.mkdir(os.path.join(work, "home"))
    return work, lib


def start(work, lib, args, **kw):
    env = {k: v for k, v in os.environ.items() if k != "XDG_DATA_HOME"}
    env["HOME"] = os.path.join(work, "home")
    return subprocess.Popen([os.path.join(lib, "start_copy"), os.path.join(lib, "zelmot.exe")] + args, cwd=work,
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, **kw)


def attack_upgrades(build, runs, seconds):
    work, lib = prefix(build)
    image = image_of(build)
    data = os.path.join(work, "home/.local/share/zelmot")
    copy = os.path.join(data, "zelmot.exe")
    with open(os.path.join(work, "script.txt"), "w") as f:
        f.write("wait 10\n")
    rng = random.Random(2)
    deadline = time.monotonic() + seconds
    tried = faults = lost = cut = 0
    table = None
    version = 0
    install(lib, image, version)
    start(work, lib, ["--headless", "--script", "script.txt"]).wait()
    with open(copy, "r+b") as f:  # results of its own
        f.seek(-RECORD + 10, os.SEEK_END)
        f.write((123456).to_bytes(4, "little"))
    table = scores(open(copy, "rb").read())
    while tried < runs and time.monotonic() < deadline:
        old = open(copy, "rb").read()
        version += 1
        install(lib, image, version)
        new = image + b"\0" * version + old[-RECORD:]
        p = start(work, lib, ["--headless", "--script", "script.txt"])
        time.sleep(rng.uniform(0, 0.06))
        p.send_signal(signal.SIGKILL)
        p.wait()
        tried += 1
        now = open(copy, "rb").read()
        if now not in (old, new):
            faults += 1
        cut += now == old
        lost += lost_results(table, scores(now))
        # The next start completes the upgrade and clears what the killed one left.
        q = start(work, lib, ["--headless", "--script", "script.txt"])
        q.wait()
        now = open(copy, "rb").read()
        if q.returncode != 0 or now != new or sorted(os.listdir(data)) != ["zelmot.exe", "zelmot.exe.lock"]:
            faults += 1
            print("  fault after kill %d: status %d, %s" % (tried, q.returncode, sorted(os.listdir(data))))
        lost += lost_results(table, scores(now))
    print("upgrades: %d kill -9s (%d before the new copy was in place), %d faults, %d results lost"
          % (tried, cut, faults, lost))
    shutil.rmtree(work)
    return faults + lost


def attack_launchers(build, rounds, at_once, seconds):
    work, lib = prefix(build)
    image = image_of(build)
    data = os.path.join(work, "home/.local/share/zelmot")
    with open(os.path.join(work, "script.txt"), "w") as f:
        f.write(game_script(8, "wait 500\n"))
    deadline = time.monotonic() + seconds
    version = 0
    install(lib, image, version)
    os.makedirs(data)
    with open(os.path.join(data, "zelmot.exe"), "wb") as f:
        f.write(image + zero_record())
    os.chmod(os.path.join(data, "zelmot.exe"), 0o755)
    expected = [0] * 8
    tried = faults = lost = 0
    seed = 0
    while tried < rounds and time.monotonic() < deadline:
        version += 1
        install(lib, image, version)  # every round an upgrade, met by the games' saves
        procs = []
        for _ in range(at_once):
            seed += 1
            state = os.path.join(work, "state-%d.json" % seed)
            procs.append((start(work, lib, ["--headless", "--seed", str(seed), "--script", "script.txt", "--state",
                                            state]), state))
        for p, state in procs:
            err = p.communicate()[1]
            text = open(state).read() if os.path.exists(state) else ""
            if p.returncode != 0 or err:
                faults += 1
                print("  fault: status %d: %s" % (p.returncode, err[:200]))
            marker = '"score": '
            at = text.find('\n  "score": ')
            if at >= 0:
                expected.append(int(text[at + len(marker) + 3:].split(",")[0]))
        expected = sorted(expected, reverse=True)[:8]
        tried += 1
        stored = scores(open(os.path.join(data, "zelmot.exe"), "rb").read())
        lost += sum(1 for s in expected if stored is None or s not in stored)
        if stored != expected:
            print("  round %d: stored %s, expected %s" % (tried, stored, expected))
    print("launchers: %d rounds of %d at once (%d games, each round an upgrade), %d faults, %d results lost, "
          "table %s" % (tried, at_once, seed, faults, lost, expected))
    shutil.rmtree(work)
    return faults + lost


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("attack", choices=["scripts", "saves", "upgrades", "launchers"])
    parser.add_argument("build")
    parser.add_argument("-n", type=int, default=1000)
    parser.add_argument("-j", type=int, default=4)
    parser.add_argument("-t", type=int, default=240, help="at most this many seconds")
    a = parser.parse_args()
    build = os.path.abspath(a.build)
    if a.attack == "scripts":
        bad = attack_scripts(build, a.n, a.j, a.t)
    elif a.attack == "saves":
        bad = attack_saves(build, a.n, a.t)
    elif a.attack == "upgrades":
        bad = attack_upgrades(build, a.n, a.t)
    else:
        bad = attack_launchers(build, a.n, a.j, a.t)
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
