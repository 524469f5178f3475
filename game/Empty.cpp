// The library needs one source while the subsystems are still empty.
