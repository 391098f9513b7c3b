// Internals shared by the files of the terminal and printer layer; nothing
// outside shell/platform*.cpp, term_input.cpp, keydecode.cpp, output.cpp and
// printer.cpp includes this.
#pragma once

#include "shell/platform.h"

#include <cstdarg>
#include <string>

namespace tazu::detail
{

// Formats like vsnprintf into out (replacing its contents).
void vformat(std::string& out, const char* fmt, va_list ap);

// Writes all of bytes to the file descriptor, retrying after signals and
// partial writes; false when the descriptor refuses them.
bool write_all(int fd, const char* bytes, std::size_t n);

// Screen bytes of the real terminal: CP932 passed through or transcoded to
// UTF-8 according to the locale.
void system_screen_write(const char* bytes, std::size_t n);

} // namespace tazu::detail
