# Compiler and linker flags of the browser build.
# C++ exceptions are caught as on the desktop (a failing step of a sequence is logged and play goes on), with
# WebAssembly's own exception handling: smaller and faster than the JavaScript-based kind. It must be given
# at compile and at link time alike.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Its libc++ 13 has the coroutine library only under its experimental name (engine/sequence/Coroutine.h),
# which clang 14 accepts with a warning of its removal in later versions.
add_compile_options(-Wno-deprecated-experimental-coroutine)
