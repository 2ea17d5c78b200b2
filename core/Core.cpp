// The core library's sources are listed in core/CMakeLists.txt.
