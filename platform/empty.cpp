// The platform layer: interfaces of our own in place of the window system.
