#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// The toolkit's own access to Qt's X connection, for the platform requests
// that Qt has no API for. Nothing above the toolkit uses it.
namespace desktop::x11 {

struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
// An xcb reply, freed when it goes.
template<typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// Qt's connection on the xcb platform; null on any other, or when it failed.
xcb_connection_t *connection();

// The atom of that name, made when missing; XCB_ATOM_NONE when the server does
// not answer.
xcb_atom_t atom(xcb_connection_t *c, const char *name);

} // namespace desktop::x11
