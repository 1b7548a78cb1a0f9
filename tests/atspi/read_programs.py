#!/usr/bin/python3
"""Reads a running program through the AT-SPI bus as a screen reader does, and checks one
table per dialog: control -> role, name, description, labelled by; every text request of every
edit at offsets 0, length - 1 and length, each with a timeout, so a request that never returns
fails instead of hanging; and which line of the list is reported focused at each arrow key.
Usage: read_programs.py setup|dazuvuz"""
import os
import subprocess
import sys
import time

import dbus

TIMEOUT = 5  # seconds for every single request
ACCESSIBLE = 'org.a11y.atspi.Accessible'
failures = []

bus = dbus.SessionBus()
a11y_address = bus.get_object('org.a11y.Bus', '/org/a11y/bus').GetAddress(dbus_interface='org.a11y.Bus')
a11y = dbus.bus.BusConnection(a11y_address)


class Node:
    def __init__(self, ref):
        self.ref = (str(ref[0]), str(ref[1]))
        self.proxy = a11y.get_object(*self.ref)

    def call(self, interface, method, *args):
        return getattr(self.proxy, method)(*args, dbus_interface=interface, timeout=TIMEOUT)

    def prop(self, name, interface=ACCESSIBLE):
        return self.proxy.Get(interface, name, dbus_interface='org.freedesktop.DBus.Properties',
                              timeout=TIMEOUT)

    def role(self): return str(self.call(ACCESSIBLE, 'GetRoleName'))
    def name(self): return str(self.prop('Name'))
    def description(self): return str(self.prop('Description'))
    def children(self): return [Node(ref) for ref in self.call(ACCESSIBLE, 'GetChildren')]

    def labelled_by(self):
        labels = []
        for relation, targets in self.call(ACCESSIBLE, 'GetRelationSet'):
            if relation == 2:  # ATSPI_RELATION_LABELLED_BY
                labels += [Node(t).name() for t in targets]
        return '|'.join(labels)

    def descendants(self):
        for child in self.children():
            yield child
            yield from child.descendants()


# Qt 6.11's item views report the static that labels them as "labelled by"; Qt 6.4 and 6.8 report
# none. The Qt the program was built with comes from the build (the versions between were not tried).
QT_VERSION = tuple(int(part) for part in os.environ.get('DAZUVUZ_QT_VERSION', '0.0').split('.')[:2])
LIST_LABELLED_BY = 'Current messages:' if QT_VERSION >= (6, 11) else ''


def application(title_of_a_dialog, seconds=20):
    """The program's accessible once one of its dialogs of that name is there."""
    root = Node(('org.a11y.atspi.Registry', '/org/a11y/atspi/accessible/root'))
    deadline = time.time() + seconds
    while time.time() < deadline:
        for app in root.children():
            if dialog(app, title_of_a_dialog, wait=0):
                return app
        time.sleep(0.2)
    sys.exit(f'FAIL: no dialog "{title_of_a_dialog}" on the AT-SPI bus')


def dialog(app, title, wait=10):
    deadline = time.time() + wait
    while True:
        for window in app.children():
            if window.name() == title:
                return window
        if time.time() >= deadline:
            return None
        time.sleep(0.2)


def control(window, role, name):
    for node in window.descendants():
        if node.role() == role and node.name() == name:
            return node
    return None


def expect(what, seen, wanted):
    if seen != wanted:
        failures.append(f'{what}: got {seen!r}, wanted {wanted!r}')


def check_table(window, table):
    """table rows: (role, name, description, labelled by)"""
    for role, name, description, labelled_by in table:
        node = control(window, role, name)
        if node is None:
            failures.append(f'{window.name()}: no {role} named {name!r}')
            continue
        expect(f'{name}: description', node.description(), description)
        expect(f'{name}: labelled by', node.labelled_by(), labelled_by)


def check_text_requests(edit):
    """Character, word and line at, before and after offsets 0, length - 1 and length."""
    name = edit.name()
    length = int(edit.prop('CharacterCount', 'org.a11y.atspi.Text'))
    for offset in sorted({0, max(length - 1, 0), length}):
        for boundary in range(7):  # ATSPI_TEXT_BOUNDARY_CHAR ... LINE_END
            for method in ('GetTextAtOffset', 'GetTextBeforeOffset', 'GetTextAfterOffset'):
                started = time.time()
                try:
                    edit.call('org.a11y.atspi.Text', method, offset, boundary)
                except dbus.exceptions.DBusException as error:
                    finish(f'{name}: {method}({offset}, {boundary}): {error.get_dbus_name()}')
                if time.time() - started > 1:
                    failures.append(f'{name}: {method}({offset}, {boundary}) took {time.time() - started:.1f} s')
    start, end = edit.call('org.a11y.atspi.Text', 'GetAttributeRun', 0, False)[1:]
    expect(f'{name}: attribute run', (int(start), int(end)), (0, length))


def focus_reports(keys):
    """The names of the objects the program reports as taking the focus while the keys are typed
    (xdotool, into the active window), as a screen reader gets them: object:state-changed:focused
    on the bus, read by dbus-monitor. The program sends these only once a listener asked."""
    a11y.get_object('org.a11y.atspi.Registry', '/org/a11y/atspi/registry').RegisterEvent(
        'object:state-changed:focused', dbus.Array([], signature='s'), '',
        dbus_interface='org.a11y.atspi.Registry', timeout=TIMEOUT)
    monitor = subprocess.Popen(
        ['dbus-monitor', '--address', a11y_address,
         "type='signal',interface='org.a11y.atspi.Event.Object',member='StateChanged',arg0='focused'"],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    time.sleep(1)
    subprocess.run(['xdotool', 'key', '--delay', '300'] + keys, check=True, timeout=TIMEOUT)
    time.sleep(1)
    monitor.terminate()
    lines = monitor.communicate(timeout=TIMEOUT)[0].splitlines()
    names = []
    for i, line in enumerate(lines):
        # signal ... sender=:1.4 -> ... path=/org/a11y/atspi/accessible/12; ... member=StateChanged
        #    string "focused"
        #    int32 1
        if line.startswith('signal ') and i + 2 < len(lines) and lines[i + 2].strip() == 'int32 1':
            fields = dict(f.split('=', 1) for f in line.replace(';', '').split() if '=' in f)
            names.append(Node((fields['sender'], fields['path'])).name())
    return names


def press(window, name):
    button = control(window, 'push button', name)
    if button is None:
        finish(f'{window.name()}: no button named {name!r} to press')
    button.call('org.a11y.atspi.Action', 'DoAction', 0)


def finish(last_failure=None):
    """Reports every failure seen and ends; a last one ends the reading where it stands."""
    if last_failure:
        failures.append(last_failure)
    for failure in failures:
        print('FAIL:', failure)
    print('PASS' if not failures else f'{len(failures)} failures')
    sys.exit(1 if failures else 0)


def read_setup():
    app = application('Ruvello Setup')
    start = dialog(app, 'Ruvello Setup')
    check_table(start, [('push button', 'Start', '', ''), ('push button', 'Cancel', '', ''),
                        ('push button', 'About', '', '')])
    background = [w for w in app.children() if w.role() != 'dialog']
    expect('background', [w.name() for w in background],
           ['Setup Utility Version 1.0 (C) 1997-98 Ruvello by Brannik'])
    press(start, 'Start')
    directory = dialog(app, 'Installation directory')
    prompt = ('Ruvello will be installed to the following directory. You can alter the path if you '
              'wish to install the software into another directory.')
    check_table(directory, [('text', prompt, '', prompt),
                            ('push button', 'Continue installation', '', '')])
    check_text_requests(control(directory, 'text', prompt))
    progress = dialog(app, 'Installation')
    check_table(progress, [('progress bar', 'Installation progress',
                            'Retrieving installation directory ...', '')])


def read_dazuvuz():
    app = application('Dazuvuz')
    main = dialog(app, 'Dazuvuz')
    check_table(main, [
        ('check box', 'Activate messages', 'Check to enable messages', ''),
        ('push button', 'Add message ...', 'Add new message', ''),
        ('push button', 'Clear all messages', 'Delete all messages', ''),
        ('push button', 'Exit', 'Exit application', ''),
        ('push button', 'Minimize', 'Minimize window (enables message showing)', ''),
        ('check box', 'Show tooltips', 'Check to enable tooltips', ''),
        ('list', 'Current messages', 'List of current messages', LIST_LABELLED_BY),
    ])
    # Tab from the first control enters the list, whose first line then has the focus frame;
    # the first Down selects that line, and a screen reader must hear of it as of the next one.
    main_list = control(main, 'list', 'Current messages')
    lines = [line.name() for line in main_list.children()]
    expect('focus reports of Tab, Down, Down', focus_reports(['Tab', 'Down', 'Down'])[-3:],
           ['Current messages'] + lines[:2])
    press(main, 'Add message ...')
    edit = dialog(app, 'Edit message')
    if edit is None:
        finish('the edit dialog did not open')
    check_table(edit, [
        ('text', 'Name of message', 'Identifier of message', 'Name of message:'),
        ('text', 'Day', '(1 <= day <= 31)', 'Day (1 <= day <= 31):'),
        ('text', 'Year', '(format YYYY)', 'Year (format YYYY):'),
        ('text', 'Show message every', 'minutes (0 <= time <= 59, 0 = just once).', 'Show message every'),
        ('check box', 'Active message', 'Check to activate message', ''),
    ])
    name = control(edit, 'text', 'Name of message')
    name.call('org.a11y.atspi.EditableText', 'SetTextContents', 'Dazuvuz 4')
    expect('word at the end of "Dazuvuz 4"',
           [str(v) if i == 0 else int(v) for i, v in enumerate(name.call('org.a11y.atspi.Text', 'GetTextAtOffset', 9, 1))],
           ['4', 8, 9])
    for node in edit.descendants():
        if node.role() == 'text':
            check_text_requests(node)
    press(edit, 'Cancel')
    deadline = time.time() + 10
    while dialog(app, 'Edit message', wait=0) is not None and time.time() < deadline:
        time.sleep(0.2)
    press(main, 'Minimize')
    deadline = time.time() + 10
    while int(main.call(ACCESSIBLE, 'GetState')[0]) & (1 << 1) and time.time() < deadline:  # ACTIVE
        time.sleep(0.2)
    active = int(main.call(ACCESSIBLE, 'GetState')[0]) & (1 << 1)
    expect('the main dialog active after Minimize', active, 0)
    expect('the main dialog\'s name while minimized', main.name(), 'Dazuvuz')


{'setup': read_setup, 'dazuvuz': read_dazuvuz}[sys.argv[1]]()
finish()
