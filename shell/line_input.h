// The line input that every dialog reads its answers with, and the line it
// fills.
#pragma once

#include "platform/keys.h"

namespace tazu
{

// The prompt's line editor (prompt_rules).  Reads keys into ptr (buffer_size
// bytes, at least 2), echoing them itself; Backspace wipes the last byte,
// Enter or Ctrl+J ends the line unechoed, ESC is stored and ends it.  At most buffer_size - 1
// bytes are held; the key that finds the line full ends it and is dropped.
// Returns the count of bytes stored before the NUL.
int s_input(char* ptr, int buffer_size);

// The longest line a dialog reads, its NUL included.
inline constexpr int LINE_SIZE = 100;

// One answer read by s_input.
struct Line {
    char text[LINE_SIZE]; // the bytes typed, NUL-ended
    int length;           // count of bytes before the NUL

    bool empty() const { return length == 0; }
    // ESC was the first key: the line is ESC alone.
    bool escaped() const { return text[0] == KEY_ESC; }
    bool yes() const { return text[0] == 'Y' || text[0] == 'y'; }
    bool no() const { return text[0] == 'N' || text[0] == 'n'; }
};

// Reads a line with s_input, holding at most size - 1 bytes (size 2 to
// LINE_SIZE).
Line get_line(int size = LINE_SIZE);

} // namespace tazu
