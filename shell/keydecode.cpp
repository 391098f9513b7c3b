// Escape sequences and UTF-8 text from the terminal, turned into the key
// codes of a PC keyboard.
#include "shell/platform_impl.h"
