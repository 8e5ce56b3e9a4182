#!/usr/bin/env python3
"""The drawing benchmark: the real program on each shipped level, timed by the game loop's own switch.

For each level the program runs from a temporary copy of assets/ (its own HOME, its own Xvfb display)
with KM_FRAME_TIMES set, so every drawn frame writes its whole time, its render pass, the engine's other
work and its buffer swap. Input comes from outside the process, as a player's would: the level's
opening dialogue is moved on, god mode is switched on ("0"), and the player walks around a square
while holding the fire button. After the warm-up frames the next frames are measured and the program
is stopped; the table gives per level the median and the 99th percentile of each column, and of the
engine's own work (the frame without the swap). The processor time per frame of the whole program,
the software renderer's threads included, shows the work done whatever the machine's load.

The arena case starts the player and the camera in front of Apollyon (the copy of the scene is edited,
the shipped file is not), so the boss wakes at once.

Usage: bench/drawing.py PROGRAM [--frames N] [--warmup N] [--levels a,b]
"""

import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# name: (scene, where the player and the camera start, or None for the scene's own places)
LEVELS = {
    "level1": ("scenes/level1", None),
    "twinsouls": ("scenes/twinsouls", None),
    "apollyon-bay": ("scenes/apollyon", None),
    "apollyon-arena": ("scenes/apollyon", (850.0, 0.0)),
}

# The walk: keys held in turn, a second each, around a square.
WALK = [["d", "w"], ["d", "s"], ["a", "s"], ["a", "w"]]


def start_display():
    read, write = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        c = os.read(read, 1)
        if not c:
            break
        number += c
    os.close(read)
    return server, ":" + number.decode().strip()


def move_start(scene_path, start):
    """Puts the Player and the Main Camera of the copied scene at start."""
    with open(scene_path) as f:
        scene = json.load(f)

    def place(obj):
        for component in obj.get("components", []):
            if component["name"] in ("Transform", "RectTransform"):
                component["fields"]["localPosition"] = {"x": start[0], "y": start[1]}

    def walk(obj):
        if obj["name"] in ("Player", "Main Camera"):
            place(obj)
        for child in obj.get("children", []):
            walk(child)

    for root in scene["roots"]:
        walk(root)
    with open(scene_path, "w") as f:
        json.dump(scene, f, indent=4)


def lines(path):
    try:
        with open(path) as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []


def run_level(program, name, frames, warmup):
    scene, start = LEVELS[name]
    work = tempfile.mkdtemp(prefix="km-drawbench-")
    server = None
    child = None
    try:
        shutil.copytree(os.path.join(ROOT, "assets"), os.path.join(work, "assets"), symlinks=False)
        os.makedirs(os.path.join(work, "home"))
        config_path = os.path.join(work, "assets", "orvelengine.config")
        with open(config_path) as f:
            config = json.load(f)
        config["initialScene"] = scene
        config["showConsole"] = False
        with open(config_path, "w") as f:
            json.dump(config, f, indent=4)
        if start is not None:
            move_start(os.path.join(work, "assets", scene + ".scene"), start)

        server, display = start_display()
        env = dict(os.environ)
        env.update({"DISPLAY": display, "HOME": os.path.join(work, "home"),
                    "KM_FRAME_TIMES": os.path.join(work, "times.txt"),
                    # Mesa's software renderer, and no wait for a vertical blank in the swap.
                    "LIBGL_ALWAYS_SOFTWARE": "1", "GALLIUM_DRIVER": "llvmpipe", "vblank_mode": "0"})
        log = open(os.path.join(work, "out.txt"), "w")
        child = subprocess.Popen([program], cwd=work, env=env, stdout=log, stderr=subprocess.STDOUT)

        def xdo(*args):
            subprocess.run(["xdotool", *args], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        window = ""
        deadline = time.time() + 60
        while not window and time.time() < deadline and child.poll() is None:
            found = subprocess.run(["xdotool", "search", "--name", "Kelvorn Movra"], env=env,
                                   capture_output=True, text=True).stdout.split()
            window = found[0] if found else ""
            time.sleep(0.1)
        if not window:
            raise RuntimeError(name + ": no window")
        xdo("windowfocus", "--sync", window)
        xdo("mousemove", "--window", window, "900", "260")
        times = os.path.join(work, "times.txt")
        # The dialogue (level 1) takes a press to finish a line and one to go on.
        for _ in range(8):
            xdo("key", "space")
            time.sleep(0.15)
        xdo("key", "0")
        xdo("mousedown", "1")
        turn = 0
        held = []
        deadline = time.time() + 600
        next_turn = 0.0
        cpu = {}  # frames written -> processor seconds of the whole program (all its threads)
        while child.poll() is None and time.time() < deadline:
            written = len(lines(times)) - 1
            if written >= warmup and "start" not in cpu:
                cpu["start"] = (written, cpu_seconds(child.pid))
            if written >= warmup + frames:
                cpu["end"] = (written, cpu_seconds(child.pid))
                break
            if time.time() >= next_turn:
                keys = WALK[turn % len(WALK)]
                for key in held:
                    xdo("keyup", key)
                for key in keys:
                    xdo("keydown", key)
                held = keys
                turn += 1
                next_turn = time.time() + 1.0
            time.sleep(0.02)
        if "end" not in cpu:
            raise RuntimeError(name + ": the program ended or ran out of time; see " + log.name)
        rows = [list(map(int, line.split())) for line in lines(times)[1 + warmup:1 + warmup + frames]]
        counted = cpu["end"][0] - cpu["start"][0]
        return rows, (cpu["end"][1] - cpu["start"][1]) / max(counted, 1)
    finally:
        if child is not None and child.poll() is None:
            child.send_signal(signal.SIGKILL)
            child.wait()
        if server is not None:
            server.terminate()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)


def cpu_seconds(pid):
    """User and system time of the process and all its threads, in seconds."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--frames", type=int, default=1000)
    parser.add_argument("--warmup", type=int, default=200)
    parser.add_argument("--levels", default=",".join(LEVELS))
    args = parser.parse_args()

    print("\nDrawing: the real program under Xvfb (Mesa llvmpipe), god mode, walking and firing; %d frames "
          "per level after %d. Milliseconds, median / p99. Load: %s" %
          (args.frames, args.warmup, open("/proc/loadavg").read().split()[0]))
    print("\n| level | whole frame | render pass | other passes | swap | engine without swap | processor per frame | met |")
    print("|---|---|---|---|---|---|---|---|")
    for name in args.levels.split(","):
        rows, processor = run_level(os.path.abspath(args.program), name, args.frames, args.warmup)
        columns = {
            "frame": [r[0] for r in rows], "render": [r[1] for r in rows], "other": [r[2] for r in rows],
            "swap": [r[3] for r in rows], "engine": [r[0] - r[3] for r in rows],
        }
        cell = {k: (statistics.median(v) / 1000.0, percentile(v, 0.99) / 1000.0) for k, v in columns.items()}
        met = cell["frame"][0] <= 8.3 and cell["frame"][1] <= 16.7
        print("| %s | %s | %s | %s | %s | %s | %.1f | %s |" % (
            name, *("%.2f / %.2f" % cell[k] for k in ("frame", "render", "other", "swap", "engine")),
            processor * 1000.0, "yes" if met else "no"))
        sys.stdout.flush()
    print("\nTargets: whole frame <= 8.3 ms median and <= 16.7 ms p99 per level; engine without swap "
          "<= 2 ms median in the busiest level.")


if __name__ == "__main__":
    main()
