"""The idle program's wake-ups as bench/idle_wakeups.py counts them from strace's record of all
its threads: real minutes of the idle reminder on Qt 6.4 (poll) and Qt 6.8 (ppoll, which strace
shows on two lines where it was waiting when strace attached), and a thread that wakes too."""
import subprocess
import sys
from pathlib import Path

here = Path(__file__).parent
script = here.parent.parent / "bench" / "idle_wakeups.py"

# A second thread woken by its socket (no timeout): a wake-up; a zero-timeout poll is none.
TWO_THREADS = """\
7 100.000000 ppoll([{fd=4, events=POLLIN}], 1, {tv_sec=10, tv_nsec=0}, NULL, 8 <unfinished ...>
8 100.000100 ppoll([{fd=3, events=POLLIN}], 1, NULL, NULL, 8 <unfinished ...>
8 104.000000 <... ppoll resumed>) = 1 ([{fd=3, revents=POLLIN}]) <3.999900>
8 104.000100 ppoll([{fd=3, events=POLLIN}], 1, {tv_sec=0, tv_nsec=0}, NULL, 8) = 0 (Timeout) <0.000010>
7 110.000000 <... ppoll resumed>) = 0 (Timeout) <10.000000>
"""

cases = [
    # The 10-second timer alone: six a minute. Qt 6.8's trace also holds the D-Bus thread's
    # poll that never returns and the main thread's wait cut off at the end.
    ("Qt 6.4, poll", here / "fixtures" / "idle-qt64-poll.strace", "12 5 6.0"),
    ("Qt 6.8, ppoll", here / "fixtures" / "idle-qt68-ppoll.strace", "14 6 6.0"),
    ("a second thread woken by its socket", None, "3 2 10.0"),
]
failed = False
for name, fixture, expected in cases:
    if fixture is None:
        fixture = Path(sys.argv[1] if len(sys.argv) > 1 else "/tmp") / "idle-two-threads.strace"
        fixture.write_text(TWO_THREADS)
    got = subprocess.run([sys.executable, str(script), str(fixture), "60"], capture_output=True,
                         text=True, check=True).stdout.strip()
    if got != expected:
        print(f"{name}: got '{got}', expected '{expected}'")
        failed = True
sys.exit(1 if failed else 0)
