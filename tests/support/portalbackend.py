#!/usr/bin/python3
"""A desktop portal backend of the tests' own, for the real front-end
(xdg-desktop-portal) on a private session bus: the Screenshot implementation,
answering PickColor as told, and an Access implementation that grants. It
prints "ready" once it owns its name, and one line for each call it
receives."""
import argparse

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

PATH = "/org/freedesktop/portal/desktop"
SCREENSHOT = "org.freedesktop.impl.portal.Screenshot"
ACCESS = "org.freedesktop.impl.portal.Access"

parser = argparse.ArgumentParser()
parser.add_argument("--name", required=True, help="the bus name the .portal file gives")
parser.add_argument("--answer", choices=["color", "cancel", "error", "never"], default="color")
parser.add_argument("--color", default="1,0,0.2", help="three components in 0...1")
parser.add_argument("--no-pick-color", action="store_true",
                    help="implement Screenshot without PickColor, as some backends do")
args = parser.parse_args()


def report(*words):
    print(" ".join(str(w) for w in words), flush=True)


class Backend(dbus.service.Object):
    @dbus.service.method(SCREENSHOT, in_signature="ossa{sv}", out_signature="ua{sv}")
    def Screenshot(self, handle, app_id, parent_window, options):
        report("screenshot", handle)
        return dbus.UInt32(1), dbus.Dictionary({}, signature="sv")

    @dbus.service.method(ACCESS, in_signature="osssssa{sv}", out_signature="ua{sv}")
    def AccessDialog(self, handle, app_id, parent_window, title, subtitle, body, options):
        report("access", handle)
        return dbus.UInt32(0), dbus.Dictionary({}, signature="sv")


class PickingBackend(Backend):
    @dbus.service.method(SCREENSHOT, in_signature="ossa{sv}", out_signature="ua{sv}",
                         async_callbacks=("reply", "error"))
    def PickColor(self, handle, app_id, parent_window, options, reply, error):
        report("pick", "handle=" + str(handle), "parent=" + str(parent_window))
        if args.answer == "never":
            pending.append((reply, error))  # the caller waits until the front-end goes
        elif args.answer == "error":
            error(dbus.exceptions.DBusException("the picker failed",
                                                name="org.freedesktop.DBus.Error.Failed"))
        elif args.answer == "cancel":
            reply(dbus.UInt32(1), dbus.Dictionary({}, signature="sv"))
        else:
            r, g, b = (float(v) for v in args.color.split(","))
            colour = dbus.Struct((r, g, b), signature="ddd", variant_level=1)
            reply(dbus.UInt32(0), dbus.Dictionary({"color": colour}, signature="sv"))


pending = []
dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
backend = (Backend if args.no_pick_color else PickingBackend)(bus, PATH)
name = dbus.service.BusName(args.name, bus, do_not_queue=True)
report("ready")
GLib.MainLoop().run()
