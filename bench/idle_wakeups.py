"""idle_wakeups.py STRACE IDLE_SECONDS: how often an idle program wakes, from
`strace -f -ttt -T -e trace=poll,ppoll` of all its threads over IDLE_SECONDS.

A wake-up is a poll that waited (a timeout other than zero) and ended within the trace. A poll
still waiting when the trace ends, or one that never ends (a thread that waits for its socket
without a timeout), is no wake-up. strace shows a poll of one thread that another thread's
call interrupts on two lines, "<unfinished ...>" and "<... poll resumed>"; the poll a thread is
in when strace attaches is shown that way too where the call is ppoll, and not at all where it
is poll. The rate is taken from the first end to the last, so the trace's edges do not round a
10-second timer's six a minute down to five.

Prints "POLL_CALLS WAITS_ENDED WAITS_A_MINUTE"."""
import re
import sys

LINE = re.compile(r"^(\d+)\s+(\d+\.\d+)\s+(.*)$")
CALL = re.compile(r"^p?poll\((.*)")
RESUMED = re.compile(r"^<\.\.\. p?poll resumed>")
RESULT = re.compile(r"\) = \d+")
DURATION = re.compile(r"<(\d+\.\d+)>\s*$")
POLL_ZERO = re.compile(r"\], \d+, 0(\)| <)")
PPOLL_ZERO = re.compile(r"\{tv_sec=0, tv_nsec=0\}, ")


def waits(call_text):
    """Whether a poll's arguments ask it to wait: any timeout but zero, or none at all."""
    return not POLL_ZERO.search(call_text) and not PPOLL_ZERO.search(call_text)


def ends_of_waits(lines):
    """The poll calls begun, and the times at which a waiting poll ended, in order."""
    pending = {}  # thread -> whether its unfinished poll waits
    calls = 0
    ends = []
    for line in lines:
        match = LINE.match(line)
        if not match:
            continue
        thread, time, text = match.group(1), float(match.group(2)), match.group(3)
        call = CALL.match(text)
        if call:
            calls += 1
            if "<unfinished ...>" in text:
                pending[thread] = waits(call.group(1))
            elif waits(call.group(1)) and RESULT.search(text):
                duration = DURATION.search(text)
                ends.append(time + (float(duration.group(1)) if duration else 0.0))
        elif RESUMED.match(text) and pending.pop(thread, False) and RESULT.search(text):
            ends.append(time)
    return calls, sorted(ends)


def main():
    with open(sys.argv[1], encoding="utf-8", errors="replace") as trace:
        calls, ends = ends_of_waits(trace)
    idle = float(sys.argv[2])
    if len(ends) >= 2 and ends[-1] > ends[0]:
        a_minute = (len(ends) - 1) * 60 / (ends[-1] - ends[0])
    else:
        a_minute = len(ends) * 60 / idle
    print(f"{calls} {len(ends)} {a_minute:.1f}")


if __name__ == "__main__":
    main()
