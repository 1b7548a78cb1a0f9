#pragma once

// How long a process that races another one keeps trying: at least `least` tries, and on until
// a tenth of that number went through, so that a machine whose load lets the other process win
// most turns still gives writes that were made as well as writes that were refused; at most a
// hundred times `least`, so that a process whose every try is refused still ends.
inline bool KeepTrying(long tries, long made, long least) {
    return (tries < least || made < least / 10) && tries < least * 100;
}
