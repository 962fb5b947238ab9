#!/usr/bin/python3
"""Holds Ctrl+Shift+L on the X display, as another program that claimed it would, so that
Tessera's X11 key grab fails. Prints "grabbed" once the grab is in place."""
import sys

from Xlib import X, XK, display
from Xlib.error import CatchError

screen = display.Display()
root = screen.screen().root
keycode = screen.keysym_to_keycode(XK.string_to_keysym("L"))
failed = CatchError()
root.grab_key(keycode, X.ControlMask | X.ShiftMask, True, X.GrabModeAsync, X.GrabModeAsync, onerror=failed)
screen.sync()
if failed.get_error():
    sys.exit("the key combination is already grabbed")
print("grabbed", flush=True)
while True:
    screen.next_event()
