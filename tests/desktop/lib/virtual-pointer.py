#!/usr/bin/env python3
"""virtual-pointer.py: a pointer on the seat of the Wayland compositor of WAYLAND_DISPLAY, for as
long as it runs, as a user's mouse is there for the whole session.

A headless compositor has no input devices of its own, and one without a pointer gives its
clients none: no window can be clicked, even by the compositor's own commands that move and press
its cursor (sway's "seat seat0 cursor press"). This asks the compositor for a virtual pointer
(wlr-virtual-pointer-unstable-v1, which sway offers) and keeps it until it is ended. It speaks
the Wayland wire protocol itself: four requests, no library needed. Prints "ready" once the
compositor has taken the pointer; exits 1 when it offers no virtual pointers.
"""

import os
import socket
import struct
import sys

DISPLAY_ID, REGISTRY_ID, SYNC_ID, SEAT_ID, MANAGER_ID, POINTER_ID, SECOND_SYNC_ID = 1, 2, 3, 4, 5, 6, 7


def connect():
    name = os.environ.get("WAYLAND_DISPLAY", "wayland-0")
    path = name if name.startswith("/") else os.path.join(os.environ["XDG_RUNTIME_DIR"], name)
    connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    connection.connect(path)
    return connection


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


def send(connection, object_id, opcode, arguments=b""):
    connection.sendall(struct.pack("=II", object_id, (8 + len(arguments)) << 16 | opcode) + arguments)


class Events:
    """The compositor's events, one at a time, as (object id, opcode, arguments)."""

    def __init__(self, connection):
        self.connection = connection
        self.buffer = b""

    def next(self):
        while True:
            if len(self.buffer) >= 8:
                object_id, word = struct.unpack_from("=II", self.buffer)
                size = word >> 16
                if len(self.buffer) >= size:
                    event = (object_id, word & 0xFFFF, self.buffer[8:size])
                    self.buffer = self.buffer[size:]
                    return event
            data = self.connection.recv(4096)
            if not data:
                sys.exit("virtual-pointer: the compositor closed the connection")
            self.buffer += data


def fail_on_error(object_id, opcode, arguments):
    if object_id == DISPLAY_ID and opcode == 0:  # wl_display.error
        _, code, length = struct.unpack_from("=III", arguments)
        sys.exit("virtual-pointer: error %d: %s" % (code, arguments[12 : 12 + length - 1].decode()))


def wait_for(events, callback_id, on_event=lambda *_: None):
    while True:
        event = events.next()
        fail_on_error(*event)
        if event[0] == callback_id and event[1] == 0:  # wl_callback.done
            return
        on_event(*event)


def main():
    connection = connect()
    events = Events(connection)
    send(connection, DISPLAY_ID, 1, struct.pack("=I", REGISTRY_ID))  # wl_display.get_registry
    send(connection, DISPLAY_ID, 0, struct.pack("=I", SYNC_ID))  # wl_display.sync
    globals_ = {}

    def on_global(object_id, opcode, arguments):
        if object_id == REGISTRY_ID and opcode == 0:  # wl_registry.global
            name, length = struct.unpack_from("=II", arguments)
            globals_.setdefault(arguments[8 : 8 + length - 1].decode(), name)

    wait_for(events, SYNC_ID, on_global)
    manager = "zwlr_virtual_pointer_manager_v1"
    if "wl_seat" not in globals_ or manager not in globals_:
        sys.exit("virtual-pointer: the compositor offers no %s" % manager)
    for interface, new_id in (("wl_seat", SEAT_ID), (manager, MANAGER_ID)):  # wl_registry.bind
        send(connection, REGISTRY_ID, 0,
             struct.pack("=I", globals_[interface]) + string(interface) + struct.pack("=II", 1, new_id))
    # zwlr_virtual_pointer_manager_v1.create_virtual_pointer(seat, id)
    send(connection, MANAGER_ID, 0, struct.pack("=II", SEAT_ID, POINTER_ID))
    send(connection, DISPLAY_ID, 0, struct.pack("=I", SECOND_SYNC_ID))
    wait_for(events, SECOND_SYNC_ID)
    print("ready", flush=True)
    # The pointer lasts as long as the connection: answer the compositor until it is ended.
    while True:
        fail_on_error(*events.next())


if __name__ == "__main__":
    main()
