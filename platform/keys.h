// Named key codes: the PC console codes that _getch() returns, as the key
// decoder produces them from the terminal's bytes.
#pragma once

namespace tazu
{

inline constexpr int KEY_BACKSPACE = 8;
inline constexpr int KEY_CTRL_J = 10; // a line feed: ends a line like Enter
inline constexpr int KEY_ENTER = 13;
inline constexpr int KEY_ESC = 27;
// A cursor or function key arrives as one of these, then its scan code.
inline constexpr int KEY_PREFIX = 0;
inline constexpr int KEY_PREFIX_E0 = 0xE0;

} // namespace tazu
