// Sends the main window a message as the window system would, and lets the message loop
// handle it before returning.
#pragma once

#include "platform/window.h"

inline void sendToWindow(WindowEvent event, int code = 0, int x = 0, int y = 0, int modifiers = 0) {
    WindowMessage m;
    m.event = event;
    m.code = code;
    m.x = x;
    m.y = y;
    m.modifiers = modifiers;
    postWindowMessage(m);
    pumpMessages();
}
