// Line input, the sign function and the table lookups that every design
// command shares.
#pragma once

#include "tables/tables.h"

namespace tazu
{

// pi, set once by main before the first menu; every formula reads it.
extern double PI;

// The refusals that the dialogs share: a value that must be above zero, and
// one that must not be below it.
extern const char* const MSG_NOT_POSITIVE;
extern const char* const MSG_NEGATIVE;

// The prompt's line editor (prompt_rules).  Reads keys into ptr (buffer_size bytes, at least 2),
// echoing them itself; Backspace wipes the last byte, Enter or Ctrl+J ends
// the line unechoed, ESC is stored and ends it.  At most buffer_size - 1
// bytes are held; the key that finds the line full ends it and is dropped.
// Returns the count of bytes stored before the NUL.
int s_input(char* ptr, int buffer_size);

// Prints comment and reads a number into *data; an empty line takes
// *default_data and shows it ("%.2lf").  A typed number becomes the default.
void input_double(const char* comment, double* data, double* default_data);

// The check of a value that must be above zero (false for 0, negatives).
bool above_zero(double v);

// input_double until the answer passes ok, showing message after each
// refusal.  A refused answer does not become the remembered default.
void input_double_checked(const char* comment, double* data, double* default_data,
                          bool (*ok)(double), const char* message);

// Prints comment and reads at most count bytes into data; an empty line takes
// the text of default_data and shows it.  A typed answer becomes the default.
void input_char(const char* comment, char* data, char* default_data, int count);

// -1, 0 or 1 by the sign of i; 0 for both zeros.
int sgn(double i);

// Decimal text to double: blanks skipped, the longest prefix of the form
// [sign] digits [. digits] [e [sign] digits], 0.0 when there is none or
// when it is too large for a double.  Hexadecimal, "inf" and "nan" are text.
double str_to_double(const char* s);

// Decimal text to int: blanks skipped, optional sign, the digits up to the
// first other byte; 0 when there are none; held to the range of int.
int str_to_int(const char* s);

// Copies into *ptr the first waveguide whose band holds f (GHz, both ends
// inclusive) and returns 0; -1 when none does, *ptr untouched.
int SchWvNo(WAVEGUIDE* ptr, double f);

// Copies into *ptr the waveguide WRJ-N and returns 0; -1 when the table has
// none, *ptr untouched.
int SchWvF(WAVEGUIDE* ptr, int N);

// Lists the waveguide table on the screen, a row a line.
void w_guide_out();

// Feed-horn aperture for the F/D fd_data, interpolated linearly between the
// neighbouring rows; 0 and *ptr filled, or -1 outside the table (below its
// first row or above its last), *ptr untouched.
int SchFeHn(FEEDHORN* ptr, double fd_data);

} // namespace tazu
