#!/usr/bin/python3
# weston's windows, one line a window in stacking order, as lib/harness.sh reads them:
# title|state|active|fullscreen|stack|x|y|width|height|-
#
# weston-windows.py PROTO CACHE SOCKET
#   PROTO   the file that `weston-debug proto` writes: weston's dump of every message between
#           it and its clients, read from where the last call left off (CACHE keeps that place
#           and what was read before it)
#   SOCKET  the path of weston's socket, to tell which processes are still its clients
#
# weston (10, 14 and 16) tells no state of a window to a tool. The dump tells which toplevels the clients
# made and mapped, their titles and window geometry, whether they asked for full screen, and
# which surface weston gave the keyboard to (wl_keyboard.enter and leave). `weston-debug
# scene-graph` tells the views in the layers weston shows, top first, with the client's PID:
# desktop-shell keeps a minimized view in a layer of its own that is not shown, so a mapped
# toplevel of a live client without a view there is minimized (Iconic).
import fcntl
import json
import os
import re
import subprocess
import sys

# weston 14 names the client's process after its address: "client 0x... (PID 62) rq ...".
MESSAGE = re.compile(r"^\[[^]]*\]\[proto\] client (0x[0-9a-f]+)(?: \(PID \d+\))? (rq|ev) ([a-z_0-9]+)@(\d+)\.([a-z_]+)\((.*)\)$")
VIEW = re.compile(r"View \d+ \(role xdg_toplevel, PID (\d+), surface ID (\d+), top-level window '(.*)' of .*, 0x[0-9a-f]+\):$")
# weston 16 names a view by numbers of its own and leaves out the surface's: "View 6-1-1 (role
# xdg_toplevel, PID 62, 'top-level window 'Dazuvuz' of Dazuvuz'):". Its toplevel is then told by
# the client's PID and the title.
VIEW_16 = re.compile(r"View [\d-]+ \(role xdg_toplevel, PID (\d+), 'top-level window '(.*)' of .*'\):$")
RECT = re.compile(r"position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)")


def new_toplevel(surface):
    return {"surface": surface, "title": "", "mapped": False, "fullscreen": False, "geometry": None, "last": None}


def read_protocol(path, state):
    """Follows the dump from state["offset"] on, whole lines only."""
    with open(path, "rb") as dump:
        dump.seek(state["offset"])
        data = dump.read()
    end = data.rfind(b"\n") + 1
    state["offset"] += end
    clients = state["clients"]
    for raw in data[:end].decode("utf-8", "replace").splitlines():
        match = MESSAGE.match(raw)
        if not match:
            continue
        client, kind, interface, number, message, arguments = match.groups()
        # A client's first object is number 2: a new connection (weston may hand a new client
        # the address of one that went).
        if kind == "rq" and arguments.endswith("@2") and "new id" in arguments:
            clients[client] = {"toplevels": {}, "xdg": {}, "pid": None}
            if state["focus"] and state["focus"][0] == client:
                state["focus"] = None
            continue
        known = clients.setdefault(client, {"toplevels": {}, "xdg": {}, "pid": None})
        toplevels, xdg = known["toplevels"], known["xdg"]
        if kind == "ev":
            if interface == "wl_keyboard" and message == "enter":
                state["focus"] = [client, arguments.split("wl_surface@")[1].split(",")[0].split(")")[0]]
            elif interface == "wl_keyboard" and message == "leave":
                surface = arguments.split("wl_surface@")[-1].rstrip(")") if "wl_surface@" in arguments else None
                if state["focus"] == [client, surface]:
                    state["focus"] = None
            continue
        if interface == "xdg_wm_base" and message == "get_xdg_surface":
            ids = re.findall(r"@(\d+)", arguments)
            xdg[ids[0]] = {"surface": ids[1], "toplevel": None, "geometry": None}
        elif interface == "xdg_surface" and number in xdg:
            if message == "get_toplevel":
                toplevel = re.findall(r"@(\d+)", arguments)[0]
                xdg[number]["toplevel"] = toplevel
                toplevels[toplevel] = new_toplevel(xdg[number]["surface"])
                toplevels[toplevel]["xdg"] = number
            elif message == "set_window_geometry":
                geometry = [int(v) for v in arguments.split(",")]
                if xdg[number]["toplevel"] in toplevels:
                    toplevels[xdg[number]["toplevel"]]["geometry"] = geometry
            elif message == "destroy":
                del xdg[number]
        elif interface == "xdg_toplevel" and number in toplevels:
            if message == "set_title":
                toplevels[number]["title"] = arguments[1:-1] if arguments.startswith('"') else ""
            elif message == "set_fullscreen":
                toplevels[number]["fullscreen"] = True
            elif message == "unset_fullscreen":
                toplevels[number]["fullscreen"] = False
            elif message == "destroy":
                del toplevels[number]
        elif interface == "wl_surface" and message in ("attach", "commit", "destroy"):
            # A buffer attached counts when it is committed: weston maps the window then, and
            # the dump may be read between the two.
            for number_, toplevel in list(toplevels.items()):
                if toplevel["surface"] != number:
                    continue
                if message == "destroy":
                    del toplevels[number_]
                elif message == "attach":
                    toplevel["attached"] = not arguments.startswith("nil")
                elif "attached" in toplevel:
                    toplevel["mapped"] = toplevel.pop("attached")


def scene_graph():
    """The output's rectangle and the toplevel views weston shows, top first."""
    text = subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True, timeout=10).stdout
    output, views, current = None, [], None
    for raw in text.splitlines():
        line = raw.strip()
        match = VIEW.match(line)
        match_16 = VIEW_16.match(line)
        if match or match_16:
            pid, surface, title = match.groups() if match else (match_16.group(1), None, match_16.group(2))
            current = {"pid": pid, "surface": surface, "title": title, "rect": None}
            views.append(current)
            continue
        if line.startswith("View ") or line.startswith("Layer ") or line.startswith("Output "):
            current = None
        rect = RECT.match(line)
        if rect:
            x1, y1, x2, y2 = (int(v) for v in rect.groups())
            if current is not None and current["rect"] is None:
                current["rect"] = [x1, y1, x2 - x1, y2 - y1]
            elif output is None and current is None:
                output = [x1, y1, x2 - x1, y2 - y1]
    return output, views


def connected_pids(socket):
    """The processes connected to weston through its socket, but weston's own tools."""
    listing = subprocess.run(["ss", "-xpH"], capture_output=True, text=True).stdout.splitlines()
    server_peers = set()
    for line in listing:
        fields = line.split()
        if len(fields) >= 8 and fields[4] == socket:
            server_peers.add(fields[7])
    pids = set()
    for line in listing:
        fields = line.split()
        if len(fields) >= 8 and fields[5] in server_peers:
            for name, pid in re.findall(r'\("([^"]*)",pid=(\d+)', line):
                if name != "weston-debug":
                    pids.add(pid)
    return pids


def alive(pid):
    try:
        with open("/proc/%s/stat" % pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def main(proto, cache_path, socket):
    with open(cache_path + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        try:
            with open(cache_path) as cache:
                state = json.load(cache)
        except (OSError, ValueError):
            state = {"offset": 0, "clients": {}, "focus": None}
        # The dump first: what it holds was done before weston answers the scene graph below.
        read_protocol(proto, state)
        output, views = scene_graph()
        clients = state["clients"]

        # Which client a view is: its surface number (where weston tells it) and title among the
        # clients' mapped toplevels, where that tells one client; a client once told keeps its PID.
        def shows(view, toplevel):
            return (toplevel["mapped"] and view["surface"] in (None, toplevel["surface"])
                    and toplevel["title"] == view["title"])

        def owners(view):
            return [c for c, known in clients.items() if any(shows(view, t) for t in known["toplevels"].values())]
        for view in views:
            candidates = owners(view)
            if len(candidates) > 1:
                candidates = [c for c in candidates if clients[c]["pid"] in (None, view["pid"])]
            if len(candidates) == 1 and clients[candidates[0]]["pid"] is None:
                clients[candidates[0]]["pid"] = view["pid"]
        shown = {}
        for stack, view in enumerate(views):
            for client in owners(view):
                if clients[client]["pid"] == view["pid"]:
                    for toplevel in clients[client]["toplevels"].values():
                        if shows(view, toplevel):
                            shown.setdefault((client, toplevel["surface"]), (stack, view["rect"]))

        # A client whose PID is not known yet (its windows never shown): if one process
        # connected to weston is left over, that is it; if none, it has gone.
        told = {known["pid"] for known in clients.values() if known["pid"]}
        untold = [c for c, known in clients.items() if known["pid"] is None and known["toplevels"]]
        left = connected_pids(socket) - told if untold else set()
        if len(untold) == 1 and len(left) == 1:
            clients[untold[0]]["pid"] = left.pop()

        hidden, rows = [], []
        for client, known in clients.items():
            if known["pid"] is not None and not alive(known["pid"]):
                continue
            if known["pid"] is None and not left:
                continue
            for toplevel in known["toplevels"].values():
                if not toplevel["mapped"]:
                    continue
                place = shown.get((client, toplevel["surface"]))
                if place:
                    toplevel["last"] = place[1]
                rect = list(toplevel["last"] or [0, 0, 0, 0])
                if toplevel["geometry"] and toplevel["last"]:
                    gx, gy, gw, gh = toplevel["geometry"]
                    rect = [rect[0] + gx, rect[1] + gy, gw, gh]
                full = toplevel["fullscreen"] and place is not None and place[1] == output
                active = state["focus"] == [client, toplevel["surface"]]
                row = [toplevel["title"], "Normal" if place else "Iconic", active, full] + rect
                if place:
                    rows.append((place[0], row))
                else:
                    hidden.append(row)
        ordered = hidden + [row for _, row in sorted(rows, key=lambda r: -r[0])]
        for stack, row in enumerate(ordered):
            title, kind, active, full = row[:4]
            print("|".join([title, kind, "true" if active else "false", "true" if full else "false", str(stack)] +
                           [str(v) for v in row[4:]] + ["-"]))

        with open(cache_path + ".part", "w") as cache:
            json.dump(state, cache)
        os.replace(cache_path + ".part", cache_path)


if __name__ == "__main__":
    main(*sys.argv[1:4])
