#!/usr/bin/python3
"""A stand-in for xdg-desktop-portal on a test's private session bus.

The real portal service cannot run here, so this one offers the two interfaces Tessera uses:
org.freedesktop.portal.Settings (the appearance namespace's color-scheme) and
org.freedesktop.portal.GlobalShortcuts (sessions, binding, the Activated signal).

Control, one JSON object per line on standard input:
  {"colorScheme": 1}        change the setting and emit SettingChanged
  {"activate": "quick-add"} emit Activated for that shortcut in the last bound session
Standard output: "ready" once the bus name is owned, then one JSON line per call received.

Options: --color-scheme N (the value at start, default 0); --no-shortcuts (offer only Settings).
"""
import json
import os
import sys

from gi.repository import Gio, GLib

BUS_NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
SETTINGS = "org.freedesktop.portal.Settings"
SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"
REQUEST = "org.freedesktop.portal.Request"

SETTINGS_XML = """
<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="ReadOne">
      <arg type="s" name="namespace" direction="in"/><arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/><arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/><arg type="s" name="key"/><arg type="v" name="value"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
</node>"""

SHORTCUTS_XML = """
<node>
  <interface name="org.freedesktop.portal.GlobalShortcuts">
    <method name="CreateSession">
      <arg type="a{sv}" name="options" direction="in"/><arg type="o" name="handle" direction="out"/>
    </method>
    <method name="BindShortcuts">
      <arg type="o" name="session_handle" direction="in"/><arg type="a(sa{sv})" name="shortcuts" direction="in"/>
      <arg type="s" name="parent_window" direction="in"/><arg type="a{sv}" name="options" direction="in"/>
      <arg type="o" name="request_handle" direction="out"/>
    </method>
    <signal name="Activated">
      <arg type="o" name="session_handle"/><arg type="s" name="shortcut_id"/>
      <arg type="t" name="timestamp"/><arg type="a{sv}" name="options"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
</node>"""


class StandInPortal:
    def __init__(self, color_scheme, offer_shortcuts):
        self.color_scheme = color_scheme
        self.offer_shortcuts = offer_shortcuts
        self.connection = None
        self.bound_session = None

    def report(self, record):
        print(json.dumps(record), flush=True)

    def handle_path(self, kind, sender, token):
        return f"{PATH}/{kind}/{sender.lstrip(':').replace('.', '_')}/{token}"

    def respond_later(self, request_path, results):
        def send():
            self.connection.emit_signal(None, request_path, REQUEST, "Response",
                                        GLib.Variant("(ua{sv})", (0, results)))
            return GLib.SOURCE_REMOVE
        GLib.idle_add(send)

    def on_call(self, connection, sender, path, interface, method, parameters, invocation):
        args = parameters.unpack()
        if interface == SETTINGS:
            namespace, key = args
            self.report({"call": method, "namespace": namespace, "key": key})
            if (namespace, key) != ("org.freedesktop.appearance", "color-scheme"):
                invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "no such setting")
                return
            value = GLib.Variant("u", self.color_scheme)
            if method == "Read":  # the old method wraps the value once more
                value = GLib.Variant("v", value)
            invocation.return_value(GLib.Variant("(v)", (value,)))
        elif method == "CreateSession":
            options = args[0]
            session = self.handle_path("session", sender, options["session_handle_token"])
            request = self.handle_path("request", sender, options["handle_token"])
            self.report({"call": method, "options": options, "session": session})
            invocation.return_value(GLib.Variant("(o)", (request,)))
            self.respond_later(request, {"session_handle": GLib.Variant("s", session)})
        elif method == "BindShortcuts":
            session, shortcuts, parent_window, options = args
            request = self.handle_path("request", sender, options["handle_token"])
            self.bound_session = session
            listed = [{"id": sid, **props} for sid, props in shortcuts]
            self.report({"call": method, "session": session, "shortcuts": listed, "parentWindow": parent_window})
            invocation.return_value(GLib.Variant("(o)", (request,)))
            bound = [(sid, {"description": GLib.Variant("s", props.get("description", "")),
                            "trigger_description": GLib.Variant("s", props.get("preferred_trigger", ""))})
                     for sid, props in shortcuts]
            self.respond_later(request, {"shortcuts": GLib.Variant("a(sa{sv})", bound)})

    def on_property(self, connection, sender, path, interface, name):
        return GLib.Variant("u", 2 if interface == SETTINGS else 1)

    def on_bus(self, connection, name):
        self.connection = connection
        xml = [SETTINGS_XML] + ([SHORTCUTS_XML] if self.offer_shortcuts else [])
        for text in xml:
            info = Gio.DBusNodeInfo.new_for_xml(text).interfaces[0]
            connection.register_object(PATH, info, self.on_call, self.on_property, None)

    def on_name(self, connection, name):
        print("ready", flush=True)

    def on_command(self, line):
        command = json.loads(line)
        if "colorScheme" in command:
            self.color_scheme = int(command["colorScheme"])
            self.connection.emit_signal(None, PATH, SETTINGS, "SettingChanged",
                                        GLib.Variant("(ssv)", ("org.freedesktop.appearance", "color-scheme",
                                                               GLib.Variant("u", self.color_scheme))))
        if "activate" in command and self.bound_session:
            self.connection.emit_signal(None, PATH, SHORTCUTS, "Activated",
                                        GLib.Variant("(osta{sv})", (self.bound_session, command["activate"],
                                                                    GLib.get_monotonic_time() // 1000, {})))


def main():
    color_scheme = 0
    if "--color-scheme" in sys.argv:
        color_scheme = int(sys.argv[sys.argv.index("--color-scheme") + 1])
    portal = StandInPortal(color_scheme, "--no-shortcuts" not in sys.argv)
    loop = GLib.MainLoop()
    Gio.bus_own_name(Gio.BusType.SESSION, BUS_NAME, Gio.BusNameOwnerFlags.NONE,
                     portal.on_bus, portal.on_name, lambda *_: loop.quit())
    pending = b""

    def on_input(fd, condition):
        nonlocal pending
        chunk = os.read(fd, 65536)
        if not chunk:
            loop.quit()
            return GLib.SOURCE_REMOVE
        pending += chunk
        while b"\n" in pending:
            line, pending = pending.split(b"\n", 1)
            if line.strip():
                portal.on_command(line.decode())
        return GLib.SOURCE_CONTINUE

    GLib.unix_fd_add_full(GLib.PRIORITY_DEFAULT, sys.stdin.fileno(), GLib.IOCondition.IN | GLib.IOCondition.HUP, on_input)
    loop.run()


if __name__ == "__main__":
    main()
