// The core library is never empty.
