#!/usr/bin/python3
"""A stand-in desktop portal on the session bus: only the Screenshot interface,
answering PickColor as told. It prints "ready" once it owns its name, and one
line for each call it receives, so that tests can see what was asked."""
import argparse
import sys

import dbus
import dbus.lowlevel
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
SCREENSHOT = "org.freedesktop.portal.Screenshot"
REQUEST = "org.freedesktop.portal.Request"

parser = argparse.ArgumentParser()
parser.add_argument("--version", type=int, default=2)
parser.add_argument("--version-type", choices=["u", "s", "d", "i"], default="u",
                    help="the D-Bus type the version is given in (the interface says u)")
parser.add_argument("--answer", choices=["color", "cancel", "end", "never", "wrong-signature",
                                         "string-color", "vanish"],
                    default="color",
                    help="wrong-signature: a Response of (s a{sv}); string-color: the colour "
                         "as three strings; vanish: leave the bus without answering")
parser.add_argument("--color", default="1,0,0.2", help="three components in 0...1")
parser.add_argument("--no-pick-color", action="store_true",
                    help="announce version 2 but lack the method")
args = parser.parse_args()


def report(*words):
    print(" ".join(str(w) for w in words), flush=True)


class Request(dbus.service.Object):
    @dbus.service.method(REQUEST, in_signature="", out_signature="")
    def Close(self):
        report("close", self.__dbus_object_path__)
        self.remove_from_connection()

    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, response, results):
        pass


class Portal(dbus.service.Object):
    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, prop):
        if interface == SCREENSHOT and prop == "version":
            kinds = {"u": dbus.UInt32, "s": lambda v, **kw: dbus.String(str(v), **kw),
                     "d": dbus.Double, "i": dbus.Int32}
            return kinds[args.version_type](args.version, variant_level=1)
        raise dbus.exceptions.DBusException(
            "no such property", name="org.freedesktop.DBus.Error.InvalidArgs")

    @dbus.service.method(SCREENSHOT, in_signature="sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def PickColor(self, parent_window, options, sender):
        if args.version < 2 or args.no_pick_color:
            raise dbus.exceptions.DBusException(
                "no PickColor here", name="org.freedesktop.DBus.Error.UnknownMethod")
        token = str(options.get("handle_token", "none"))
        path = "%s/request/%s/%s" % (PATH, sender[1:].replace(".", "_"), token)
        report("pick", "parent=" + str(parent_window), "token=" + token)
        request = Request(bus, path)
        if args.answer != "never":
            GLib.idle_add(answer, request)
        return dbus.ObjectPath(path)


def answer(request):
    if args.answer == "vanish":
        report("vanish")
        GLib.timeout_add(100, loop.quit)
        return False
    if args.answer == "wrong-signature":
        # Sent under the name Response, with a signature the interface does not have.
        message = dbus.lowlevel.SignalMessage(request.__dbus_object_path__, REQUEST, "Response")
        message.append("0", dbus.Dictionary({}, signature="sv"), signature="sa{sv}")
        bus.send_message(message)
        return False
    if args.answer == "string-color":
        colour = dbus.Struct(("1", "0", "0"), signature="sss", variant_level=1)
        request.Response(dbus.UInt32(0), dbus.Dictionary({"color": colour}, signature="sv"))
        return False
    if args.answer == "color":
        r, g, b = (float(v) for v in args.color.split(","))
        colour = dbus.Struct((r, g, b), signature="ddd", variant_level=1)
        request.Response(dbus.UInt32(0), dbus.Dictionary({"color": colour}, signature="sv"))
    else:
        code = 1 if args.answer == "cancel" else 2
        request.Response(dbus.UInt32(code), dbus.Dictionary({}, signature="sv"))
    request.remove_from_connection()
    return False


dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
portal = Portal(bus, PATH)
name = dbus.service.BusName(NAME, bus, do_not_queue=True)
report("ready")
loop = GLib.MainLoop()
loop.run()
