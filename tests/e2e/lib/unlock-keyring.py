#!/usr/bin/python3
# Unlocks a Secret Service collection of gnome-keyring without a prompter: the password goes
# through gnome-keyring's own non-interactive method, in a "plain" session that must belong to
# the same connection. Usage: unlock-keyring.py COLLECTION_PATH (password on standard input).
import sys
import dbus

collection = sys.argv[1]
password = sys.stdin.read().encode()
bus = dbus.SessionBus()
service = bus.get_object("org.freedesktop.secrets", "/org/freedesktop/secrets")
_, session = service.OpenSession("plain", dbus.String("", variant_level=1), dbus_interface="org.freedesktop.Secret.Service")
secret = dbus.Struct((session, dbus.ByteArray(b""), dbus.ByteArray(password), "text/plain"), signature="oayays")
service.UnlockWithMasterPassword(dbus.ObjectPath(collection), secret, dbus_interface="org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface")
