#!/usr/bin/env python3
"""The layering check on a copy of the sources: the copy passes as it is, and
fails, naming the file, its line and the header, once a file includes upward."""
import pathlib
import shutil
import subprocess
import sys
import tempfile

script, source_root = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
FOLDERS = ["platform", "proclib", "class", "baseclasslib", "tavolix"]


def run(root):
    return subprocess.run([sys.executable, str(script), str(root)], capture_output=True, text=True)


failures = []
with tempfile.TemporaryDirectory() as tmp:
    copy = pathlib.Path(tmp)
    for folder in FOLDERS:
        if (source_root / folder).is_dir():
            shutil.copytree(source_root / folder, copy / folder)
    clean = run(copy)
    if clean.returncode != 0:
        failures.append("the copy as it is fails:\n" + clean.stdout)

    cases = [
        ("platform/runtime/value.cpp", "platform/ui/form.h", "platform/ui"),
        ("platform/ui/object.cpp", "class/basedat/jform.h", "class"),
        ("proclib/safe_set_focus.cpp", "tavolix/repair_id_removal.h", "tavolix"),
    ]
    for source, header, above in cases:
        path = copy / source
        original = path.read_text(encoding="utf-8")
        lines = original.splitlines()
        path.write_text("\n".join(lines + [f'#include "{header}"']) + "\n", encoding="utf-8")
        upward = run(copy)
        expected = f"{source}:{len(lines) + 1}: includes {header} of layer {above}"
        if upward.returncode == 0:
            failures.append(f"{source} including {header} passes")
        elif expected not in upward.stdout:
            failures.append(f"expected {expected!r} in:\n{upward.stdout}")
        path.write_text(original, encoding="utf-8")

    # A header of the same layer or one below is no fault.
    path = copy / "class/basedat/jform.cpp"
    path.write_text(path.read_text(encoding="utf-8") + '#include "platform/runtime/value.h"\n'
                    '#include "proclib/safe_set_focus.h"\n', encoding="utf-8")
    if run(copy).returncode != 0:
        failures.append("an include downward fails")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
