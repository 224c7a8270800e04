#!/usr/bin/env python3
"""engine_ir.py CALLGRIND_FILE FRAMES [PROGRAM_NAME]

Instructions per frame spent on the engine's side of a frame, from a callgrind output of
marrowdale-spritebench (collected only over the measured frames): the program's own code (the
engine is linked in statically) plus the C and C++ runtime work it calls directly (memcpy, sin and
cos, operator new). Work inside the GL driver (Mesa, LLVM, its JIT code) and the runtime calls
the driver makes are counted apart. Also counts the calls to malloc/calloc/realloc/operator new
made from the program, per frame.
"""
import re
import sys
from collections import defaultdict

RUNTIME = re.compile(r"/(libc|libm|libstdc\+\+|libgcc_s|ld-linux-x86-64)[.-]")
# Entry points whose inclusive cost is the whole program or thread (_start calls
# __libc_start_main, which calls main), not work done for the engine.
ENTRY = re.compile(r"libc_start|below main|start_thread|clone")
ALLOC = re.compile(r"^(malloc|calloc|realloc|operator new(\[\])?\(.*\))$")


def kind(obj, program):
    if program in obj:
        return "engine"
    if RUNTIME.search(obj):
        return "runtime"
    return "driver"  # Mesa, LLVM, JIT code (no object), SDL's few calls


def main():
    path, frames = sys.argv[1], int(sys.argv[2])
    program = sys.argv[3] if len(sys.argv) > 3 else "marrowdale-spritebench"
    objects, functions = {}, {}
    obj = callee_obj = fn = callee_fn = ""
    in_call = False
    own = defaultdict(int)        # self cost by kind of object
    called = defaultdict(int)     # inclusive cost of runtime calls, by kind of the caller
    allocs = defaultdict(int)

    def name(table, text):
        m = re.match(r"\((\d+)\)(?: (.*))?$", text)
        if not m:
            return text
        if m.group(2) is not None:
            table[m.group(1)] = m.group(2)
        return table.get(m.group(1), "?")

    for line in open(path, errors="replace"):
        if line[:1].isdigit() or line[:1] in "+-*":
            fields = line.split()
            cost = int(fields[1]) if len(fields) > 1 else 0
            if in_call:
                in_call = False
                if (kind(callee_obj or obj, program) == "runtime" and kind(obj, program) != "runtime"
                        and not ENTRY.search(callee_fn)):
                    called[kind(obj, program)] += cost
                callee_obj = ""
            else:
                own[kind(obj, program)] += cost
        elif line.startswith("ob="):
            obj = name(objects, line[3:].strip())
        elif line.startswith("cob="):
            callee_obj = name(objects, line[4:].strip())
        elif line.startswith("fn="):
            fn = name(functions, line[3:].strip())
        elif line.startswith("cfn="):
            callee_fn = name(functions, line[4:].strip())
        elif line.startswith("calls="):
            in_call = True
            if ALLOC.match(callee_fn.split("'")[0]) and kind(obj, program) == "engine":
                allocs["engine"] += int(line[6:].split()[0])
    engine = own["engine"] + called["engine"]
    driver = own["driver"] + called["driver"]
    print(f"engine_ir_per_frame={engine / frames:.0f} (own code {own['engine'] / frames:.0f}, "
          f"runtime calls {called['engine'] / frames:.0f}) driver_ir_per_frame={driver / frames:.0f} "
          f"engine_allocations_per_frame={allocs['engine'] / frames:.2f}")


if __name__ == "__main__":
    main()
