#!/usr/bin/env python3
"""Runs vexa-tools over a temporary copy of the editor's fixture folder and checks what it did.

run_tools.py EXE LEVELS GOLDEN_DIR CASE: CASE is one of the functions below. Reports compared with
a golden text are rewritten instead when MORV_UPDATE_GOLDEN is set.
"""
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading


def run(exe, *args, timeout=120):
    try:
        return subprocess.run([exe, *args], capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        print(f"{' '.join(args)}: still running after {timeout} s")
        sys.exit(1)


# How the log's error and warning lines start on stderr.
PROBLEM_MARKS = ("[Error]", "[Warning]", "[Assert]", "[Exception]")


def problems(result, expected=()):
    """The error and warning lines a run logged, but those starting with an expected text."""
    return [line for line in result.stderr.splitlines()
            if line.startswith(PROBLEM_MARKS) and not (expected and line.startswith(expected))]


def snapshot(folder):
    return {name: open(os.path.join(folder, name), "rb").read() for name in sorted(os.listdir(folder))}


class Check:
    def __init__(self):
        self.failed = []

    def expect(self, ok, what):
        if not ok:
            self.failed.append(what)

    def code(self, result, code):
        self.expect(result.returncode == code, f"exit code {result.returncode}, expected {code}")

    def golden(self, text, path):
        if os.environ.get("MORV_UPDATE_GOLDEN"):
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            return
        expected = open(path, encoding="utf-8").read() if os.path.exists(path) else "(no golden file)"
        self.expect(text == expected, f"the report differs from {path}:\n--- expected\n{expected}--- got\n{text}")


def validate(exe, folder, golden, check):
    before = snapshot(folder)
    result = run(exe, "--folder", folder, "validate")
    check.code(result, 1)
    check.golden(result.stdout, os.path.join(golden, "validate.txt"))
    check.expect(snapshot(folder) == before, "validate changed the folder")


def upgrade(exe, folder, golden, check):
    before = snapshot(folder)
    # A named level that does not read fails the command, which then writes nothing.
    failed = run(exe, "--folder", folder, "upgrade", "OldFormat", "Broken")
    check.code(failed, 1)
    check.expect("nothing written" in failed.stdout, "no 'nothing written' after a failed upgrade")
    check.expect(snapshot(folder) == before, "a failed upgrade changed the folder")
    # The upgraded level alone, as export writes it from the level not yet upgraded.
    out = os.path.join(tempfile.mkdtemp(prefix="vexa-tools-upgrade-"), "OldFormat.json")
    check.code(run(exe, "--folder", folder, "export", "OldFormat", out), 0)
    upgraded = json.load(open(out, encoding="utf-8-sig")) if os.path.exists(out) else None
    shutil.rmtree(os.path.dirname(out), ignore_errors=True)
    # The whole folder: the files that are no levels are skipped, and of the levels only the
    # old-format one is rewritten; it then needs no upgrade.
    result = run(exe, "--folder", folder, "upgrade")
    check.code(result, 0)
    for text in ("SKIP Failed to load Broken.json", "4 level(s) checked, 0 failed, 3 file(s) skipped", "written OldFormat.json"):
        check.expect(text in result.stdout, f"no '{text}' in the upgrade report:\n" + result.stdout)
    after = snapshot(folder)
    changed = sorted(name for name in before if before[name] != after.get(name))
    check.expect(changed == ["OldFormat.json"], f"the upgrade rewrote {changed}, expected only OldFormat.json")
    check.expect(sorted(after) == sorted(before), f"the upgrade left other files: {sorted(set(after) - set(before))}")
    # Building the board to check it fills in what the level leaves to the board; none of that
    # goes into the file.
    if "OldFormat.json" in after:
        written = json.loads(after["OldFormat.json"].decode("utf-8-sig"))
        check.expect(written == upgraded, "the upgrade wrote more than the upgraded level: spawn chances "
                     + json.dumps(written["LevelInfo"].get("LevelProbabilityInfo")) + ", field size "
                     + json.dumps(written["LevelInfo"].get("fieldSize")))
    again = run(exe, "--folder", folder, "validate", "OldFormat")
    check.code(again, 0)
    check.expect("the upgrade changes nothing" in again.stdout, "the upgraded level still upgrades:\n" + again.stdout)
    if result.returncode or again.returncode:
        print("--- upgrade\n" + result.stdout + result.stderr + "--- validate\n" + again.stdout + again.stderr)


def test_play(exe, folder, golden, check):
    prefs = tempfile.mkdtemp(prefix="vexa-tools-prefs-")
    try:
        result = run(exe, "--folder", folder, "--prefs", prefs, "test", "MergeLevel", "300")
        check.code(result, 0)
        for text in ("MergeLevel: test play for 300 frames", "status: mode test, session playing", "back in design mode"):
            check.expect(text in result.stdout, f"no {text!r} in the output")
        # A designer's test play is no player's board: nothing is written over the player's save.
        check.expect(not os.path.exists(os.path.join(prefs, "MergeData")), "the test play wrote a player's merge save")
        if result.returncode:
            print(result.stdout + result.stderr)
    finally:
        shutil.rmtree(prefs, ignore_errors=True)


def export(exe, folder, golden, check):
    out = os.path.join(tempfile.mkdtemp(prefix="vexa-tools-export-"), "MergeLevel.json")
    try:
        result = run(exe, "--folder", folder, "export", "OldFormat", out)
        check.code(result, 0)
        level = json.load(open(out, encoding="utf-8")) if os.path.exists(out) else {}
        check.expect(level.get("Name") == "OldFormat", "the exported file is no level file of OldFormat")
        check.expect(level.get("LevelInfo", {}).get("RulePrefabName") == "Match3SwapRule",
                     "the exported level is not upgraded")
        os.remove(out)
        missing = run(exe, "--folder", folder, "export", "NoSuchLevel", out)
        check.expect(missing.returncode in (1, 2), f"an unknown level exported with exit {missing.returncode}")
        check.expect("no level named \"NoSuchLevel\"" in missing.stderr, "no message for an unknown level")
        check.expect(not os.path.exists(out), "a failed export wrote a file")
    finally:
        shutil.rmtree(os.path.dirname(out), ignore_errors=True)


def bad_parameter(exe, folder, golden, check):
    # Parameter texts whose kind prefix does not parse load as the empty value; the report names
    # the level and the parameter, and the board is still built.
    text = open(os.path.join(folder, "Match3Sample.json"), encoding="utf-8").read()
    text = text.replace('"Name":"Match3Sample"', '"Name":"BadParam"').replace('"$p:0,-1"', '"$p:4"')
    text = text.replace('{"name":"layer","Text":"$f:2"', '{"name":"layer","Text":"$f:abc"', 1)
    with open(os.path.join(folder, "BadParam.json"), "w", encoding="utf-8") as f:
        f.write(text)
    result = run(exe, "--folder", folder, "validate", "BadParam")
    check.code(result, 0)
    for texts in ('parameter "layer" of level "BadParam" content "Box" has the unreadable text "$f:abc"',
                  'parameter "side" of level "BadParam" content "SlotGenerator" has the unreadable text "$p:4"',
                  "board built: field 7 x 6"):
        check.expect(texts in result.stdout, f"no {texts!r} in the report:\n{result.stdout}")


def prefs(exe, folder, golden, check):
    # The editor's state is kept in the preferences folder given: the folder and the rule chosen.
    prefs_dir = tempfile.mkdtemp(prefix="vexa-tools-prefs-")
    try:
        result = run(exe, "--prefs", prefs_dir, "--folder", folder, "--rule", "merge", "levels")
        check.code(result, 0)
        stored = json.load(open(os.path.join(prefs_dir, "PlayerPrefs.json"), encoding="utf-8"))
        state = json.loads(stored["values"]["m3_editor_state"]["string"])
        check.expect(state.get("ChosenLevelRule") == "MergeDragRule", f"the state holds the rule {state}")
        check.expect(os.path.samefile(state.get("LevelsFolder"), folder), f"the state holds the folder {state}")
        check.expect("OldFormat" not in result.stdout and "MergeLevel" in result.stdout,
                     "--rule merge listed other levels:\n" + result.stdout)
    except (OSError, KeyError, ValueError, TypeError) as e:
        check.expect(False, f"no editor state in the preferences folder: {e!r}")
    finally:
        shutil.rmtree(prefs_dir, ignore_errors=True)


def broken_order(exe, folder, golden, check):
    # A play order that does not read makes the folder unusable: refused, and nothing overwritten.
    with open(os.path.join(folder, "LevelsOrder.json"), "w", encoding="utf-8") as f:
        f.write('{"Levels": [')
    before = snapshot(folder)
    result = run(exe, "--folder", folder, "upgrade", "OldFormat")
    check.code(result, 1)
    check.expect("the editor cannot work in" in result.stderr, "no message for the refused folder:\n" + result.stderr)
    check.expect(snapshot(folder) == before, "a refused folder was written to")


def skipped_once(exe, folder, golden, check):
    # The editor's list loads the folder again when the rule is chosen and when a command reads
    # its levels: a file that cannot be read is reported once on stderr all the same, and the
    # levels command still lists it among the files skipped.
    error = "[Error] Failed to load Broken.json\n"
    for args in (("levels",), ("--rule", "merge", "levels"), ("--rule", "merge", "show", "MergeLevel"),
                 ("validate", "MergeLevel")):
        result = run(exe, "--folder", folder, *args)
        check.expect(result.stderr.count(error) == 1,
                     f"{' '.join(args)}: the load error of Broken.json logged {result.stderr.count(error)} times, "
                     "not once:\n" + result.stderr)
        if args[-1] == "levels":
            skipped = result.stdout.split("skipped:\n", 1)[-1]
            check.expect("  Failed to load Broken.json\n" in skipped, "Broken.json not among the skipped:\n" + result.stdout)


def usage(exe, folder, golden, check):
    cases = [
        ((), 2, "usage: vexa-tools"),
        (("--folder", folder, "frobnicate"), 2, "unknown command \"frobnicate\""),
        (("levels",), 2, "no levels folder"),
        (("--folder", os.path.join(folder, "missing"), "levels"), 2, "no levels folder at"),
        (("--folder", folder, "--rule", "chess", "levels"), 2, "--rule takes match3 or merge"),
        (("--folder", folder, "show"), 2, "wrong arguments for show"),
        (("--folder", folder, "test", "MergeLevel", "ten"), 2, "FRAMES must be a number"),
        (("--folder", folder, "show", "NoSuchLevel"), 2, "no level named \"NoSuchLevel\""),
        (("--folder", folder, "show", "../MergeLevel"), 2, "no level named"),
        (("--folder", folder, "create"), 2, "wrong arguments for create"),
        (("--folder", folder, "create", "L1", "--rule", "chess"), 2, "--rule takes match3 or merge"),
        (("--folder", folder, "create", "L1", "--rule"), 2, "--rule needs a value"),
        (("--folder", folder, "check-formats", "Mechanics"), 2, "wrong arguments for check-formats"),
        (("create", "L1"), 2, "no levels folder"),
    ]
    before = snapshot(folder)
    for args, code, text in cases:
        result = run(exe, *args)
        check.expect(result.returncode == code, f"{args}: exit code {result.returncode}, expected {code}")
        check.expect(text in result.stderr, f"{args}: no {text!r} in stderr:\n{result.stderr}")
    check.expect(snapshot(folder) == before, "a refused command changed the folder")


def walkthrough(exe, folder, golden, check):
    # Its own options, checked before anything plays; no levels folder is needed.
    for args, text in [
        (("walkthrough", "--frames", "0"), "--frames takes a whole number"),
        (("walkthrough", "--frames", "ten"), "--frames takes a whole number"),
        (("walkthrough", "--until"), "wrong arguments for walkthrough"),
        (("walkthrough", "--slowly", "yes"), "wrong arguments for walkthrough"),
    ]:
        result = run(exe, *args)
        check.expect(result.returncode == 2, f"{args}: exit code {result.returncode}, expected 2")
        check.expect(text in result.stderr, f"{args}: no {text!r} in stderr:\n{result.stderr}")
    # A budget too small to play the location through: reported, and exit code 1.
    result = run(exe, "walkthrough", "--frames", "30")
    check.code(result, 1)
    for text in ("walkthrough: AutoTest\n", "\nlog:\n", "\nquests advanced: ", "\nsave copies: ",
                 "walkthrough: still running after 30 frames\n"):
        check.expect(text in result.stdout, f"no {text!r} in the report:\n{result.stdout}")

    # The whole location: the Injury quest before the simple one its conversation also handed out,
    # the building, the quest the heroine's walk onto the zone hands out; the MiniGame quest is
    # left to the door. Each cut-scene leaves a copy of the saves under "Saves/".
    with tempfile.TemporaryDirectory() as prefs:
        result = run(exe, "--prefs", prefs, "walkthrough")
        check.code(result, 0)
        advanced = ["ch0/q1", "ch0/injury", "ch0/simple", "ch0/house", "ch0/trigger"]
        check.expect("quests advanced: 5\n" + "".join(f"  {q} (now success)\n" for q in advanced) in result.stdout,
                     f"the quests are not advanced in order:\n{result.stdout}")
        for line in ("  Cut-scene:cs_at/Reward\n", "  Reward added: cs_at/Reward\n",
                     "  Decoration object finished in CS: cs_at/Decorate, object - Statue\n",
                     "  Zoom/MG skipped: StoreroomZone(Clone)\n",
                     "save copies: 2\n  Saves/cs_at/Decorate/\n  Saves/cs_at/Reward/\n"):
            check.expect(line in result.stdout, f"no {line!r} in the report:\n{result.stdout}")
        check.expect("minigame" not in result.stdout.split("quests advanced:", 1)[-1], "the MiniGame quest advanced")
        check.expect(re.search(r"walkthrough: ended after \d+ frames\n", result.stdout) is not None,
                     f"the walkthrough did not end:\n{result.stdout}")
        for copy in ("cs_at/Reward/data", "cs_at/Decorate/data", "cs_at/Decorate/World_AutoTest"):
            check.expect(os.path.isfile(os.path.join(prefs, "Saves", copy)), f"no save copy Saves/{copy}")
        check.expect("Cut-scene:cs_at/Reward" in open(os.path.join(prefs, "AutoTestLogs")).read(),
                     "the log file does not hold the walkthrough's lines")

    # A target quest ends the walkthrough before it is advanced.
    result = run(exe, "walkthrough", "--until", "ch0/house")
    check.code(result, 0)
    check.expect("quests advanced: 3\n" in result.stdout and "ch0/house (now" not in result.stdout,
                 f"the target quest was advanced:\n{result.stdout}")


def no_walkthrough(exe, folder, golden, check):
    # A build without the testers' tools has no way to start the walkthrough.
    result = run(exe, "walkthrough")
    check.code(result, 2)
    check.expect("unknown command \"walkthrough\"" in result.stderr, "the command is not refused:\n" + result.stderr)
    check.expect("walkthrough" not in result.stderr.split("commands:", 1)[-1], "the usage names the walkthrough")


def drops(exe, folder, golden, check):
    # The sample berry spawner's grade 1 weighs its berries 1 to 3; a seed repeats its run.
    result = run(exe, "drops", "BerrySpawner1", "--taps", "1000", "--seed", "3")
    check.code(result, 0)
    lines = result.stdout.splitlines()
    check.expect(lines[:1] == ["BerrySpawner at grade 1, 1000 taps, seed 3:"], f"the heading is {lines[:1]}")
    counts = dict(line.split(" ") for line in lines[1:])
    check.expect(sorted(counts) == ["BerryElement1", "BerryElement2"], f"drawn {counts}")
    check.expect(sum(int(n) for n in counts.values()) == 1000, f"the counts {counts} are not 1000 taps")
    check.expect(200 < int(counts.get("BerryElement1", 0)) < 300, f"the weights are off: {counts}")
    again = run(exe, "drops", "BerrySpawner1", "--taps", "1000", "--seed", "3")
    check.expect(again.stdout == result.stdout, "the same seed drew differently")
    # A chest draws one drop set whatever the taps; taps beyond the cap are cut.
    chest = run(exe, "drops", "SilverChestSpawner2", "--taps", "50")
    check.code(chest, 0)
    check.expect(sum(int(line.split(" ")[1]) for line in chest.stdout.splitlines()[1:]) == 3, chest.stdout)
    big = run(exe, "drops", "BerrySpawner1", "--taps", "5000000")
    check.expect(big.stdout.startswith("BerrySpawner at grade 1, 1000000 taps, seed 1:"), big.stdout[:80])
    for args, text in [
        (("drops", "BerrySpawner1"), "drops needs --taps N"),
        (("drops", "--taps", "5"), "drops needs a SPAWNER_ID"),
        (("drops", "BerrySpawner1", "--taps", "0"), "--taps takes a whole number from 1"),
        (("drops", "BerrySpawner1", "--taps", "many"), "--taps takes a whole number from 1"),
        (("drops", "BerrySpawner", "--taps", "5"), "ends with its grade"),
        (("drops", "BerryElement1", "--taps", "5"), "no spawner template named \"BerryElement\""),
    ]:
        result = run(exe, *args)
        check.expect(result.returncode == 2, f"{args}: exit code {result.returncode}, expected 2")
        check.expect(text in result.stderr, f"{args}: no {text!r} in stderr:\n{result.stderr}")


def no_drops(exe, folder, golden, check):
    # A build without the testers' tools says so instead of simulating.
    result = run(exe, "drops", "BerrySpawner1", "--taps", "10")
    check.code(result, 2)
    check.expect("drops is not in this build" in result.stderr, "the command is not refused:\n" + result.stderr)
    check.expect(result.stdout == "", f"printed {result.stdout!r}")


PAINT_SCRIPT = """\
# slots over six columns and four rows, a row at a time
pick Slot
drag 1 1 2 1 3 1 4 1 5 1 6 1
drag 6 2 5 2 4 2 3 2 2 2 1 2
drag 1 3 2 3 3 3 4 3 5 3 6 3
drag 6 4 5 4 4 4 3 4 2 4 1 4
# chips of three colours
pick SimpleChip Red
drag 1 1 2 1
pick SimpleChip Green
press 3 1
pick SimpleChip Blue
drag 4 1 5 1
# a block of three layers, and a 2 x 2 block
pick CrateBlock
press 1 3
press 1 3
press 1 3
pick Basket
press 4 3
info 1 1
save
"""


def new_level(folder, name):
    # An empty match-3 level of one slot, made from the sample level.
    level = json.load(open(os.path.join(folder, "Match3Sample.json"), encoding="utf-8"))
    level["Name"] = level["LevelInfo"]["Name"] = name
    level["Path"] = ""
    info = level["LevelInfo"]
    info["slots"] = [{"content": [], "position": {"x": 0, "y": 0}}]
    info["extensions"] = []
    path = os.path.join(folder, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(level, f, ensure_ascii=False, separators=(",", ":"))
    return path


def edit(exe, folder, golden, check):
    # The painted level is saved through the levels list and equals its golden file.
    path = new_level(folder, "Paint")
    script = os.path.join(folder, "paint.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write(PAINT_SCRIPT)
    result = run(exe, "--folder", folder, "edit", "Paint", script)
    check.code(result, 0)
    check.expect("saved Paint.json" in result.stdout, "no 'saved Paint.json':\n" + result.stdout + result.stderr)
    check.expect("info 1 1:" in result.stdout, "no overlay line for 1 1:\n" + result.stdout)
    check.golden(open(path, encoding="utf-8").read(), os.path.join(golden, "edit_Paint.json"))
    if result.returncode:
        print(result.stdout + result.stderr)


MECHANICS_SCRIPT = """\
# gravity: (6, 4) falls up, and no diagonal falls
pick AntiGravitation
drag 6 4 6 5
diagonalrestrict on
# walls left of and under (3, 4)
pick Walls
drag 2 4 3 4
drag 3 4 3 3
# a curtain on (6, 2) running right
pick Curtain
press 6 2
drag 6 2 7 2
# a bee way of four slots
pick BeeExtension
drag 2 4 2 5 3 5 4 5
# a crypt on (7, 4) grown to two slots, opening after 3
pick Crypt
press 7 4
drag 7 4 8 4
press 7 4
cryptcount 7 4 3
# the platform on (8, 1) takes (9, 1), then runs a closed path through the empty cells
pick MovingFieldExtension
drag 8 1 9 1
entry 1
movesbeforestart 2
movestoidle 1
movedistance 2
drawpath on
drag 8 1 8 0 9 0 10 0 10 1 9 1 8 1
drawpath off
# a teleport from (3, 3) whose exit is drawn to (5, 3)
pick Teleport
press 3 3
drag 3 3 4 3 5 3
info 5 3
# box 1: five red chips and a purple one, dropped on two slots; box 2: chains; then box 1 to box 2
pick BoxBlock
entry 1
addcontent SimpleChip 0
contentcount 1 5
addcontent SimpleChip 4
droparea
press 1 4
press 2 4
droparea
entry 2
addcontent Chains 100
entry 1
exportsettings 2
# the accumulator's colours, and the first jar's count and order
pick ExplosionAccumulator
entry 1
addcontent SimpleChip 1
addcontent SimpleChip 3
pick JarOfJam
entry 1
count 7
order 3
save
"""


def edit_mechanics(exe, folder, golden, check):
    # The multi-slot mechanics drawn on the sample level and tuned in the settings section; the
    # saved level equals its golden file.
    script = os.path.join(folder, "mechanics.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write(MECHANICS_SCRIPT)
    result = run(exe, "--folder", folder, "edit", "Mechanics", script)
    check.code(result, 0)
    check.expect("saved Mechanics.json" in result.stdout, "no 'saved Mechanics.json':\n" + result.stdout + result.stderr)
    check.expect('info 5 3: tags [], text "1"' in result.stdout, "the teleport's exit is not numbered:\n" + result.stdout)
    check.golden(open(os.path.join(folder, "Mechanics.json"), encoding="utf-8").read(),
                 os.path.join(golden, "edit_Mechanics.json"))
    if result.returncode:
        print(result.stdout + result.stderr)


SETTINGS_SCRIPT = """\
# a field of three rows
pick Slot
drag 1 1 2 1 3 1 4 1 5 1
drag 5 2 4 2 3 2 2 2 1 2
drag 1 3 2 3 3 3 4 3 5 3
# moves and the character booster
moves 25
booster KotyaBooster
# the colour goal: 12 red and 8 blue chips
goal add ColorGoal 0
goal count ColorGoal 0 12
goal count ColorGoal 2 8
# chip weights for red, green and blue only
probability SimpleChip Red weight 5
probability SimpleChip Green weight 3
probability SimpleChip Blue weight 2
probability remove SimpleChip Yellow
# a two-step tutorial: a bubble, then a highlight of two slots picked on the field
pick Dialogue
tutorial add ActionDialog
tutorial add ActionHighlightSlots
tutorial select 0
dialog text tutorial_swap
tutorial select 1
press 2 2
press 3 2
print
save
"""


def edit_settings(exe, folder, golden, check):
    # The level settings and a two-step tutorial set from a script on a new level; the saved
    # level equals its golden file, and opening it again shows the same settings.
    path = new_level(folder, "Settings")
    script = os.path.join(folder, "settings.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write(SETTINGS_SCRIPT)
    result = run(exe, "--folder", folder, "edit", "Settings", script)
    check.code(result, 0)
    check.expect("saved Settings.json" in result.stdout, "no 'saved Settings.json':\n" + result.stdout + result.stderr)
    check.golden(open(path, encoding="utf-8").read(), os.path.join(golden, "edit_Settings.json"))
    settings = result.stdout[result.stdout.find("level settings:"):result.stdout.find("saved Settings.json")]
    with open(script, "w", encoding="utf-8") as f:
        f.write("print\n")
    again = run(exe, "--folder", folder, "edit", "Settings", script)
    check.code(again, 0)
    shown = again.stdout[again.stdout.find("level settings:"):]
    # The same lines; a goal added while editing comes after the others until the level is read
    # again, which lists a colour goal's colours in their order.
    check.expect(settings and sorted(shown.strip().splitlines()) == sorted(settings.strip().splitlines()),
                 "opened again, the settings differ:\n" + settings + "---\n" + shown)
    if result.returncode:
        print(result.stdout + result.stderr)


def edit_errors(exe, folder, golden, check):
    # The first line that cannot be done stops the script with its number; nothing is saved.
    path = new_level(folder, "Paint")
    before = snapshot(folder)
    cases = [
        ("pick Slot\npress 1 1\npick NoSuchMechanic\nsave\n", "line 3: the palette has no entry NoSuchMechanic"),
        ("pick Slot\n\npress 12 0\nsave\n", "line 3: 12x0 is outside the 12 x 9 field"),
        ("pick Slot\ndrag 1 1 2 x\nsave\n", "line 2: \"2 x\" is no coordinate"),
        ("pick SimpleChip Mauve\nsave\n", "line 1: \"Mauve\" is no colour"),
        ("save\nfrobnicate\n", "line 2: unknown command \"frobnicate\""),
        ("flip x\n", "line 1: flip takes h|v"),
        ("turn now\n", "line 1: turn takes no words"),
        # Nothing changed since the level was opened: Save is disabled.
        ("save\n", "line 1: nothing to save"),
        # A 6 x 4 board cannot be turned.
        ("pick Slot\ndrag 1 1 2 1\nturn\n", "line 3: the Turn button is disabled"),
        ("undo\n", "line 1: the Cancel button is disabled"),
        ("new Mechanics\n", "line 1: the name \"Mechanics\" is empty or taken"),
        ("new Two.Words\n", "line 1: the name \"Two.Words\" has characters a level name cannot hold"),
    ]
    script = os.path.join(tempfile.mkdtemp(prefix="vexa-tools-script-"), "bad.txt")
    try:
        for text, message in cases:
            with open(script, "w", encoding="utf-8") as f:
                f.write(text)
            result = run(exe, "--folder", folder, "edit", "Paint", script)
            check.expect(result.returncode == 1, f"{message}: exit code {result.returncode}, expected 1")
            check.expect(message in result.stderr, f"no {message!r} in stderr:\n{result.stderr}")
        check.expect(snapshot(folder) == before, "a failed script changed the folder")
    finally:
        shutil.rmtree(os.path.dirname(script), ignore_errors=True)


def create(exe, folder, golden, check):
    # A new level through the head panel's New button and its dialog is written under its name;
    # a name the dialog refuses (taken in any letter case, or with characters its filter drops)
    # creates nothing.
    result = run(exe, "--folder", folder, "create", "L1", "--rule", "match3")
    check.code(result, 0)
    check.expect("created L1.json" in result.stdout, "no 'created L1.json':\n" + result.stdout + result.stderr)
    path = os.path.join(folder, "L1.json")
    check.expect(os.path.isfile(path), "no L1.json")
    if os.path.isfile(path):
        level = json.load(open(path, encoding="utf-8"))
        check.expect(level.get("Name") == "L1" and level.get("Path") == "", f"the entry is {level.get('Name')!r} at {level.get('Path')!r}")
    before = snapshot(folder)
    for name, text in [("Mechanics", "is empty or taken"), ("mechanics", "is empty or taken"),
                       ("Two.Words", "has characters a level name cannot hold"),
                       ("Two Words", "has characters a level name cannot hold"),
                       # the merge level's file: a match-3 level of that name would write over it
                       ("MergeLevel", "is empty or taken")]:
        refused = run(exe, "--folder", folder, "create", name, "--rule", "match3")
        check.expect(refused.returncode == 2, f"{name}: exit code {refused.returncode}, expected 2")
        check.expect(text in refused.stderr, f"{name}: no {text!r} in stderr:\n{refused.stderr}")
    check.expect(snapshot(folder) == before, "a refused name changed the folder")


def check_formats(exe, folder, golden, check):
    # The top-level levels of each rule's list go through the format check; the counts are printed.
    result = run(exe, "--folder", folder, "check-formats")
    check.code(result, 0)
    # The fixture's two top-level match-3 levels (a third lies inside a folder and is not taken)
    # and no merge level (its only one lies inside "Merge"); OldFormat names its rule the old way
    # and is the one updated, once.
    expected = "match3: checked 2 levels, 1 updated\nmerge: checked 0 levels, 0 updated\n"
    check.expect(result.stdout == expected, "the counts differ:\n" + result.stdout + result.stderr)
    again = run(exe, "--folder", folder, "check-formats")
    check.expect(again.stdout == expected.replace("1 updated", "0 updated"), "a second check updated again:\n" + again.stdout)
    # With nothing left to update, the fixture's unreadable files are all it reports: going from
    # one rule's board to the other's and closing the editor log nothing.
    logged = problems(again, ("[Error] Failed to load ",))
    check.expect(not logged, "check-formats logged\n  " + "\n  ".join(logged))


def difficulty(exe, folder, golden, check):
    # The folder's tweak file printed indented; printing writes nothing.
    before = snapshot(folder)
    result = run(exe, "--folder", folder, "difficulty")
    check.code(result, 0)
    check.golden(result.stdout, os.path.join(golden, "difficulty.txt"))
    check.expect(snapshot(folder) == before, "printing changed the folder")


COMMANDS_SCRIPT = """\
# chips and a block on the new 12 x 9 board
pick SimpleChip Red
drag 0 0 1 0 2 0
pick SimpleChip Blue
press 4 4
pick CrateBlock
press 2 6
# columns 9 to 11 off: a 9 x 9 board, which turns
pick Slot
drag 9 0 9 1 9 2 9 3 9 4 9 5 9 6 9 7 9 8 right
drag 10 0 10 1 10 2 10 3 10 4 10 5 10 6 10 7 10 8 right
drag 11 0 11 1 11 2 11 3 11 4 11 5 11 6 11 7 11 8 right
unpick
turn
turn
turn
turn
flip h
flip v
undo
redo
save
"""


def edit_commands(exe, folder, golden, check):
    # A level made with create, painted, cut to a square, turned four times, flipped both ways,
    # the last flip undone and redone, then saved through the head panel: equal to its golden file.
    made = run(exe, "--folder", folder, "create", "L1", "--rule", "match3")
    check.code(made, 0)
    script = os.path.join(folder, "commands.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write(COMMANDS_SCRIPT)
    result = run(exe, "--folder", folder, "edit", "L1", script)
    check.code(result, 0)
    check.expect("saved L1.json" in result.stdout, "no 'saved L1.json':\n" + result.stdout + result.stderr)
    path = os.path.join(folder, "L1.json")
    check.golden(open(path, encoding="utf-8").read() if os.path.isfile(path) else "", os.path.join(golden, "create_L1.json"))
    if result.returncode:
        print(made.stdout + made.stderr + result.stdout + result.stderr)


def analyse(exe, folder, golden, check):
    # The sample table run writes both tables equal to their golden files, byte for byte, into
    # the current directory by default and into --out when given; the same seed repeats them.
    table = os.path.join(folder, "experiments.tsv")
    work = tempfile.mkdtemp(prefix="vexa-tools-analyse-")
    try:
        here = os.path.join(work, "here")
        os.makedirs(here)
        first = subprocess.run([exe, "analyse", "--table", table, "--iterations", "2", "--seed", "1"], cwd=here,
                               capture_output=True, text=True, timeout=300)
        check.code(first, 0)
        expected_paths = [os.path.join(os.path.realpath(here), n) for n in ("orders.csv", "analysis.csv")]
        check.expect([os.path.realpath(p) for p in first.stdout.splitlines()] == expected_paths,
                     f"stdout is not the two paths {expected_paths}:\n{first.stdout}")
        out = os.path.join(work, "out", "nested")
        again = run(exe, "analyse", "--table", table, "--iterations", "2", "--seed", "1", "--out", out, timeout=300)
        check.code(again, 0)
        for name in ("orders.csv", "analysis.csv"):
            path = os.path.join(here, name)
            got = open(path, "rb").read() if os.path.exists(path) else b"(not written)"
            golden_path = os.path.join(golden, name)
            if os.environ.get("MORV_UPDATE_GOLDEN"):
                with open(golden_path, "wb") as f:
                    f.write(got)
            expected = open(golden_path, "rb").read() if os.path.exists(golden_path) else b"(no golden file)"
            check.expect(got == expected, f"{name} differs from {golden_path}:\n--- expected\n"
                         f"{expected.decode('utf-8', 'replace')}--- got\n{got.decode('utf-8', 'replace')}")
            repeat = os.path.join(out, name)
            check.expect(os.path.exists(repeat) and open(repeat, "rb").read() == got,
                         f"the second run with the same seed wrote another {name}")
        check.expect(sorted(os.listdir(here)) == ["analysis.csv", "orders.csv"],
                     f"the run left other files: {sorted(os.listdir(here))}")
        if first.returncode or again.returncode:
            print(first.stdout + first.stderr + again.stderr)
    finally:
        shutil.rmtree(work, ignore_errors=True)


class _Sheet(http.server.BaseHTTPRequestHandler):
    # The sheet's export at /sheet, an error page anywhere else.
    text = b""

    def do_GET(self):
        ok = self.path == "/sheet"
        self.send_response(200 if ok else 404)
        self.send_header("Content-Type", "text/tab-separated-values")
        body = self.text if ok else b"Level\tSpawners\r\n9\tAcorn1\r\n"
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def analyse_refused(exe, folder, golden, check):
    # Usage errors exit 2; runs that cannot be made exit 1 with the reason; none writes a table.
    table = os.path.join(folder, "experiments.tsv")
    header_only = os.path.join(folder, "header.tsv")
    with open(header_only, "w", encoding="utf-8", newline="") as f:
        f.write("Level\tSpawners\r\n\r\n")
    _Sheet.text = open(table, "rb").read()
    server = http.server.HTTPServer(("127.0.0.1", 0), _Sheet)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_port}"
    out = tempfile.mkdtemp(prefix="vexa-tools-refused-")
    blocked = os.path.join(out, "a-file")
    open(blocked, "w").close()
    cases = [
        (("analyse", "--iterations", "2"), 2, "analyse takes either --table FILE or --url URL"),
        (("analyse", "--table", table, "--url", base + "/sheet", "--iterations", "2"), 2, "either --table"),
        (("analyse", "--table", table), 2, "analyse needs --iterations N"),
        (("analyse", "--table", table, "--iterations", "two"), 2, "--iterations takes a whole number, not \"two\""),
        (("analyse", "--table", table, "--iterations", "2", "--seed", "1.5"), 2, "--seed takes a whole number"),
        (("analyse", "--out", out, "--table", table, "--iterations"), 2, "--iterations needs a value"),
        (("analyse", "--table", table, "--iterations", "2", "--frames", "3"), 2, "analyse: unknown argument --frames"),
        (("analyse", "--table", table, "--iterations", "1001"), 1,
         "the run is refused: at most 1000 iterations, not 1001"),
        (("analyse", "--table", header_only, "--iterations", "2"), 1,
         "the run is refused: the experiment table holds no experiments"),
        (("analyse", "--table", os.path.join(folder, "missing.tsv"), "--iterations", "2"), 1,
         "cannot read the experiment table"),
        (("analyse", "--url", base + "/missing", "--iterations", "2"), 1,
         "the experiment table could not be downloaded from " + base + "/missing"),
        (("analyse", "--table", table, "--iterations", "2", "--out", os.path.join(blocked, "sub")), 1,
         "cannot write into"),
    ]
    try:
        for args, code, text in cases:
            result = run(exe, *args, "--out", out) if "--out" not in args else run(exe, *args)
            check.expect(result.returncode == code, f"{args}: exit code {result.returncode}, expected {code}")
            check.expect(text in result.stderr, f"{args}: no {text!r} in stderr:\n{result.stderr}")
            check.expect(result.stdout == "", f"{args}: printed {result.stdout!r}")
        check.expect(os.listdir(out) == ["a-file"], f"a refused run wrote {os.listdir(out)}")
    finally:
        server.shutdown()
        shutil.rmtree(out, ignore_errors=True)


def sample_folder(exe, folder, golden, check):
    # The shipped sample folder: every level reads, and no command logs an error or a warning (a
    # palette template without its icon, a board scene the run leaves behind, a saver with no
    # board, an order the merge level's test play generates or a lesson forces with no labour).
    prefs = tempfile.mkdtemp(prefix="vexa-tools-prefs-")
    out = os.path.join(prefs, "exported.json")
    try:
        for args in (["levels"], ["--rule", "merge", "levels"], ["validate"], ["show", "Match3Sample"],
                     ["show", "MergeLevel"], ["test", "Match3Sample", "60"],
                     ["test", "MergeLevel"], ["upgrade"], ["check-formats"],
                     ["export", "MergeLevel", out], ["difficulty"]):
            result = run(exe, "--folder", folder, "--prefs", prefs, *args)
            check.code(result, 0)
            logged = problems(result)
            check.expect(not logged, f"{' '.join(args)}: logged\n  " + "\n  ".join(logged))
            check.expect("does not read" not in result.stdout, f"{args[0]}: a level that does not read:\n" + result.stdout)
    finally:
        shutil.rmtree(prefs, ignore_errors=True)


def main(exe, levels, golden, case):
    work = tempfile.mkdtemp(prefix="vexa-tools-")
    folder = os.path.join(work, "levels")
    try:
        shutil.copytree(levels, folder)
        check = Check()
        globals()[case](exe, folder, golden, check)
        if check.failed:
            print(f"{case}:\n  " + "\n  ".join(check.failed))
            return 1
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
